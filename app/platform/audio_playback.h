#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <stdexcept>

#include "platform/platform_export.h"

namespace vx::platform {

// A sound that cannot be played: no output device, or a source the player refuses.
class VX_PLATFORM_EXPORT AudioPlaybackError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Plays one sound at a time (voice prompts, alert sounds) from a file path, a URL or a data URI
// ("data:<type>;base64,<bytes>", played from memory). The registered service is one player;
// createPlayer makes further, independent ones.
class VX_PLATFORM_EXPORT AudioPlayback : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;
  ~AudioPlayback() override = default;
  virtual bool isAvailable() const = 0;
  // Starts playing `source` (a local path, URL or data URI), replacing what was playing.
  // Throws AudioPlaybackError when there is no output device or the source is refused.
  virtual void play(const QString& source) = 0;
  virtual void stop() = 0;
  // 0.0 to 1.0.
  virtual void setVolume(double volume) = 0;
  // Low-latency mode: the player readies its output at once instead of at the first sound, so
  // short prompts start without the output's start-up delay.
  virtual void setLowLatency(bool lowLatency) = 0;
  // A new player with its own sound, volume and mode, owned by the caller.
  virtual std::unique_ptr<AudioPlayback> createPlayer() = 0;
signals:
  void finished();
  // A sound failed while it played (a source that does not decode, an output that went away).
  void failed(const QString& error);
};

}  // namespace vx::platform
