#pragma once

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>
#include <string>
#include <vector>

// The host's decisions that do not need a window: argument conversion, DPI scaling of the first
// placement and the title-bar theme.
namespace vx::host {

// One raw command-line argument as UTF-8. Bytes that are not valid UTF-8 give the empty text.
std::string toUtf8(const QByteArray& raw);

// The arguments the application receives: every argument but the program path, in order.
std::vector<std::string> argumentsAsUtf8(int argc, const char* const* argv);

// The window's origin and size in physical pixels for a monitor of `dpi` dots per inch
// (96 = 100 %); each coordinate is multiplied by dpi / 96 and truncated toward zero.
QRect scaleForDpi(QPoint origin, QSize size, int dpi);

// Dark title bar from the user's "apps use light theme" setting: 0 means dark. No value (the
// setting cannot be read) means the title bar is left as the system draws it.
std::optional<bool> darkTitleBarFor(std::optional<quint32> appsUseLightTheme);

}  // namespace vx::host
