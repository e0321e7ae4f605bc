#pragma once

#include <QObject>
#include <QStringList>

#include "platform/platform_export.h"

namespace vx::platform {

// The machine's cameras. A machine without one answers "not available" through an empty list.
class VX_PLATFORM_EXPORT Camera : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;
  ~Camera() override = default;
  virtual QStringList availableCameras() const = 0;
  bool isAvailable() const { return !availableCameras().isEmpty(); }
};

}  // namespace vx::platform
