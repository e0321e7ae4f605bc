/*
 * Publishes the zoom flag first, then passes it to the window service; without that service only
 * the state changes.
 */
#include "providers/graphing_zoom_provider.h"

#include "platform/platform_services.h"

namespace vx::providers {

void GraphingZoom::set(bool zoomed) {
  setState(zoomed);
  const platform::PlatformServices* registry = platform::services();
  if (platform::WindowManager* window = registry ? registry->windowManager() : nullptr) window->setFullScreen(zoomed);
}

}  // namespace vx::providers
