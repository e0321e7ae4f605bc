/*
 * Hands out the installed launcher, or a shared Qt one created the first time none is installed.
 */
#include "platform/process_launcher.h"

#include "platform/qt/qt_services.h"

namespace vx::platform {
namespace {
ProcessLauncher* g_installed = nullptr;
}

ProcessLauncher& processLauncher() {
  if (g_installed) return *g_installed;
  // Released from its owner and never deleted, so references stay valid until the process ends.
  static ProcessLauncher* qtLauncher = qt::createProcessLauncher().release();
  return *qtLauncher;
}

void setProcessLauncher(ProcessLauncher* launcher) { g_installed = launcher; }

}  // namespace vx::platform
