/*
 * Parses colour texts and picks the graph colours for channel states and elements. The two groups
 * behind AppColor are built at first use and then shared; getBarColor derives its colour pairs
 * from the graphing group once and returns references to them.
 */
#include "utils/constants/colors.h"

namespace vx {

QColor toColor(const QString& text) {
  QString hex = text;
  hex.remove(QLatin1Char('#'));
  // "#52637C" becomes "FF52637C", fully opaque; eight digits already carry their alpha in front.
  if (hex.size() == 6) hex.prepend(QStringLiteral("FF"));
  if (hex.size() != 8) return QColor::fromRgba(0xFFFFFFFF);
  bool ok = false;
  const uint argb = hex.toUInt(&ok, 16);
  // Eight characters that are not all hex digits also end as opaque white.
  return ok ? QColor::fromRgba(argb) : QColor::fromRgba(0xFFFFFFFF);
}

namespace {

// The solid colour comes first, as stateColor relies on index 0; the second has alpha 204 of 255.
std::array<QColor, 2> barColors(const QColor& solid) {
  QColor faded = solid;
  faded.setAlphaF(0.8f);
  return {solid, faded};
}

}  // namespace

const std::array<QColor, 2>& GraphingColor::getBarColor(const QString& state) {
  static const std::array<QColor, 2> low = barColors(AppColor::graphing().low);
  static const std::array<QColor, 2> high = barColors(AppColor::graphing().high);
  static const std::array<QColor, 2> split = barColors(AppColor::graphing().split);
  static const std::array<QColor, 2> normal = barColors(AppColor::graphing().normal);
  static const QString lowWord = QStringLiteral("Low");
  static const QString highWord = QStringLiteral("High");
  static const QString splitWord = QStringLiteral("Split");
  static const QString normalWord = QStringLiteral("Normal");
  // The analysis's own state words first, without building a capitalised copy.
  if (state == lowWord) return low;
  if (state == highWord) return high;
  if (state == splitWord) return split;
  if (state == normalWord || state.isEmpty()) return normal;
  // Only other spellings, such as "low" or "HIGH", reach this slower comparison; unknown words
  // fall through to normal.
  const QString upper = state.toUpper();
  if (upper == u"LOW") return low;
  if (upper == u"HIGH") return high;
  if (upper == u"SPLIT") return split;
  return normal;
}

QColor GraphingColor::elementColor(const QString& element) {
  const GraphingColor& c = AppColor::graphing();
  if (element == u"Metal") return c.metal;
  if (element == u"Earth") return c.earth;
  if (element == u"Water") return c.water;
  if (element == u"Wood") return c.wood;
  if (element == u"Emperor Fire") return c.emperorFire;
  if (element == u"Minister Fire") return c.ministerFire;
  if (element == u"Fire") return c.fire;
  return QColor::fromRgba(0xFFC8C7CC);
}

const GraphingColor& AppColor::graphing() {
  static const GraphingColor instance;
  return instance;
}

const PressureColor& AppColor::pressure() {
  static const PressureColor instance;
  return instance;
}

}  // namespace vx
