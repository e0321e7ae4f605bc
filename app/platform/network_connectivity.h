#pragma once

#include <QObject>

#include "platform/platform_export.h"

namespace vx::platform {

// What the operating system says about the network link. The application confirms a loss by
// pinging the service; this is only the first hint.
class VX_PLATFORM_EXPORT NetworkConnectivity : public QObject {
  Q_OBJECT
public:
  enum class Kind { none, ethernet, wifi, mobile, other, unknown };
  Q_ENUM(Kind)
  using QObject::QObject;
  ~NetworkConnectivity() override = default;
  virtual Kind current() const = 0;
signals:
  void changed(vx::platform::NetworkConnectivity::Kind kind);
};

}  // namespace vx::platform
