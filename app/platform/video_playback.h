#pragma once

#include <QObject>
#include <QUrl>
#include <QWidget>
#include <chrono>
#include <stdexcept>

#include <qcoro/qcorotask.h>

#include "platform/platform_export.h"

namespace vx::platform {

// A video that cannot be loaded or played.
class VX_PLATFORM_EXPORT VideoPlaybackError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Video players: one per video shown, owned by the caller.
class VX_PLATFORM_EXPORT VideoPlayer : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;
  ~VideoPlayer() override = default;
  // The widget the video is drawn on, scaled to fit; owned by the player until reparented.
  virtual QWidget* view() = 0;
  // Loads the video until it can play. Throws VideoPlaybackError when it cannot be read or
  // decoded.
  virtual QCoro::Task<> initialize() = 0;
  virtual bool isInitialized() const = 0;
  virtual std::chrono::milliseconds position() const = 0;
  // Zero while unknown.
  virtual std::chrono::milliseconds duration() const = 0;
  virtual bool isPlaying() const = 0;
  // Width over height of the picture; zero while unknown.
  virtual double aspectRatio() const = 0;
  virtual void seekTo(std::chrono::milliseconds position) = 0;
  virtual void play() = 0;
  virtual void pause() = 0;
  virtual void setLooping(bool looping) = 0;
  virtual void setMuted(bool muted) = 0;
signals:
  // Position, duration, playing or picture size changed.
  void changed();
  // The first picture is on the view.
  void firstFrameShown();
  void finished();
  void failed(const QString& reason);
};

class VX_PLATFORM_EXPORT VideoPlayback : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;
  ~VideoPlayback() override = default;
  virtual bool isAvailable() const = 0;
  // nullptr when video playback is not available.
  virtual VideoPlayer* createPlayer(const QUrl& source, QObject* owner) = 0;
};

}  // namespace vx::platform
