#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>
#include <functional>

namespace vx::state {
class ProviderContainer;
}
namespace vx::platform {
class WindowManager;
}

namespace vx::views {

// The window's fixed shapes. Each one closes the toasts first (unless told not to), then sets the
// size limits in this order: maximum, minimum, size. All go through the window-manager service;
// without one they do nothing.
namespace window {
inline constexpr QSize smallSize{560, 324};
inline constexpr QSize smallWithInfoSize{560, 500};
inline constexpr QSize firstUserSize{560, 450};
inline constexpr QSize aboutSize{800, 600};
inline constexpr QSize eulaSize{800, 720};
inline constexpr QSize normalDefaultSize{1000, 720};
inline constexpr QSize normalMaximumSize{7680, 4320};
}  // namespace window

// The start window: 560 x 324, fixed, centred, without title bar, titled "Veltrix Clinical
// Suite". Never fails its caller: a refused operation is logged ("Could not configure the small
// window: ") and the window is made opaque and focused anyway. `closeToasts` false keeps the toasts
// (the message that sent the user here).
void configureSmallWindow(bool closeToasts = true);
// The login with (560 x 500) or without (560 x 324) its information panel; the window does not
// move. `closeToasts` false keeps the toasts on screen (a log-out's message survives the
// login's first shaping).
void configureSmallScreenInfoWindow(bool panelOpen, bool closeToasts = true);
// The first-user form of the set-up wizard: 560 x 450.
void configureFirstUserSizeWindow();
// The about dialog before login (800 x 600), the agreement and the changelog (800 x 720); centred.
void configureAboutAppSizeWindow(bool isEulaDialog = false, bool closeToasts = true);

// Reads and sets the graph zoom of the state container for the window listener: whether the
// graph is zoomed to the whole window, and switching it (which also moves the window in or out
// of full screen).
struct GraphingZoomAccess {
  std::function<bool(state::ProviderContainer&)> isZoomed;
  std::function<void(state::ProviderContainer&, bool)> set;
};
// The graph zoom of the application's providers (graphingZoomProvider).
GraphingZoomAccess providerGraphingZoom();

// Writes the main window's size and place to the per-machine store as the user changes them,
// and the full-screen flag as the system enters and leaves full screen.
class WindowManagerListener : public QObject {
  Q_OBJECT
public:
  WindowManagerListener(platform::WindowManager& window, state::ProviderContainer& container, GraphingZoomAccess zoom);

  void onWindowResized();
  void onWindowMoved();
  void onWindowEnterFullScreen();
  void onWindowLeaveFullScreen();

private:
  QPointer<platform::WindowManager> window_;
  state::ProviderContainer& container_;
  GraphingZoomAccess zoom_;
};

// The main window: the stored size (else 1000 x 720, each side on its own) between 1000 x 720 and
// 7680 x 4320, at the stored place when both x and y are stored and it meets a screen's
// available area, else centred; leaves full screen; replaces the listener. Refused operations
// reach the caller.
void configureNormalSizeWindow(state::ProviderContainer& container, GraphingZoomAccess zoom = providerGraphingZoom());
// The listener registered last, or nullptr.
WindowManagerListener* currentWindowListener();

}  // namespace vx::views
