#pragma once

#include <QObject>
#include <optional>

#include "platform/platform_export.h"

namespace vx::platform {

// The application's life-cycle state as the platform reports it: in front (Qt::ApplicationActive),
// behind other windows, hidden or suspended. Before the platform has reported a change there is no
// state.
class VX_PLATFORM_EXPORT AppLifecycle : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;
  ~AppLifecycle() override = default;
  virtual std::optional<Qt::ApplicationState> state() const = 0;
  // Whether the application counts as in front: no state reported yet, or active.
  bool isActive() const {
    const auto s = state();
    return !s || *s == Qt::ApplicationActive;
  }
signals:
  void stateChanged(Qt::ApplicationState state);
};

// The installed listener; without one, the listener that follows the Qt application's state
// changes from its first use on (the root view uses it at start).
VX_PLATFORM_EXPORT AppLifecycle& appLifecycle();
// Installs `lifecycle` (not owned; tests install a fake); nullptr goes back to the Qt listener.
VX_PLATFORM_EXPORT void setAppLifecycle(AppLifecycle* lifecycle);

}  // namespace vx::platform
