#include "utils/constants/colors.h"

namespace vx {

QColor toColor(const QString& text) {
  QString hex = text;
  hex.remove(QLatin1Char('#'));
  if (hex.size() == 6) hex.prepend(QStringLiteral("FF"));
  if (hex.size() != 8) return QColor::fromRgba(0xFFFFFFFF);
  bool ok = false;
  const uint argb = hex.toUInt(&ok, 16);
  return ok ? QColor::fromRgba(argb) : QColor::fromRgba(0xFFFFFFFF);
}

std::array<QColor, 2> GraphingColor::getBarColor(const QString& state) {
  const QString upper = state.toUpper();
  QRgb rgb = 0xFF5B8C5E;
  if (upper == u"LOW") rgb = 0xFF456EB5;
  else if (upper == u"HIGH") rgb = 0xFFE24C43;
  else if (upper == u"SPLIT") rgb = 0xFF9775A9;
  const QColor solid = QColor::fromRgba(rgb);
  QColor faded = solid;
  faded.setAlphaF(0.8f);
  return {solid, faded};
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
