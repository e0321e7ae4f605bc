#pragma once

#include <QObject>
#include <QUrl>
#include <QWidget>

#include "platform/platform_export.h"

namespace vx::platform {

// Video players: one per video shown, owned by the caller.
class VX_PLATFORM_EXPORT VideoPlayer : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;
  ~VideoPlayer() override = default;
  // The widget the video is drawn on; owned by the player until reparented.
  virtual QWidget* view() = 0;
  virtual void play() = 0;
  virtual void pause() = 0;
  virtual void setLooping(bool looping) = 0;
  virtual void setMuted(bool muted) = 0;
signals:
  void finished();
  void failed(const QString& reason);
};

class VX_PLATFORM_EXPORT VideoPlayback : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;
  ~VideoPlayback() override = default;
  virtual bool isAvailable() const = 0;
  virtual VideoPlayer* createPlayer(const QUrl& source, QObject* owner) = 0;
};

}  // namespace vx::platform
