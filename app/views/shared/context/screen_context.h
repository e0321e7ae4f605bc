#pragma once

#include "providers/ui_ports.h"

namespace vx {
class Clock;
namespace platform {
class PlatformServices;
}
namespace state {
class ProviderContainer;
}
}  // namespace vx

namespace vx::views {

class AppRouter;
class LoadingOverlay;
class ModalHost;

// What every screen is built with: the state container, the router, the platform services, the
// loading and dialog layers of the root view, the clock, and the UI ports (moves, toasts, alerts,
// the loading view) over the window. Nothing here is owned.
struct ScreenContext {
  state::ProviderContainer* container = nullptr;
  AppRouter* router = nullptr;
  platform::PlatformServices* services = nullptr;
  LoadingOverlay* loading = nullptr;
  ModalHost* dialogs = nullptr;
  Clock* clock = nullptr;
  // What logic below the views moves, tells and asks through.
  providers::UiPorts ui{};
};

}  // namespace vx::views
