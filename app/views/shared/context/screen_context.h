#pragma once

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
class ToastLayer;
class LoadingOverlay;
class ModalHost;

// What every screen is built with: the state container, the router, the platform services, the
// toast, loading and dialog layers of the root view, and the clock. Nothing here is owned.
struct ScreenContext {
  state::ProviderContainer* container = nullptr;
  AppRouter* router = nullptr;
  platform::PlatformServices* services = nullptr;
  ToastLayer* toasts = nullptr;
  LoadingOverlay* loading = nullptr;
  ModalHost* dialogs = nullptr;
  Clock* clock = nullptr;
};

}  // namespace vx::views
