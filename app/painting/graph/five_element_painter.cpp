/*
 * Draws the round graph in three layers that share one centre: element circles with their rings,
 * the star picture, then the averages. The inputs are gathered first from the bar data into plain
 * arrays, with states indexed by channel and averages by element. Painting then takes positions
 * from the layout functions and colours from the states, and each of the two drawn layers restores
 * the painter when it is done.
 */
#include "painting/graph/five_element_painter.h"

#include <QPainterPath>
#include <cmath>

#include "core/graph/treatment.h"
#include "painting/graph/painter_conventions.h"

namespace vx::graph {
namespace {

constexpr double kDegrees = 180 / M_PI;

QRectF circle(QPointF c, double r) { return {c.x() - r, c.y() - r, 2 * r, 2 * r}; }

// The closed outline of one ring segment: outer arc clockwise, slanted end, inner arc back, slanted
// start (Qt's arcs run counter-clockwise on a y-up canvas, hence the signs).
void drawAngledArcSegment(QPainter& p, QPointF centre, const QColor& color, const AngledSegment& s) {
  QPainterPath path(polarPoint(centre, s.outerRadius, s.outerStart));
  // Negating the start and sweep turns clockwise angles into Qt's. Fire's start at -90 degrees
  // becomes 90, the top of the circle. The inner sweep is already negative, so its negation makes
  // that arc run back.
  path.arcTo(circle(centre, s.outerRadius), -s.outerStart * kDegrees, -s.outerSweep * kDegrees);
  path.lineTo(polarPoint(centre, s.innerRadius, s.innerStart));
  path.arcTo(circle(centre, s.innerRadius), -s.innerStart * kDegrees, -s.innerSweep * kDegrees);
  path.closeSubpath();
  p.fillPath(path, color);
}

// An unknown channel yields an empty state, which is then drawn in the Split colour.
QString stateOf(const std::array<QString, 12>& states, const QString& channel) {
  const int i = channelIndexOf(channel);
  return i < 0 ? QString() : states[i];
}

}  // namespace

FiveElementGraphPainter::Inputs FiveElementGraphPainter::from(const GetBarData& data, GraphSize size, bool halfSize,
                                                              const QImage& star) {
  Inputs in;
  in.graphSize = size;
  in.halfSize = halfSize;
  // Null records and names that are no channel are skipped, and of two records for one channel the
  // later wins. Without a treatment the states stay empty.
  if (data.treatment)
    for (const auto& record : data.treatment->meridians)
      if (const int i = record ? channelIndexOf(record->name) : -1; i >= 0) in.states[i] = record->state;
  for (int e = 0; e < 5; ++e) in.averages[e] = data.elementAverage(fiveElements()[e].name);
  in.starPicture = star;
  return in;
}

void FiveElementGraphPainter::paintCircles(QPainter& p, const QRectF& canvas, const std::array<QString, 12>& states) {
  const double m = std::min(canvas.width(), canvas.height());
  const double r = fiveElementCircleRadius(m);
  p.save();
  // The layout functions count from the canvas's top left, and the label offsets scale with those
  // coordinates, so the origin has to move here first.
  p.translate(canvas.topLeft());
  p.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < 5; ++i) {
    const FiveElement& e = fiveElements()[i];
    const QPointF c = fiveElementCentre(i, canvas.size());
    p.setPen(Qt::NoPen);
    p.setBrush(e.color);
    p.drawEllipse(c, r, r);
    // Fire carries four channels. TE and PC together sweep 0.28 + 0.22 = half a turn from the top,
    // so this vertical line separates them from HT and SI.
    if (i == 0) {
      p.setPen(QPen(Qt::white, 1));
      p.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));
    }
    setGraphFont(p, r / 4, 400);
    p.setPen(Qt::black);
    for (const FiveElementSegment& s : e.segments) {
      const QPointF at = fiveElementLabelPoint(s.channel, c);
      drawTextLine(p, QRectF(at, QSizeF(textWidth(s.channel, r / 4, 400), textLineHeight(r / 4, 400))), Qt::AlignCenter,
                   s.channel);
    }
    double start = e.angleDegrees / kDegrees + e.ringStartOffset;
    for (const FiveElementSegment& s : e.segments) {
      const double sweep = s.sweep * 2 * M_PI;
      // The segments are filled after the disc and cover its rim. With a thickness of r / 3.8 the
      // ring runs from about 0.87 r to 1.13 r.
      drawAngledArcSegment(p, c, fiveElementStateColor(stateOf(states, s.channel)),
                           angledSegment(r, r / 3.8, start, sweep, s.startEdge, s.endEdge));
      start += sweep;
    }
    // Without clearing the brush, this ellipse would fill with the element's colour and hide the
    // labels. Its radius of 6/7 r lies just inside the ring's inner edge.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 1));
    p.drawEllipse(c, r - r / 7, r - r / 7);
  }
  p.restore();
}

void FiveElementGraphPainter::paintAverages(QPainter& p, const QRectF& canvas, double scale,
                                            const std::array<int, 5>& averages) {
  p.save();
  p.translate(canvas.topLeft());
  p.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < 5; ++i) {
    const QPointF q = fiveElementAveragePoint(i, canvas.size(), scale);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(q, 18 * scale, 18 * scale);
    const QString text = QString::number(averages[i]);
    const double size = 16 * scale;
    const double w = textWidth(text, size, 400), h = textLineHeight(size, 400);
    setGraphFont(p, size, 400);
    p.setPen(Qt::black);
    drawTextLine(p, QRectF(q.x() - w / 2, q.y() - h / 2, w, h), Qt::AlignCenter, text);
  }
  p.restore();
}

// The order matters: the picture goes over the circles, and the averages go over the picture so
// that they stay readable. The squares are centred on the box but may exceed it, since the
// following size never drops below 280.
void FiveElementGraphPainter::paint(QPainter& p, const QRectF& rect, const Inputs& in) {
  const auto d = FiveElementGraphDimensions::forView(in.graphSize, in.halfSize, rect.width(), rect.height());
  const QPointF c = rect.center();
  const auto square = [c](double side) { return QRectF(c.x() - side / 2, c.y() - side / 2, side, side); };
  paintCircles(p, square(d.circleSize), in.states);
  drawPicture(p, in.starPicture, square(d.imageSize), PictureFit::cover);
  paintAverages(p, square(d.textSize), d.scale, in.averages);
}

}  // namespace vx::graph
