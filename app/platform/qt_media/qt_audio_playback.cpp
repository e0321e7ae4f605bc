#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

#include "platform/qt_media/media_services.h"

namespace vx::platform::qt_media {
namespace {

class QtAudioPlayback final : public AudioPlayback {
public:
  bool isAvailable() const override { return !QMediaDevices::audioOutputs().isEmpty(); }
  void play(const QString& source) override {
    QMediaPlayer& p = player();
    p.stop();
    p.setSource(QUrl::fromUserInput(source, QString(), QUrl::AssumeLocalFile));
    p.play();
  }
  void stop() override {
    if (player_) player_->stop();
  }
  void setVolume(double volume) override {
    volume_ = static_cast<float>(std::clamp(volume, 0.0, 1.0));
    if (output_) output_->setVolume(volume_);
  }

private:
  // The media back end starts on the first sound, not at application start.
  QMediaPlayer& player() {
    if (!player_) {
      player_ = std::make_unique<QMediaPlayer>();
      output_ = std::make_unique<QAudioOutput>();
      output_->setVolume(volume_);
      player_->setAudioOutput(output_.get());
      QObject::connect(player_.get(), &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus s) {
        if (s == QMediaPlayer::EndOfMedia) emit finished();
      });
    }
    return *player_;
  }
  std::unique_ptr<QAudioOutput> output_;
  std::unique_ptr<QMediaPlayer> player_;
  float volume_ = 1.0f;
};

}  // namespace

std::unique_ptr<AudioPlayback> createAudioPlayback() { return std::make_unique<QtAudioPlayback>(); }

}  // namespace vx::platform::qt_media
