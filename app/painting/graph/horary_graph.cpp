/*
 * Paints readings as sectors of a disc, layered between two pictures. paint() clears the box,
 * takes the proportions from dimensions() and hands over to graphWidget(), where each later layer
 * covers the earlier ones. Sector readings and level circles both pass through onFullScale()
 * before they become radii, which keeps them comparable, while the number labels get their own
 * radii from labelRadii(). No state is kept between calls.
 */
#include "painting/graph/horary_graph.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "utils/constants/colors.h"
#include "painting/graph/painter_conventions.h"

namespace vx::graph {

namespace {

// A twelfth of a turn, 30 degrees; a bar at index 12 would land on the sector of index 0.
constexpr double sectorAngle = 2 * std::numbers::pi / 12;

double degrees(double radians) { return radians * 180 / std::numbers::pi; }

bool bounded(double side) { return std::isfinite(side); }

}  // namespace

// A large box of 800 by 600 leaves 650 by 600, so the side is 600, outerSize 570, chartSize about
// 448.7 and the label font about 18.2.
HoraryGraphDimensions HoraryGraphDimensions::fromConstraints(QSizeF maximum, bool large) {
  const HoraryGraphDimensions base = large ? largeSet() : smallSet();
  // An unbounded side falls back to the fixed set's size plus 30, without the 150 deduction. With
  // both sides unbounded, large gives 500 and so again outerSize 470 and chartSize 370.
  const double width = bounded(maximum.width()) ? maximum.width() - (large ? 150 : 0) : base.outerSize + 30;
  const double height = bounded(maximum.height()) ? maximum.height() : base.outerSize + 30;
  // The floor is applied last and wins over the box: 200 by 200 still yields a side of 280 and an
  // outerSize of 250.
  const double side = std::max(std::min(width, height), 280.0);
  HoraryGraphDimensions d;
  d.outerSize = side - 30;
  d.chartSize = d.outerSize * (large ? 370.0 / 470.0 : 250.0 / 300.0);
  d.labelFontSize = std::clamp(15 * d.chartSize / (large ? 370 : 250), 12.0, 20.0);
  d.large = large;
  return d;
}

// Half the diameter stands for 200, so a value of 100 with diameter 370 gives a radius of 92.5.
double HoraryMeanCirclePainter::radius(double canvasWidth) const {
  const double d = diameter > 0 ? diameter : canvasWidth;
  return value / HoraryGraph::scaleMaximum * d / 2;
}

void HoraryMeanCirclePainter::paint(QPainter& p, const QRectF& canvas) const {
  const double d = diameter > 0 ? diameter : canvas.width();
  // The centre is measured from the canvas's top left corner with the diameter, so it is the
  // canvas's own centre only when the canvas side equals the diameter, as in graphWidget().
  const QPointF centre(canvas.left() + d / 2, canvas.top() + d / 2);
  const double r = std::max(0.0, radius(canvas.width()));
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  QPen pen(color, 0);  // hairline
  pen.setCosmetic(true);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(centre, r, r);
  p.restore();
}

// Only the responsive size looks at the box; the other sizes take a fixed set however large or
// small the box is.
HoraryGraphDimensions HoraryGraph::dimensions(const QRectF& box, const Inputs& in) {
  if (in.customGraphSize == GraphSize::responsiveOnGraphingScreen)
    return HoraryGraphDimensions::fromConstraints(box.size(), in.showLegend);
  return in.showLegend ? HoraryGraphDimensions::largeSet() : HoraryGraphDimensions::smallSet();
}

double HoraryGraph::onFullScale(double value, double measurementScale) {
  // The bar data halves readings whenever the scale is not 200; this undoes it.
  return measurementScale == 200 ? value : value * 2;
}

// Angles are in radians with y pointing down, so they grow clockwise from the right: index 0 gives
// the top, index 3 gives 0, the right.
double HoraryGraph::sectorStart(int index) { return -std::numbers::pi / 2 + index * sectorAngle; }

std::vector<double> HoraryGraph::labelRadii(const std::vector<BarData>& bars, double chartRadius) {
  std::vector<double> radii;
  // Must come before the search, since minmax_element on an empty list returns end iterators,
  // which may not be dereferenced.
  if (bars.empty()) return radii;
  const auto [lowest, highest] = std::minmax_element(
      bars.begin(), bars.end(), [](const BarData& a, const BarData& b) { return a.value < b.value; });
  // A scale whose lower margin is 100 times and upper margin 50 times the values' range; with
  // all values equal the range counts as 1.
  const double range = std::max(1, highest->value - lowest->value);
  // For values 40 and 60 the range is 20 and the scale runs from -1960 to 1060; with a chart
  // radius of 185 the labels sit at about 122.5 and 123.7. As the range is at least 1, the divisor
  // below is at least 150.
  const double from = lowest->value - 100 * range;
  const double to = highest->value + 50 * range;
  radii.reserve(bars.size());
  for (const BarData& bar : bars) radii.push_back(chartRadius * (bar.value - from) / (to - from));
  return radii;
}

std::vector<HoraryMeanCirclePainter> HoraryGraph::levelCircles(const GetBarData& data, double measurementScale,
                                                               double chartSize) {
  const GraphingColor& c = AppColor::graphing();
  const auto circle = [&](int level, const QColor& colour) {
    return HoraryMeanCirclePainter{onFullScale(level, measurementScale), chartSize, mixedTowardWhite(colour, 0.15)};
  };
  // The order is also the drawing order, so where levels coincide the high circle ends on top.
  return {circle(data.normalLow, c.low), circle(data.mean, c.normal), circle(data.normalHigh, c.high)};
}

void HoraryGraph::graphWidget(QPainter& p, QPointF centre, const Inputs& in, const HoraryGraphDimensions& d) {
  // Returns before save(), so the painter's state stack stays balanced; paint() then leaves just
  // the white box.
  if (!in.barData) return;
  const GetBarData& data = *in.barData;
  const auto square = [&centre](double side) {
    return QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side);
  };
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);

  // 1. The clock face under everything.
  drawPicture(p, in.pictures.crossForeground, square(d.outerSize + 30), PictureFit::cover);

  // 2. The chart: background disc, sectors, labels, level circles.
  const QRectF chart = square(d.chartSize);
  const double radius = d.chartSize / 2;
  QLinearGradient background(chart.topLeft(), chart.bottomLeft());
  background.setColorAt(0, AppColor::graphing().horaryTop);
  background.setColorAt(1, AppColor::graphing().horaryBottom);
  p.setPen(Qt::NoPen);
  p.setBrush(background);
  p.drawEllipse(centre, radius, radius);

  const std::vector<BarData>& bars = data.horaryBars;
  for (int i = 0; i < static_cast<int>(bars.size()); ++i) {
    // Keeps the sector inside the disc: a reading of 120 on a halved scale becomes 240 and is cut
    // to 200.
    const double value = std::clamp(onFullScale(bars[i].value, in.measurementScale), 0.0, scaleMaximum);
    const double r = value / scaleMaximum * radius;
    if (r <= 0) continue;
    QPainterPath sector;
    sector.moveTo(centre);
    // arcTo() counts degrees counter-clockwise, hence both minus signs: sector 0 starts at 90 and
    // sweeps -30.
    sector.arcTo(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), -degrees(sectorStart(i)), -degrees(sectorAngle));
    sector.closeSubpath();
    p.setBrush(bars[i].colors[0]);
    p.drawPath(sector);
  }

  const std::vector<double> radii = labelRadii(bars, radius);
  const int weight = d.large ? 500 : 300;
  setGraphFont(p, d.labelFontSize, weight);
  // The disc and sectors were drawn without a pen, and text needs one.
  p.setPen(Qt::black);
  const double lineHeight = textLineHeight(d.labelFontSize, weight);
  for (int i = 0; i < static_cast<int>(bars.size()); ++i) {
    const QPointF at = polarPoint(centre, radii[i], sectorStart(i) + sectorAngle / 2);
    // The text is the reading as stored, neither doubled nor clamped, so it can differ from the
    // value that sets the sector's radius.
    drawTextLine(p, QRectF(at.x() - 40, at.y() - lineHeight / 2, 80, lineHeight), Qt::AlignCenter,
                 QString::number(bars[i].value));
  }

  for (const HoraryMeanCirclePainter& circle : levelCircles(data, in.measurementScale, d.chartSize))
    circle.paint(p, chart);

  // 3. The cross and hours over the chart.
  drawPicture(p, in.pictures.crossBackground, square(d.outerSize), PictureFit::cover);
  p.restore();
}

void HoraryGraph::paint(QPainter& p, const QRectF& box, const Inputs& in) {
  p.fillRect(box, Qt::white);
  graphWidget(p, box.center(), in, dimensions(box, in));
}

}  // namespace vx::graph
