#pragma once

#include <QObject>
#include <QString>

#include "platform/platform_export.h"

namespace vx::platform {

// Folders the application writes to. Both exist when returned.
class VX_PLATFORM_EXPORT PathProvider : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;
  ~PathProvider() override = default;
  virtual QString applicationSupportPath() const = 0;
  virtual QString temporaryPath() const = 0;
};

}  // namespace vx::platform
