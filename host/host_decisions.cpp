/*
 * Turns raw arguments, a window placement and a theme setting into plain values, keeping no state
 * between calls.
 */
#include "host_decisions.h"

#include <QStringDecoder>
#include <cmath>

namespace vx::host {

std::string toUtf8(const QByteArray& raw) {
  if (raw.isEmpty()) return {};
  // Stateless makes a sequence cut off at the end count as an error instead of waiting for more
  // bytes.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString decoded = decoder.decode(raw);
  if (decoder.hasError()) return {};
  const QByteArray utf8 = decoded.toUtf8();
  return std::string(utf8.constData(), static_cast<size_t>(utf8.size()));
}

std::vector<std::string> argumentsAsUtf8(int argc, const char* const* argv) {
  std::vector<std::string> out;
  if (!argv) return out;
  for (int i = 1; i < argc; ++i) out.push_back(argv[i] ? toUtf8(QByteArray(argv[i])) : std::string());
  return out;
}

QRect scaleForDpi(QPoint origin, QSize size, int dpi) {
  const double scale = dpi / 96.0;
  // At 120 dpi the factor is 1.25, so 10 becomes 12 and -10 becomes -12.
  auto scaled = [scale](int v) { return static_cast<int>(std::trunc(v * scale)); };
  return QRect(scaled(origin.x()), scaled(origin.y()), scaled(size.width()), scaled(size.height()));
}

std::optional<bool> darkTitleBarFor(std::optional<quint32> appsUseLightTheme) {
  if (!appsUseLightTheme) return std::nullopt;
  return *appsUseLightTheme == 0;
}

}  // namespace vx::host
