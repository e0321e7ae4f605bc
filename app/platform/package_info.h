#pragma once

#include <QObject>
#include <QString>

#include "platform/platform_export.h"

namespace vx::platform {

// The application's own name, version and build number.
class VX_PLATFORM_EXPORT PackageInfo : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;
  ~PackageInfo() override = default;
  virtual QString appName() const = 0;
  virtual QString packageName() const = 0;
  virtual QString version() const = 0;  // "1.1.1"
  virtual QString buildNumber() const = 0;  // "94"
};

}  // namespace vx::platform
