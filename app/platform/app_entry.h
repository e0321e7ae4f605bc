#pragma once

#include <string>
#include <vector>

class QWidget;

namespace vx::platform {
class PlatformServices;

// What the host hands to the application when it starts it.
struct AppLaunch {
  std::vector<std::string> arguments;  // UTF-8, without the program path
  PlatformServices* services = nullptr;
  QWidget* window = nullptr;  // the main window the root view will fill
};

// The one C entry point of data/libapp.so. Returns the application's root view, or nullptr when
// the application cannot be created.
using AppEntryFunction = QWidget* (*)(const AppLaunch* launch);
inline constexpr const char* kAppEntrySymbol = "vx_app_create";

}  // namespace vx::platform
