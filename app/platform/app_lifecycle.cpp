#include "platform/app_lifecycle.h"

#include "platform/qt/qt_services.h"

namespace vx::platform {
namespace {
AppLifecycle* g_installed = nullptr;
}

AppLifecycle& appLifecycle() {
  if (g_installed) return *g_installed;
  // Lives as long as the process: the application object it follows may come and go in tests.
  static AppLifecycle* qtListener = qt::createAppLifecycle().release();
  return *qtListener;
}

void setAppLifecycle(AppLifecycle* lifecycle) { g_installed = lifecycle; }

}  // namespace vx::platform
