#pragma once

#include <QObject>
#include <QUrl>

#include "platform/platform_export.h"

namespace vx::platform {

// Opens web addresses, mail links and local files with the system's handler.
class VX_PLATFORM_EXPORT UrlLauncher : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;
  ~UrlLauncher() override = default;
  virtual bool canLaunch(const QUrl& url) const = 0;
  virtual bool launch(const QUrl& url) = 0;
};

}  // namespace vx::platform
