#pragma once

#include <QList>
#include <QObject>
#include <optional>

#include "platform/platform_export.h"

namespace vx::platform {

// What the operating system says about the network links. The application confirms a loss by
// pinging the service; this only tells a dead network from a dead server.
class VX_PLATFORM_EXPORT NetworkConnectivity : public QObject {
  Q_OBJECT
public:
  enum class Kind { mobile, wifi, ethernet, vpn, other, bluetooth, none };
  Q_ENUM(Kind)
  using Kinds = QList<Kind>;
  using QObject::QObject;
  ~NetworkConnectivity() override = default;

  // The kinds of the active links: {none} when there is no link at all; nothing when the system
  // cannot say (no back end, or it does not know whether the link reaches anything).
  virtual std::optional<Kinds> activeKinds() const = 0;

signals:
  // Something about the links changed; ask activeKinds for the new state.
  void changed();
};

}  // namespace vx::platform
