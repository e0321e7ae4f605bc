#pragma once

#include <QString>

namespace vx::platform {
class UrlLauncher;
}

namespace vx {

// The start of the error text of an address that cannot be opened.
inline const QString couldNotLaunchText = QStringLiteral("Could not launch ");

// Opens a web or mail address (http, https or mailto) in the system's application for it through
// `launcher` (the platform registry's when null). Throws std::runtime_error "Could not launch " +
// the address when it is of another kind (a file or a program could be started through one), no
// launcher is registered or the system cannot open it.
void launchExternalUrl(const QString& address, platform::UrlLauncher* launcher = nullptr);

}  // namespace vx
