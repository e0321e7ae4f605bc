#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPointer>
#include <QVideoWidget>

#include "platform/qt_media/media_services.h"

namespace vx::platform::qt_media {
namespace {

class QtVideoPlayer final : public VideoPlayer {
public:
  QtVideoPlayer(const QUrl& source, QObject* owner) : VideoPlayer(owner), view_(new QVideoWidget) {
    player_.setVideoOutput(view_);
    player_.setAudioOutput(&audio_);
    player_.setSource(source);
    QObject::connect(&player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus s) {
      if (s == QMediaPlayer::EndOfMedia && !looping_) emit finished();
    });
    QObject::connect(&player_, &QMediaPlayer::errorOccurred, this,
                     [this](QMediaPlayer::Error, const QString& text) { emit failed(text); });
  }
  ~QtVideoPlayer() override {
    player_.stop();
    if (view_ && !view_->parent()) delete view_;
  }
  QWidget* view() override { return view_; }
  void play() override { player_.play(); }
  void pause() override { player_.pause(); }
  void setLooping(bool looping) override {
    looping_ = looping;
    player_.setLoops(looping ? QMediaPlayer::Infinite : 1);
  }
  void setMuted(bool muted) override { audio_.setMuted(muted); }

private:
  QMediaPlayer player_;
  QAudioOutput audio_;
  QPointer<QVideoWidget> view_;
  bool looping_ = false;
};

class QtVideoPlayback final : public VideoPlayback {
public:
  bool isAvailable() const override { return true; }
  VideoPlayer* createPlayer(const QUrl& source, QObject* owner) override { return new QtVideoPlayer(source, owner); }
};

}  // namespace

std::unique_ptr<VideoPlayback> createVideoPlayback() { return std::make_unique<QtVideoPlayback>(); }

}  // namespace vx::platform::qt_media
