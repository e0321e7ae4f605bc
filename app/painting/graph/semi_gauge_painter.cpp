#include "painting/graph/semi_gauge_painter.h"

#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "utils/constants/colors.h"
#include "painting/graph/painter_conventions.h"

namespace vx::graph {
namespace {

// The band is drawn as thin wedges of one colour each, so that it stays vector on a PDF page.
constexpr int kBandWedges = 180;

QRectF circle(QPointF c, double r) { return {c.x() - r, c.y() - r, 2 * r, 2 * r}; }

QColor mix(const QColor& a, const QColor& b, double t) {
  const auto m = [t](double x, double y) { return x + (y - x) * t; };
  return QColor::fromRgbF(static_cast<float>(m(a.redF(), b.redF())), static_cast<float>(m(a.greenF(), b.greenF())),
                          static_cast<float>(m(a.blueF(), b.blueF())), static_cast<float>(m(a.alphaF(), b.alphaF())));
}

// A translucent colour as it shows over white, opaque: the wedges overlap a little to leave no
// seams, which a translucent colour would show.
QColor overWhite(const QColor& c) { return mix(Qt::white, QColor(c.red(), c.green(), c.blue()), c.alphaF()); }

// An arc of the upper half from value 0 to 200.
void strokeUpperArc(QPainter& p, QPointF c, double radius, const QPen& pen) {
  QPainterPath path;
  path.arcMoveTo(circle(c, radius), 180);
  path.arcTo(circle(c, radius), 180, -180);
  p.strokePath(path, pen);
}

}  // namespace

SemiGaugeGeometry SemiGaugeGeometry::of(const QRectF& square) {
  SemiGaugeGeometry g;
  g.centre = square.center();
  g.radius = std::min(square.width(), square.height()) / 2;
  g.axisRadius = 0.95 * g.radius;
  g.bandThickness = 0.3 * g.axisRadius;
  g.innerOutlineRadius = 0.67 * g.radius;
  return g;
}

double SemiGaugeGeometry::angleOf(double value) { return M_PI + std::clamp(value, 0.0, 200.0) / 200 * M_PI; }

QPointF SemiGaugeGeometry::markerPoint(double value, double offset) const {
  return polarPoint(centre, axisRadius * (1 - offset), angleOf(value));
}

QPointF SemiGaugeGeometry::needleTip(double value) const {
  return polarPoint(centre, 0.83 * axisRadius, angleOf(value));
}

QColor colorAlongStops(const std::vector<std::pair<double, QColor>>& stops, double position) {
  if (stops.empty()) return Qt::transparent;
  if (position <= stops.front().first) return stops.front().second;
  for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
    const auto& [p0, c0] = stops[i];
    const auto& [p1, c1] = stops[i + 1];
    if (position >= p0 && position < p1) return mix(c0, c1, (position - p0) / (p1 - p0));
  }
  return stops.back().second;
}

void paintSemiGauge(QPainter& p, const QRectF& square, const SemiGauge& gauge, const SemiGaugeStyle& style) {
  const SemiGaugeGeometry g = SemiGaugeGeometry::of(square);
  const QColor grey = ratiosColor.grey;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);

  // The band: from the axis radius inward, flat ends.
  const double outer = g.axisRadius, inner = g.axisRadius - g.bandThickness;
  const double step = M_PI / kBandWedges;
  p.setPen(Qt::NoPen);
  for (int i = 0; i < kBandWedges; ++i) {
    const double a0 = M_PI + i * step;
    const double a1 = std::min(a0 + step * 1.5, 2 * M_PI);  // a little overlap, none past the end
    // Wedges of about a degree: their straight edges lie within hundredths of a pixel of the arcs.
    const QPointF wedge[] = {polarPoint(g.centre, outer, a0), polarPoint(g.centre, outer, a1),
                             polarPoint(g.centre, inner, a1), polarPoint(g.centre, inner, a0)};
    p.setBrush(overWhite(colorAlongStops(gauge.stops, (i + 0.5) / kBandWedges)));
    p.drawConvexPolygon(wedge, 4);
  }
  // The grey outlines: the main axis's range along its outer edge, the inner axis's range.
  const QPen outline(grey, style.rangeWidth, Qt::SolidLine, Qt::FlatCap);
  strokeUpperArc(p, g.centre, g.axisRadius - style.rangeWidth / 2, outline);
  strokeUpperArc(p, g.centre, g.innerOutlineRadius, outline);

  // The needle and its knob, under the texts.
  p.setPen(QPen(grey, style.needleWidth, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(g.centre, g.needleTip(gauge.value));
  p.setPen(Qt::NoPen);
  p.setBrush(grey);
  p.drawEllipse(g.centre, 0.1 * g.axisRadius, 0.1 * g.axisRadius);

  // Text markers, each centred on its point.
  const auto marker = [&](const QString& text, double value, double offset, double spaceUnder = 0) {
    if (text.isEmpty()) return;
    const QPointF at = g.markerPoint(value, offset);
    const double w = textWidth(text, style.labelSize, 700), h = textLineHeight(style.labelSize, 700);
    drawTextLine(p, QRectF(at.x() - w / 2, at.y() - (h + spaceUnder) / 2, w, h), Qt::AlignCenter, text);
  };
  setGraphFont(p, style.labelSize, 700);
  p.setPen(Qt::black);
  marker(gauge.middle, 100, gauge.showScaleLabels ? -0.42 : -0.3);
  if (gauge.showScaleLabels) {
    marker(QStringLiteral("0%"), 0, style.zeroLabelOffset, style.scaleLabelInset);
    marker(QStringLiteral("100%"), 100, style.hundredLabelOffset);
    marker(QStringLiteral("200%"), 200, style.twoHundredLabelOffset, style.scaleLabelInset);
  }
  marker(gauge.left, 25, -0.3);
  marker(gauge.right, 175, -0.3);
  marker(gauge.title, 100, 1.05);

  p.restore();
}

}  // namespace vx::graph
