#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace vx::graph {

// How the circular O.R.B. view shares its box between the score scale, a gap and the ring, from
// the box its parent offers (either side may be unbounded).
struct OrbCircleLayout {
  std::optional<double> boxWidth;  // none: the width was unbounded
  double width = 0;  // the width laid out from (700 when unbounded)
  bool compact = false;  // narrower than 400
  double scaleWidth = 0;
  double gap = 0;
  double k = 1;  // the scale's size factor
  double circleSide = 0;
  double height = 0;  // of the whole view
  double scaleHeight = 0;

  static OrbCircleLayout fromBox(std::optional<double> width, std::optional<double> height);

  // The view's own size: the box's width when bounded, else the row's (scale, gap and circle).
  QSizeF size() const;
  // Where the scale and the ring go when the view fills `box` (top-left the view's origin): the
  // items are centred vertically; with a bounded width the row starts at the left and the ring
  // takes the rest of it, square and centred, otherwise the row of scale, gap and a circle-sided
  // square is centred.
  QRectF scaleRect(const QRectF& box) const;
  QRectF chartRect(const QRectF& box) const;
};

// The ring's measures on a canvas: below 220 on its shorter side the small constants apply.
struct OrbRingGeometry {
  QPointF centre;
  double side = 0;
  bool small = false;
  double outerRadius = 0;
  double hubRadius = 0;
  double labelRadius = 0;
  double dividerWidth = 0;
  double outlineWidth = 0;
  double hubOutlineWidth = 0;

  static OrbRingGeometry of(const QSizeF& canvas);
};

// How much of a slice is filled: all of it in the simple drawing, the channel's balance within
// 0.08 .. 1 in the expert drawing.
double orbFillFraction(bool expert, double value);

// The one label size of the ring: a start size from the canvas side, shrunk so that the widest
// name fits its arc, but never below 6.5 (a start below 6.5 stays as it is). `measure` gives the
// width of a text at a size (weight 500).
double resolveOrbLabelSize(const OrbRingGeometry& ring, const std::vector<QString>& names,
                           const std::function<double(const QString&, double)>& measure);

// Where a label's characters go on its circle: for each character its angle (radians, clockwise
// from the x axis) and the turn of its upright (the angle plus a quarter turn, plus half a turn
// on the lower half, where labels run counter-clockwise so that they read left to right).
struct ArcedGlyph {
  double angle = 0;
  double rotation = 0;
};
std::vector<ArcedGlyph> arcedLabelGlyphs(const std::vector<double>& widths, double radius, double middleAngle);

// The vertical position of the score caret's top on a scale `height` high for a caret `caretHeight`
// high: the score is held within 0 .. 100.
double orbCaretTop(double score, double height, double caretHeight);

}  // namespace vx::graph
