/*
 * Draws chart points as a smooth line over a gradient fill inside a rounded border. paint() maps
 * its points, such as those graphData() makes, through toPlot() and joins them with curve(), whose
 * slopes are therefore in plot units. The border goes on last, over the fill and the line.
 */
#include "painting/exam/measurement_chart_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <cmath>
#include <vector>

#include "utils/constants/colors.h"

namespace vx::exam {

QList<QPointF> MeasurementChartPainter::graphData(const QList<int>& readings) {
  QList<QPointF> points;
  for (qsizetype i = 0; i + 2 < readings.size(); ++i) points.append(QPointF(double(i), double(readings[i])));
  return points;
}

QPointF MeasurementChartPainter::toPlot(QPointF value, const QRectF& plot) {
  // Painter coordinates grow downward, so the value is taken off the bottom: in a plot 300 by 100
  // at the origin, (15, 50) lands at (150, 75).
  return QPointF(plot.left() + value.x() / maxX * plot.width(), plot.bottom() - value.y() / maxY * plot.height());
}

QPainterPath MeasurementChartPainter::curve(const QList<QPointF>& p) {
  QPainterPath path;
  if (p.isEmpty()) return path;
  path.moveTo(p[0]);
  const qsizetype n = p.size();
  // A single point has no slope, and secant[n - 2] below would be out of range.
  if (n == 1) return path;
  // Monotone cubic tangents: zero at a turn of direction, else the harmonic mean of the two
  // neighbouring slopes, so no piece swings past its end values.
  std::vector<double> secant(std::size_t(n - 1));
  for (qsizetype i = 0; i + 1 < n; ++i) {
    const double dx = p[i + 1].x() - p[i].x();
    secant[std::size_t(i)] = dx == 0 ? 0 : (p[i + 1].y() - p[i].y()) / dx;
  }
  std::vector<double> tangent(static_cast<std::size_t>(n));
  tangent[0] = secant[0];
  tangent[std::size_t(n - 1)] = secant[std::size_t(n - 2)];
  for (qsizetype i = 1; i + 1 < n; ++i) {
    const double a = secant[std::size_t(i - 1)];
    const double b = secant[std::size_t(i)];
    // The test also catches two flat pieces, where a + b would be 0. Slopes 1 and 3 give 6 / 4 =
    // 1.5, nearer the gentler one.
    tangent[std::size_t(i)] = a * b <= 0 ? 0 : 2 * a * b / (a + b);
  }
  for (qsizetype i = 0; i + 1 < n; ++i) {
    // Control points a third of the way along the end tangents make the Bézier piece equal to the
    // cubic with those tangents.
    const double third = (p[i + 1].x() - p[i].x()) / 3;
    path.cubicTo(QPointF(p[i].x() + third, p[i].y() + tangent[std::size_t(i)] * third),
                 QPointF(p[i + 1].x() - third, p[i + 1].y() - tangent[std::size_t(i + 1)] * third), p[i + 1]);
  }
  return path;
}

void MeasurementChartPainter::paint(QPainter& painter, const QRectF& box, const Inputs& inputs) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // Half the border's width inward, so that the stroke stays inside the box.
  const QRectF frame = box.adjusted(borderWidth / 2, borderWidth / 2, -borderWidth / 2, -borderWidth / 2);
  QPainterPath outline;
  outline.addRoundedRect(frame, cornerRadius, cornerRadius);

  QList<QPointF> shown;
  for (const QPointF& point : inputs.points) shown.append(toPlot(point, frame));
  if (shown.size() >= 2) {
    painter.setClipPath(outline);
    const QPainterPath line = curve(shown);
    QPainterPath area = line;
    area.lineTo(shown.last().x(), frame.bottom());
    area.lineTo(shown.first().x(), frame.bottom());
    area.closeSubpath();
    QColor top = darkGreyColor;
    top.setAlphaF(0.25f);
    QColor bottom = darkGreyColor;
    bottom.setAlphaF(0.02f);
    QLinearGradient fill(frame.topLeft(), frame.bottomLeft());
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    painter.fillPath(area, fill);
    painter.strokePath(line, QPen(darkGreyColor, lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The clip runs along the border's centre line and would cut off its outer half.
    painter.setClipping(false);
  }
  painter.setPen(QPen(lightGreyColor, borderWidth));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(outline);
  painter.restore();
}

}  // namespace vx::exam
