#include <QAudioDevice>
#include <QAudioOutput>
#include <QBuffer>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

#include "platform/qt_media/media_services.h"

namespace vx::platform::qt_media {
namespace {

// The bytes of a data URI "data:[<type>][;base64],<data>"; only the Base64 form is taken.
QByteArray dataUriBytes(const QString& source) {
  const qsizetype comma = source.indexOf(QLatin1Char(','));
  if (comma < 0 || !source.left(comma).endsWith(QLatin1String(";base64")))
    throw AudioPlaybackError("The data URI is not Base64-encoded.");
  auto decoded =
      QByteArray::fromBase64Encoding(source.mid(comma + 1).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded || decoded.decoded.isEmpty()) throw AudioPlaybackError("The data URI holds no Base64 data.");
  return std::move(decoded.decoded);
}

class QtAudioPlayback final : public AudioPlayback {
public:
  bool isAvailable() const override { return !QMediaDevices::audioOutputs().isEmpty(); }
  void play(const QString& source) override {
    if (!isAvailable()) throw AudioPlaybackError("No audio output device is available.");
    const bool fromMemory = source.startsWith(QLatin1String("data:"));
    QByteArray bytes = fromMemory ? dataUriBytes(source) : QByteArray();
    QMediaPlayer& p = player();
    p.stop();
    if (fromMemory) {
      // The player reads the device while it plays: the buffer is replaced only after the
      // player has let go of the previous one.
      p.setSourceDevice(nullptr);
      buffer_ = std::make_unique<QBuffer>();
      buffer_->setData(std::move(bytes));
      buffer_->open(QIODevice::ReadOnly);
      p.setSourceDevice(buffer_.get());
    } else {
      p.setSource(QUrl::fromUserInput(source, QString(), QUrl::AssumeLocalFile));
    }
    p.play();
  }
  void stop() override {
    if (player_) player_->stop();
  }
  void setVolume(double volume) override {
    volume_ = static_cast<float>(std::clamp(volume, 0.0, 1.0));
    if (output_) output_->setVolume(volume_);
  }
  void setLowLatency(bool lowLatency) override {
    if (lowLatency) player();
  }
  std::unique_ptr<AudioPlayback> createPlayer() override { return std::make_unique<QtAudioPlayback>(); }

private:
  // The media back end starts on the first sound (in low-latency mode at once), not at
  // application start.
  QMediaPlayer& player() {
    if (!player_) {
      player_ = std::make_unique<QMediaPlayer>();
      output_ = std::make_unique<QAudioOutput>();
      output_->setVolume(volume_);
      player_->setAudioOutput(output_.get());
      QObject::connect(player_.get(), &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus s) {
        if (s == QMediaPlayer::EndOfMedia) emit finished();
      });
      QObject::connect(player_.get(), &QMediaPlayer::errorOccurred, this,
                       [this](QMediaPlayer::Error, const QString& text) { emit failed(text); });
    }
    return *player_;
  }
  std::unique_ptr<QAudioOutput> output_;
  std::unique_ptr<QBuffer> buffer_;  // declared before the player, which must go first
  std::unique_ptr<QMediaPlayer> player_;
  float volume_ = 1.0f;
};

}  // namespace

std::unique_ptr<AudioPlayback> createAudioPlayback() { return std::make_unique<QtAudioPlayback>(); }

}  // namespace vx::platform::qt_media
