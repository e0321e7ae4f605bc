#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <utility>
#include <vector>

namespace vx::graph {

// One half-circle gauge of the ratios graph: an axis from 0 to 200 over the upper half of its
// square (0 at the left end, 100 straight up, 200 at the right end), a coloured band with grey
// outline arcs, a needle with a knob, and text markers placed at axis values.
struct SemiGauge {
  QString title;  // under the centre
  double value = 100;  // the needle's
  QString left, middle, right;  // at 25, 100 and 175, outside the band
  bool showScaleLabels = false;  // "0%", "100%" and "200%" at the axis ends and top
  std::vector<std::pair<double, QColor>> stops;  // colour stops along the band, 0 end to 200 end
  bool operator==(const SemiGauge&) const = default;
};

// The sizes a layout gives its gauges.
struct SemiGaugeStyle {
  double rangeWidth = 3;
  double labelSize = 12;
  double needleWidth = 2;
  double zeroLabelOffset = -0.3;  // fractions of the axis radius: negative outward
  double hundredLabelOffset = -0.25;
  double twoHundredLabelOffset = -0.4;
  double scaleLabelInset = 10;  // empty space under the "0%" and "200%" labels
  bool operator==(const SemiGaugeStyle&) const = default;
};

struct SemiGaugeGeometry {
  QPointF centre;
  double radius = 0;  // half the square's side
  double axisRadius = 0;  // of the main axis (its band's outer edge)
  double bandThickness = 0;
  double innerOutlineRadius = 0;

  static SemiGaugeGeometry of(const QRectF& square);
  // The angle of an axis value (radians clockwise from +x): pi at 0, -pi/2 at 100, 0 at 200;
  // values outside the axis sit at its ends.
  static double angleOf(double value);
  // A marker's point at an axis value, `offset` axis radii in from the axis (negative: outward).
  QPointF markerPoint(double value, double offset) const;
  // The needle's tip.
  QPointF needleTip(double value) const;
};

// The band's colour at a position along it (0 .. 1) from the stops: the colour of the nearest
// stops mixed linearly, the end stops' colours beyond them; a stop repeated at one position makes
// a sharp change there.
QColor colorAlongStops(const std::vector<std::pair<double, QColor>>& stops, double position);

void paintSemiGauge(QPainter& p, const QRectF& square, const SemiGauge& gauge, const SemiGaugeStyle& style);

}  // namespace vx::graph
