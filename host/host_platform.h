#pragma once

#include <QtGlobal>
#include <memory>
#include <optional>

class QWidget;

namespace vx::host {

// The operating-system steps of the host that only Windows has: the parent console, COM, the
// user's light/dark app setting and the dark title bar.
class HostPlatform {
public:
  virtual ~HostPlatform() = default;
  virtual void attachConsole() = 0;
  virtual void initialiseCom() = 0;
  virtual void uninitialiseCom() = 0;
  // The user's "apps use light theme" value, when it can be read.
  virtual std::optional<quint32> appsUseLightTheme() const = 0;
  virtual void setDarkTitleBar(QWidget* window, bool dark) = 0;
};

// On Linux there is nothing to attach, initialise or read: every step does nothing, so the window
// keeps the title bar the desktop draws.
std::unique_ptr<HostPlatform> createHostPlatform();

}  // namespace vx::host
