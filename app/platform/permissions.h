#pragma once

#include <QObject>

#include "platform/platform_export.h"

namespace vx::platform {

// Access rights the application asks the system for before it uses a device.
class VX_PLATFORM_EXPORT Permissions : public QObject {
  Q_OBJECT
public:
  enum class Permission { camera, microphone, bluetooth, storage };
  enum class Status { granted, denied, permanentlyDenied, restricted };
  Q_ENUM(Permission)
  Q_ENUM(Status)
  using QObject::QObject;
  ~Permissions() override = default;
  virtual Status status(Permission permission) const = 0;
  virtual Status request(Permission permission) = 0;
};

}  // namespace vx::platform
