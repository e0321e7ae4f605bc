/*
 * Plays videos in a QVideoWidget and reports loading, size, position and end through signals. The
 * constructor only wires the player to its outputs; initialize sets the source and waits until the
 * media is loaded, has failed or has run out of time. The player's status and error callbacks both
 * emit statusChanged, which makes that wait look at the state again. Size and first-frame news
 * come from the frames reaching the widget's sink.
 */
#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QPointer>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>
#include <memory>

#include "platform/qt_media/media_services.h"
#include "platform/qt_media/media_wait.h"

namespace vx::platform::qt_media {
namespace {

using namespace std::chrono_literals;

// How long a video may take to load.
constexpr auto kLoadTimeout = 20s;

// Fits the two-argument constructor waitForOutcome calls. The code is dropped and the text kept,
// since initialize turns it into a VideoPlaybackError built from one text.
struct LoadError {
  LoadError(const QString&, QString t) : text(std::move(t)) {}
  QString text;
};

class QtVideoPlayer final : public VideoPlayer {
  Q_OBJECT
public:
  QtVideoPlayer(const QUrl& source, QObject* owner) : VideoPlayer(owner), view_(new QVideoWidget) {
    view_->setAspectRatioMode(Qt::KeepAspectRatio);
    player_.setVideoOutput(view_);
    // Without a sound device the video plays silent.
    if (!QMediaDevices::audioOutputs().isEmpty()) {
      audio_ = std::make_unique<QAudioOutput>();
      player_.setAudioOutput(audio_.get());
    }
    source_ = source;
    connect(&player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus s) {
      // While looping, reaching the end is not reported as finished.
      if (s == QMediaPlayer::EndOfMedia && !looping_) emit finished();
      emit statusChanged();
    });
    connect(&player_, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString& text) {
      // Stored before statusChanged is emitted, because the check in initialize reads it. It is
      // not cleared afterwards, so a later initialize on this player fails with the same text.
      error_ = text.isEmpty() ? QStringLiteral("The video cannot be played.") : text;
      emit failed(error_);
      emit statusChanged();
    });
    connect(&player_, &QMediaPlayer::positionChanged, this, &VideoPlayer::changed);
    connect(&player_, &QMediaPlayer::durationChanged, this, &VideoPlayer::changed);
    connect(&player_, &QMediaPlayer::playbackStateChanged, this, &VideoPlayer::changed);
    connect(&player_, &QMediaPlayer::metaDataChanged, this, &VideoPlayer::changed);
    connect(view_->videoSink(), &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
      if (!frame.isValid()) return;
      // Listeners hear of a size only when it differs from the last one, not on each frame.
      if (frame.size() != frameSize_) {
        frameSize_ = frame.size();
        emit changed();
      }
      if (!firstFrame_) {
        firstFrame_ = true;
        emit firstFrameShown();
      }
    });
  }
  ~QtVideoPlayer() override {
    player_.stop();
    // A view that was placed in a parent widget belongs to that parent and is left alone. The
    // QPointer is null if the parent has already deleted it.
    if (view_ && !view_->parent()) delete view_;
  }

  QWidget* view() override { return view_; }

  QCoro::Task<> initialize() override {
    QPointer<QtVideoPlayer> self(this);
    if (player_.source().isEmpty()) player_.setSource(source_);
    auto outcome = std::make_unique<MediaOutcome>();
    QPointer<MediaOutcome> waiting(outcome.get());
    auto check = [this, waiting] {
      if (!waiting) return;
      if (!error_.isEmpty()) waiting->fail(error_);
      else if (player_.mediaStatus() == QMediaPlayer::InvalidMedia)
        waiting->fail(QStringLiteral("The video cannot be read."));
      else if (loaded()) waiting->succeed();
    };
    connect(this, &QtVideoPlayer::statusChanged, outcome.get(), check);
    // The source may have loaded or failed before the connection above was made, and no further
    // signal need follow; without this call such a video would wait for the time-out.
    check();
    auto loading = waitForOutcome<LoadError>(outcome.get(), kLoadTimeout, QStringLiteral("Loading the video"));
    try {
      co_await loading;
    } catch (const LoadError& e) {
      throw VideoPlaybackError(e.text.toStdString());
    }
    // The player may have been deleted while the coroutine was suspended, so this comes before any
    // member is touched.
    if (!self) throw VideoPlaybackError("The video player is gone.");
    // An audio file loads without error too, so the picture track is checked separately.
    if (!player_.hasVideo()) throw VideoPlaybackError("The file holds no video.");
    initialized_ = true;
    emit changed();
  }
  bool isInitialized() const override { return initialized_; }
  std::chrono::milliseconds position() const override { return std::chrono::milliseconds(player_.position()); }
  std::chrono::milliseconds duration() const override { return std::chrono::milliseconds(player_.duration()); }
  bool isPlaying() const override { return player_.playbackState() == QMediaPlayer::PlayingState; }
  // Uses the size of the last frame, or the resolution in the metadata before a frame has arrived:
  // 1920x1080 gives about 1.78. 0.0 means not known yet, so callers must not divide by it
  // unchecked.
  double aspectRatio() const override {
    QSize size = frameSize_;
    if (size.isEmpty()) size = player_.metaData().value(QMediaMetaData::Resolution).toSize();
    return size.isEmpty() ? 0.0 : double(size.width()) / size.height();
  }
  void seekTo(std::chrono::milliseconds position) override { player_.setPosition(position.count()); }
  void play() override { player_.play(); }
  void pause() override { player_.pause(); }
  void setLooping(bool looping) override {
    looping_ = looping;
    player_.setLoops(looping ? QMediaPlayer::Infinite : 1);
  }
  void setMuted(bool muted) override {
    // Without a sound device there is no audio output, and the call has no effect.
    if (audio_) audio_->setMuted(muted);
  }

signals:
  void statusChanged();

private:
  // Buffering, stalled and ended media count as well, since the player may have moved past
  // LoadedMedia by the time the status is read.
  bool loaded() const {
    const auto s = player_.mediaStatus();
    return s == QMediaPlayer::LoadedMedia || s == QMediaPlayer::BufferedMedia || s == QMediaPlayer::BufferingMedia ||
           s == QMediaPlayer::StalledMedia || s == QMediaPlayer::EndOfMedia;
  }

  QMediaPlayer player_;
  std::unique_ptr<QAudioOutput> audio_;
  QPointer<QVideoWidget> view_;
  QUrl source_;
  QString error_;
  QSize frameSize_;
  bool looping_ = false;
  bool initialized_ = false;
  bool firstFrame_ = false;
};

class QtVideoPlayback final : public VideoPlayback {
public:
  bool isAvailable() const override { return true; }
  VideoPlayer* createPlayer(const QUrl& source, QObject* owner) override { return new QtVideoPlayer(source, owner); }
};

}  // namespace

std::unique_ptr<VideoPlayback> createVideoPlayback() { return std::make_unique<QtVideoPlayback>(); }

}  // namespace vx::platform::qt_media

#include "qt_video_playback.moc"
