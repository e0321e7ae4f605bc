/*
 * Holds the geometry and the fixed data of the round five-element graph, without drawing anything.
 * A view first picks its layer sizes, then asks for points on a canvas of such a size, with the
 * origin at the canvas's top left. The element table drives the rest: its index selects the angle,
 * colour, disc shift and ring segments, so its order must match that of the callers' arrays.
 */
#include "painting/graph/five_element_layout.h"

#include <algorithm>
#include <cmath>

#include "utils/constants/colors.h"

namespace vx::graph {

FiveElementGraphDimensions FiveElementGraphDimensions::fixed(bool half) {
  const double x = half ? 0.5 : 1;
  return {565 * x, 348 * x, 328 * x, x};
}

FiveElementGraphDimensions FiveElementGraphDimensions::fromConstraints(std::optional<double> width,
                                                                       std::optional<double> height) {
  // The shorter side decides, and the 565 design scales with it: a width of 400 without a height
  // gives 400, about 246.4 and 232.2, and a scale of about 0.708. Two given sides above 565
  // enlarge the graph, while a box under 280 still gets 280 and is overdrawn.
  const double side = std::max(std::min(width.value_or(565), height.value_or(565)), 280.0);
  return {side, side * 348 / 565, side * 328 / 565, side / 565};
}

FiveElementGraphDimensions FiveElementGraphDimensions::forView(GraphSize size, bool halfSize,
                                                               std::optional<double> width,
                                                               std::optional<double> height) {
  if (halfSize || size != GraphSize::responsiveOnGraphingScreen) return fixed(halfSize);
  return fromConstraints(width, height);
}

namespace {

double angleOf(int element) { return fiveElements()[element].angleDegrees * M_PI / 180; }

}  // namespace

// With y pointing down, Fire's -90 degrees lies straight above the middle. On a 348 canvas its
// centre is about (174, 8.3), so its circle of radius 64.7 reaches beyond the canvas's top edge.
QPointF fiveElementCentre(int element, QSizeF canvas) {
  const double m = std::min(canvas.width(), canvas.height());
  const double a = angleOf(element);
  return {canvas.width() / 2 + m / 2.1 * std::cos(a), canvas.height() / 2 + m / 2.1 * std::sin(a)};
}

QPointF fiveElementAveragePoint(int element, QSizeF canvas, double scale) {
  const double m = std::min(canvas.width(), canvas.height());
  const double a = angleOf(element);
  const QPointF shift = fiveElements()[element].discShift * scale;
  return QPointF(canvas.width() / 2 + m / 2 * std::cos(a), canvas.height() / 2 + m / 2 * std::sin(a)) + shift;
}

// The table is built on the first call and shared afterwards. The sweeps of each element add up to
// 1, which closes its ring. Neighbouring slants coincide where the end edge and the next start
// edge add up to 180, as with TE's 87 and PC's 93.
const std::array<FiveElement, 5>& fiveElements() {
  const auto s = [](const char* channel, double sweep, double startEdge, double endEdge) {
    return FiveElementSegment{QLatin1String(channel), sweep, startEdge, endEdge};
  };
  static const std::array<FiveElement, 5> elements = {{
      {QStringLiteral("Fire"),
       -90,
       fiveElementColor.fire,
       0,
       {s("TE", 0.28, 90, 87), s("PC", 0.22, 93, 90), s("HT", 0.22, 90, 96), s("SI", 0.28, 85, 90)},
       {0, -5}},
      {QStringLiteral("Earth"),
       -18,
       fiveElementColor.earth,
       -1.74,
       {s("ST", 0.556, 89, 89), s("SP", 0.444, 92, 92)},
       {1, 0}},
      {QStringLiteral("Metal"),
       54,
       fiveElementColor.metal,
       -1.76,
       {s("LI", 0.565, 89, 89), s("LU", 0.435, 93, 93)},
       {0, 0}},
      {QStringLiteral("Water"),
       126,
       fiveElementColor.water,
       -1.77,
       {s("BL", 0.5575, 89, 89), s("KI", 0.4425, 92, 92)},
       {0, 3}},
      {QStringLiteral("Wood"),
       198,
       fiveElementColor.wood,
       -1.72,
       {s("GB", 0.548, 89, 89), s("LR", 0.452, 94, 94)},
       {-4, 0}},
  }};
  return elements;
}

QColor fiveElementStateColor(const QString& state) {
  const QString upper = state.toUpper();
  if (upper == u"HIGH" || upper == u"LOW" || upper == u"NORMAL") return GraphingColor::stateColor(upper);
  return GraphingColor::stateColor(QStringLiteral("SPLIT"));
}

// The result depends on the centre's distance from the canvas origin, so the centre must be in the
// canvas's own coordinates. An unknown channel gets the centre itself.
QPointF fiveElementLabelPoint(const QString& channel, QPointF c) {
  const double x = c.x(), y = c.y();
  struct Offset {
    const char* channel;
    bool byY;  // the offsets are fractions of y instead of x
    double dx, dy;  // divisors; the sign gives the direction
  };
  static constexpr std::array<Offset, 12> offsets = {{
      {"SI", false, -5, -5},
      {"HT", false, -6, 11},
      {"TE", false, 8, -5},
      {"PC", false, 9.5, 12.5},
      {"SP", true, -3, 9},
      {"ST", true, 4, -5},
      {"LU", false, -7.5, -7.5},
      {"LI", false, 18.5, 18.5},
      {"BL", false, -2, 5},
      {"KI", false, 3, -2},
      {"GB", true, -3, -3.5},
      {"LR", true, 8, 8},
  }};
  for (const Offset& o : offsets)
    if (channel == QLatin1String(o.channel)) {
      // For SI at (174, 8.3) the base is x, which moves the label by 174 / -5 = -34.8 in both
      // directions.
      const double base = o.byY ? y : x;
      return {x + base / o.dx, y + base / o.dy};
    }
  return c;
}

// The ring is centred on the radius, half its thickness on either side. A segment of 100.8 degrees
// with edges 90 and 87 has d1 = 0 and d2 = 3 degrees, so its inner arc starts 3 degrees before the
// outer end and runs back 97.8.
AngledSegment angledSegment(double radius, double thickness, double start, double sweep, double startEdge,
                            double endEdge) {
  const double d1 = (90 - startEdge) * M_PI / 180;
  const double d2 = (90 - endEdge) * M_PI / 180;
  AngledSegment s;
  s.outerRadius = radius + thickness / 2;
  s.innerRadius = radius - thickness / 2;
  s.outerStart = start;
  s.outerSweep = sweep;
  s.innerStart = start + sweep - d2;
  s.innerSweep = -(sweep - d1 - d2);
  return s;
}

}  // namespace vx::graph
