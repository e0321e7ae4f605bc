#pragma once

#include <QObject>
#include <QString>

#include "platform/platform_export.h"

namespace vx::platform {

// What the machine says about itself, for crash reports and support.
class VX_PLATFORM_EXPORT DeviceInfo : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;
  ~DeviceInfo() override = default;
  virtual QString computerName() const = 0;
  virtual QString productName() const = 0;  // the operating system, "Debian GNU/Linux 12"
  virtual QString osVersion() const = 0;
  virtual QString kernelVersion() const = 0;
  virtual QString deviceId() const = 0;
  virtual qint64 systemMemoryMegabytes() const = 0;
};

}  // namespace vx::platform
