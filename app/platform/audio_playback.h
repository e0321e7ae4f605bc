#pragma once

#include <QObject>
#include <QString>

#include "platform/platform_export.h"

namespace vx::platform {

// Plays one sound at a time (voice prompts, alert sounds) from a file path or URL.
class VX_PLATFORM_EXPORT AudioPlayback : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;
  ~AudioPlayback() override = default;
  virtual bool isAvailable() const = 0;
  // Starts playing `source` (a local path or URL), replacing what was playing.
  virtual void play(const QString& source) = 0;
  virtual void stop() = 0;
  // 0.0 to 1.0.
  virtual void setVolume(double volume) = 0;
signals:
  void finished();
};

}  // namespace vx::platform
