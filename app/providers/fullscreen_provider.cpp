#include "providers/fullscreen_provider.h"

#include <QObject>
#include <functional>
#include <memory>
#include <stdexcept>

#include "platform/platform_services.h"

namespace vx::providers {
namespace {

// Hears the window service's full-screen events and hands each on as a flag; other window
// events are not its business. It stops hearing them when it is destroyed.
class WindowListener : public QObject {
public:
  WindowListener(platform::WindowManager& window, std::function<void(bool)> callback) : callback_(std::move(callback)) {
    connect(&window, &platform::WindowManager::enteredFullScreen, this, &WindowListener::onWindowEnterFullScreen);
    connect(&window, &platform::WindowManager::leftFullScreen, this, &WindowListener::onWindowLeaveFullScreen);
  }
  void onWindowEnterFullScreen() { callback_(true); }
  void onWindowLeaveFullScreen() { callback_(false); }

private:
  std::function<void(bool)> callback_;
};

}  // namespace

state::Stream<bool> Fullscreen::build(state::Ref) {
  const platform::PlatformServices* registry = platform::services();
  platform::WindowManager* window = registry ? registry->windowManager() : nullptr;
  if (!window) throw std::runtime_error("the window service is not available");
  return state::Stream<bool>([window](state::StreamSink<bool> sink) {
    // The service answers at once; the sink drops the answer when the provider is gone meanwhile.
    sink.data(window->isFullScreen());
    auto listener = std::make_shared<WindowListener>(*window, [sink](bool fullScreen) { sink.data(fullScreen); });
    return std::make_shared<Subscription>([listener]() mutable { listener.reset(); });
  });
}

}  // namespace vx::providers
