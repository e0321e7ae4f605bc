/*
 * Maps figure units to chart pixels and builds the body shapes and channel lines from them. Nearly
 * everything passes through chartPoint, which applies the side of the view and the female width,
 * so outlines and points stay aligned when either changes. Shapes are computed for the right
 * side's chart, and paintBody flips the painter for the left side.
 */
#include "figure.h"

#include <QHash>
#include <QPainter>
#include <QPolygonF>
#include <QTransform>
#include <cmath>

namespace vx::reference_assets {
namespace {

// With the top at 150, the figure runs from 150 to 1950, leaving 98 pixels below it on a 2048
// pixel chart.
constexpr double figureHeight = 1800;
constexpr double figureTop = 150;

double lerp(double a, double b, double t) { return a + (b - a) * t; }

// How much wider or narrower than the male figure the female one is at height y.
double widthFactor(View view, Gender gender, double y) {
  // The pieces meet at equal values, so the outline has no steps: the factor rises from 0.9 at 0.3
  // to 1.06 at 0.45, then falls from 0.6 down to 0.97 at the soles. At y 0.375, halfway up the
  // rise, it is 0.98.
  if (gender == Gender::male) return 1.0;
  if (view == View::side) return 0.95;
  if (y < 0.3) return 0.9;
  if (y < 0.45) return lerp(0.9, 1.06, (y - 0.3) / 0.15);
  if (y < 0.6) return 1.06;
  return lerp(1.06, 0.97, (y - 0.6) / 0.4);
}

// The right half of the front and back outlines, from the neck round the arm and down the leg to
// the crotch.
const QList<QPointF>& halfOutline() {
  // The last point lies on the centre line, where the two halves of the body meet.
  static const QList<QPointF> points = {{0.035, 0.118}, {0.04, 0.15},  {0.11, 0.172},  {0.135, 0.2},   {0.155, 0.36},
                                        {0.175, 0.49},  {0.19, 0.53},  {0.196, 0.575}, {0.186, 0.595}, {0.166, 0.59},
                                        {0.155, 0.55},  {0.146, 0.5},  {0.124, 0.37},  {0.106, 0.26},  {0.098, 0.24},
                                        {0.09, 0.3},    {0.083, 0.38}, {0.105, 0.48},  {0.1, 0.56},    {0.075, 0.72},
                                        {0.072, 0.8},   {0.05, 0.93},  {0.068, 0.985}, {0.06, 0.997},  {0.02, 0.997},
                                        {0.015, 0.93},  {0.02, 0.8},   {0.02, 0.72},   {0.018, 0.58},  {0.0, 0.535}};
  return points;
}

const QList<QPointF>& sideOutline() {
  static const QList<QPointF> points = {{0.02, 0.118}, {0.05, 0.19},   {0.065, 0.25},  {0.05, 0.33},   {0.058, 0.4},
                                        {0.05, 0.5},   {0.05, 0.58},   {0.035, 0.72},  {0.03, 0.9},    {0.04, 0.965},
                                        {0.11, 0.985}, {0.105, 0.998}, {-0.03, 0.998}, {-0.035, 0.95}, {-0.04, 0.82},
                                        {-0.03, 0.72}, {-0.05, 0.6},   {-0.075, 0.5},  {-0.045, 0.4},  {-0.055, 0.3},
                                        {-0.06, 0.2},  {-0.03, 0.125}};
  return points;
}

// Seen from the front, the figure's right side is on the viewer's left, so x is negated there.
double sign(View view) { return view == View::front ? -1.0 : 1.0; }

QPainterPath head(View view, Gender gender) {
  QPainterPath path;
  // The ellipse reaches from 0.002 to 0.122, past the start of the neck at 0.118; this overlap
  // lets bodyOutline join head and body.
  const QPointF centre = chartPoint(view, gender, {0.0, 0.062});
  const double rx = 0.048 * figureHeight * widthFactor(view, gender, 0.0);
  path.addEllipse(centre, rx, 0.06 * figureHeight);
  if (view == View::side) {
    QPolygonF nose;
    nose << chartPoint(view, gender, {0.04, 0.05}) << chartPoint(view, gender, {0.06, 0.072})
         << chartPoint(view, gender, {0.04, 0.078});
    path.addPolygon(nose);
    path.closeSubpath();
  }
  if (gender == Gender::female) {
    // Hair down to the neck.
    QPainterPath hair;
    const QPointF top = chartPoint(view, gender, {0.0, 0.0});
    hair.addRoundedRect(QRectF(top.x() - rx * 1.15, top.y() - 8, rx * 2.3, 0.14 * figureHeight), rx, rx);
    path = path.united(hair);
  }
  return path;
}

// Walks along the course by length, not by corner. For corners (0,0), (10,0), (10,30) and five
// points, the lengths are 0, 10, 40 and the points lie 10 apart; the third, at 20, is a third of
// the way down the second piece, at (10,10). The course must have at least two corners.
QList<QPointF> evenlySpaced(const QList<QPointF>& course, int count) {
  QList<double> at{0.0};
  for (int i = 1; i < course.size(); ++i)
    at << at.last() + std::hypot(course[i].x() - course[i - 1].x(), course[i].y() - course[i - 1].y());
  QList<QPointF> out;
  for (int k = 0; k < count; ++k) {
    // A single point goes to the start, which also avoids dividing by zero.
    const double d = count == 1 ? 0.0 : at.last() * k / (count - 1);
    // The search stops at the last piece, so rounding in the distance cannot run past the list.
    int i = 1;
    while (i < course.size() - 1 && at[i] < d) ++i;
    const double span = at[i] - at[i - 1];
    // Two equal corners make a piece of length zero, which must not be divided by.
    const double t = span > 0 ? (d - at[i - 1]) / span : 0.0;
    out << course[i - 1] + (course[i] - course[i - 1]) * t;
  }
  return out;
}

}  // namespace

QColor skinColour(Skin skin) { return skin == Skin::light ? QColor(0xf3, 0xd6, 0xbd) : QColor(0x8a, 0x5a, 0x3c); }
QColor outlineColour() { return QColor(0x4a, 0x3a, 0x30); }

QColor channelColour(const QString& channel) {
  static const QHash<QString, QColor> colours = {
      {"LU", QColor(0x1f, 0x77, 0xb4)}, {"PC", QColor(0x94, 0x67, 0xbd)}, {"HT", QColor(0xd6, 0x27, 0x28)},
      {"SI", QColor(0xff, 0x7f, 0x0e)}, {"TE", QColor(0x8c, 0x56, 0x4b)}, {"LI", QColor(0x17, 0xa2, 0xb8)},
      {"SP", QColor(0xb5, 0x9f, 0x00)}, {"LR", QColor(0x2c, 0xa0, 0x2c)}, {"KI", QColor(0x1a, 0x3d, 0x8f)},
      {"BL", QColor(0xc2, 0x18, 0x8f)}, {"GB", QColor(0x5c, 0x7a, 0x00)}, {"ST", QColor(0xe0, 0x5a, 0x47)},
      {"CV", QColor(0x6a, 0x3d, 0x9a)}, {"GV", QColor(0xb1, 0x59, 0x28)}};
  // Unknown channel names get dark grey.
  return colours.value(channel, QColor(0x33, 0x33, 0x33));
}

// For the male front view, (0.1, 0.5) gives x 1024 - 180 = 844 and y 150 + 900 = 1050. The female
// factor there is 1.06, which moves x to 833.2.
QPointF chartPoint(View view, Gender gender, QPointF unit) {
  return QPointF(chartSize / 2.0 + sign(view) * unit.x() * widthFactor(view, gender, unit.y()) * figureHeight,
                 figureTop + unit.y() * figureHeight);
}

QPainterPath bodyOutline(View view, Gender gender) {
  QPolygonF polygon;
  if (view == View::side) {
    for (const QPointF& p : sideOutline()) polygon << chartPoint(view, gender, p);
  } else {
    // Both halves are drawn as if on the right side's chart: the figure is symmetric.
    for (const QPointF& p : halfOutline()) polygon << chartPoint(View::back, gender, p);
    // The second half runs backwards, from the crotch up to the neck, so that the polygon goes
    // once round the body without crossing itself. The index is signed because the loop ends at
    // -1.
    for (qsizetype i = halfOutline().size() - 1; i >= 0; --i)
      polygon << chartPoint(View::front, gender, halfOutline()[i]);
  }
  QPainterPath path;
  path.addPolygon(polygon);
  path.closeSubpath();
  // Uniting the shapes removes the line where the head overlaps the neck.
  return path.united(head(view, gender));
}

QPainterPath sideArm(Gender gender) {
  QPainterPath course;
  course.moveTo(chartPoint(View::side, gender, {0.0, 0.18}));
  course.lineTo(chartPoint(View::side, gender, {0.008, 0.36}));
  course.lineTo(chartPoint(View::side, gender, {0.014, 0.5}));
  course.lineTo(chartPoint(View::side, gender, {0.02, 0.575}));
  QPainterPathStroker stroker;
  // The arm is a thick line turned into a fillable shape, 0.045 * 1800 * 0.95 = 76.95 pixels wide.
  stroker.setWidth(0.045 * figureHeight * widthFactor(View::side, gender, 0.3));
  stroker.setCapStyle(Qt::RoundCap);
  stroker.setJoinStyle(Qt::RoundJoin);
  return stroker.createStroke(course).simplified();  // one outline, without the joins' inner edges
}

QList<QPointF> channelCourse(const Channel& channel, Gender gender) {
  QList<QPointF> out;
  for (const QPointF& p : channel.course) out << chartPoint(channel.view, gender, p);
  return out;
}

// Spacing is measured in pixels after the width factor is applied, so the female points are spaced
// along her own course rather than scaled from the male ones.
QList<QPointF> channelPoints(const Channel& channel, Gender gender) {
  return evenlySpaced(channelCourse(channel, gender), channel.pointCount);
}

void paintBody(QPainter& painter, View view, Gender gender, Skin skin, bool mirrored) {
  painter.save();
  // Maps x to 2048 - x, the same as mirror(), so 844 lands on 1204. It is combined with the
  // painter's current transform instead of replacing it, and restore() undoes it.
  if (mirrored) painter.setTransform(QTransform(-1, 0, 0, 1, chartSize, 0), true);
  painter.setPen(QPen(outlineColour(), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(skinColour(skin));
  painter.drawPath(bodyOutline(view, gender));
  // Drawn after the body so that it lies on top.
  if (view == View::side) painter.drawPath(sideArm(gender));
  painter.restore();
}

}  // namespace vx::reference_assets
