#pragma once

#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "painting/graph/graph_types.h"

namespace vx::graph {

// The three square layers of the round five-element graph: the star picture, the element circles
// beneath it and the averages above it (sides in logical pixels), and the factor of the averages'
// sizes.
struct FiveElementGraphDimensions {
  double imageSize = 0;
  double circleSize = 0;
  double textSize = 0;
  double scale = 0;

  // The fixed size: 565 wide, or half of it.
  static FiveElementGraphDimensions fixed(bool half);
  // Following the box (an unbounded side counts as 565), never smaller than 280 on a side.
  static FiveElementGraphDimensions fromConstraints(std::optional<double> width, std::optional<double> height);
  // What a view of that size draws: only the graphing screen's size without halfSize follows the
  // box; every other view takes the fixed size.
  static FiveElementGraphDimensions forView(GraphSize size, bool halfSize, std::optional<double> width,
                                            std::optional<double> height);
  bool operator==(const FiveElementGraphDimensions&) const = default;
};

// The radius of the element circles on a canvas whose shorter side is `side`.
inline double fiveElementCircleRadius(double side) { return 0.186 * side; }
// The centre of element i (0 Fire ... 4 Wood) on the circles' canvas, and the middle of its
// average's disc (its shift included) on the averages' canvas.
QPointF fiveElementCentre(int element, QSizeF canvas);
QPointF fiveElementAveragePoint(int element, QSizeF canvas, double scale);

// One segment of an element's ring: its channel, its share of the turn and the slant of its two
// ends (degrees; 90 is a radial end).
struct FiveElementSegment {
  QString channel;
  double sweep = 0;  // in turns
  double startEdge = 90;
  double endEdge = 90;
};

// An element of the round graph, in drawing order (Fire, Earth, Metal, Water, Wood).
struct FiveElement {
  QString name;
  double angleDegrees = 0;  // of its place on the pentagon, clockwise from the x axis
  QColor color;
  double ringStartOffset = 0;  // radians from the element's angle to its first segment
  std::vector<FiveElementSegment> segments;
  QPointF discShift;  // of its average's disc, times the scale
};
const std::array<FiveElement, 5>& fiveElements();

// The ring colour of a channel state (compared in capitals); any state but High, Low and Normal
// is drawn in the Split colour.
QColor fiveElementStateColor(const QString& state);

// Where a channel's abbreviation goes beside its element's centre (x, y on the circles' canvas):
// the top-left corner of its text box. The offsets scale with the centre's coordinates.
QPointF fiveElementLabelPoint(const QString& channel, QPointF centre);

// The closed outline of an angled ring segment around the origin (see the painter): outer arc
// from `start` over `sweep`, a straight end slanted by the end edge angle, the inner arc back and
// a straight start end slanted by the start edge angle. Angles in radians, edges in degrees.
struct AngledSegment {
  double outerRadius = 0;
  double innerRadius = 0;
  double outerStart = 0;
  double outerSweep = 0;
  double innerStart = 0;  // where the inner arc starts (after the end's slant)
  double innerSweep = 0;  // counter-clockwise, so negative
};
AngledSegment angledSegment(double radius, double thickness, double start, double sweep, double startEdge,
                            double endEdge);

}  // namespace vx::graph
