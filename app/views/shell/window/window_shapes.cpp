#include "views/shell/window/window_shapes.h"

#include <QRect>

#include "platform/platform_services.h"
#include "providers/graphing_zoom_provider.h"
#include "utils/app_preference.h"
#include "utils/sqlite/logger.h"
#include "views/shared/toasts/toasts.h"

namespace vx::views {
namespace {

const QString title = QStringLiteral("Veltrix Clinical Suite");

platform::WindowManager* windowManager() {
  auto* registry = platform::services();
  return registry ? registry->windowManager() : nullptr;
}

void setFixed(platform::WindowManager& w, QSize size) {
  w.setMaximumSize(size);
  w.setMinimumSize(size);
  w.setSize(size);
}

QPointer<WindowManagerListener>& lastListener() {
  static QPointer<WindowManagerListener> listener;
  return listener;
}

// The start options: no title bar, out of full screen, maximised or minimised, the fixed start size
// in the centre, the title.
void applyStartOptions(platform::WindowManager& w) {
  w.setTitleBarVisible(false);
  if (w.isFullScreen()) w.setFullScreen(false);
  if (w.isMaximized()) w.unmaximize();
  if (w.isMinimized()) w.restore();
  setFixed(w, window::smallSize);
  w.center();
  w.setTitle(title);
}

// Whether a window at `place` meets the available area of any screen.
bool onSomeScreen(const QRect& place) {
  auto* registry = platform::services();
  auto* screens = registry ? registry->screenInformation() : nullptr;
  if (!screens) return true;
  for (const auto& screen : screens->screens())
    if (screen.availableGeometry.intersects(place)) return true;
  return false;
}

// The top-left corner that centres a window of `size` on the primary screen's available area.
QPoint centredOnPrimary(QSize size) {
  auto* registry = platform::services();
  auto* screens = registry ? registry->screenInformation() : nullptr;
  if (!screens) return QPoint(0, 0);
  const QRect area = screens->primary().availableGeometry;
  return QPoint(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

}  // namespace

void configureSmallWindow(bool closeToasts) {
  if (closeToasts) hideError();
  platform::WindowManager* w = windowManager();
  if (!w) return;
  try {
    applyStartOptions(*w);
    w->setOpacity(0);
    w->setSize(window::smallSize);
    w->center();
  } catch (const std::exception& e) {
    Logger::error(QStringLiteral("Could not configure the small window: ") + QString::fromUtf8(e.what()),
                  {.type = LogType::both, .localType = LogLocalType::both, .stack = true});
  }
  w->setOpacity(1);
  w->focus();
}

void configureSmallScreenInfoWindow(bool panelOpen, bool closeToasts) {
  if (closeToasts) hideError();
  if (platform::WindowManager* w = windowManager())
    setFixed(*w, panelOpen ? window::smallWithInfoSize : window::smallSize);
}

void configureFirstUserSizeWindow() {
  hideError();
  if (platform::WindowManager* w = windowManager()) setFixed(*w, window::firstUserSize);
}

void configureAboutAppSizeWindow(bool isEulaDialog, bool closeToasts) {
  if (closeToasts) hideError();
  platform::WindowManager* w = windowManager();
  if (!w) return;
  setFixed(*w, isEulaDialog ? window::eulaSize : window::aboutSize);
  w->center();
}

GraphingZoomAccess providerGraphingZoom() {
  return {[](state::ProviderContainer& container) { return container.read(providers::graphingZoomProvider); },
          [](state::ProviderContainer& container, bool zoomed) {
            container.notifier(providers::graphingZoomProvider).set(zoomed);
          }};
}

void configureNormalSizeWindow(state::ProviderContainer& container, GraphingZoomAccess zoom) {
  hideError();
  platform::WindowManager* w = windowManager();
  if (!w) return;
  const auto width = AppPreference::get(prefs::windowWidth);
  const auto height = AppPreference::get(prefs::windowHeight);
  const auto x = AppPreference::get(prefs::windowX);
  const auto y = AppPreference::get(prefs::windowY);
  const QSize size(int(width.value_or(window::normalDefaultSize.width())),
                   int(height.value_or(window::normalDefaultSize.height())));
  w->setOpacity(0);
  w->setMaximumSize(window::normalMaximumSize);
  w->setMinimumSize(window::normalDefaultSize);
  w->setSize(size);
  w->alignTopLeft();
  if (x && y) {
    const QPoint stored{int(*x), int(*y)};
    // A place left from a monitor that is gone would put the window out of reach.
    w->setPosition(onSomeScreen(QRect(stored, size)) ? stored : centredOnPrimary(size));
  } else {
    w->center();
  }
  w->setFullScreen(false);
  if (lastListener()) delete lastListener().data();
  lastListener() = new WindowManagerListener(*w, container, std::move(zoom));
  w->setOpacity(1);
  w->setTitleBarVisible(true);
}

WindowManagerListener* currentWindowListener() { return lastListener(); }

WindowManagerListener::WindowManagerListener(platform::WindowManager& window, state::ProviderContainer& container,
                                             GraphingZoomAccess zoom)
    : QObject(&window), window_(&window), container_(container), zoom_(std::move(zoom)) {
  connect(&window, &platform::WindowManager::resized, this, &WindowManagerListener::onWindowResized);
  connect(&window, &platform::WindowManager::moved, this, &WindowManagerListener::onWindowMoved);
  connect(&window, &platform::WindowManager::enteredFullScreen, this, &WindowManagerListener::onWindowEnterFullScreen);
  connect(&window, &platform::WindowManager::leftFullScreen, this, &WindowManagerListener::onWindowLeaveFullScreen);
}

void WindowManagerListener::onWindowResized() {
  if (!window_) return;
  const QRect bounds = window_->bounds();
  AppPreference::set(prefs::windowWidth, double(bounds.width()));
  AppPreference::set(prefs::windowHeight, double(bounds.height()));
  AppPreference::set(prefs::windowX, double(bounds.x()));
  AppPreference::set(prefs::windowY, double(bounds.y()));
}

void WindowManagerListener::onWindowMoved() {
  if (!window_) return;
  const QRect bounds = window_->bounds();
  AppPreference::set(prefs::windowX, double(bounds.x()));
  AppPreference::set(prefs::windowY, double(bounds.y()));
}

void WindowManagerListener::onWindowEnterFullScreen() {
  // A full screen the graph zoom asked for is not the user's choice of window.
  if (zoom_.isZoomed && zoom_.isZoomed(container_)) return;
  AppPreference::set(prefs::windowFullScreen, true);
}

void WindowManagerListener::onWindowLeaveFullScreen() {
  AppPreference::set(prefs::windowFullScreen, false);
  if (zoom_.set) zoom_.set(container_, false);
}

}  // namespace vx::views
