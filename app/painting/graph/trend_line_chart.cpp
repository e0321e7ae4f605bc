/*
 * Draws a line chart in a given box and answers touches on it. Painting, hit testing and tooltip
 * placement share plotRect() and place(), so a touched point and its tooltip agree with the drawn
 * line. The spec is fixed at construction and all methods are const, so they can be called in any
 * order. Touches and tooltips follow the first line only.
 */
#include "painting/graph/trend_line_chart.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "painting/graph/painter_conventions.h"

namespace vx::graph {

QRectF TrendLineChartPainter::plotRect(const QRectF& box) const {
  return box.adjusted(sideReserve, topReserve, -sideReserve, -bottomReserve);
}

QPointF TrendLineChartPainter::place(const QRectF& plot, double x, double y) const {
  const double spanX = spec_.maxX;
  // An axis without length would divide by zero, so its points go to the middle.
  const double px = spanX <= 0 ? plot.center().x() : plot.left() + x / spanX * plot.width();
  const double spanY = spec_.maxY - spec_.minY;
  // A flat value range puts everything on the bottom edge. Values outside the range are not
  // clamped here; paint() clips the lines instead.
  const double t = spanY <= 0 ? 0 : (y - spec_.minY) / spanY;
  return QPointF(px, plot.bottom() - t * plot.height());
}

std::vector<double> TrendLineChartPainter::labelledValues() const {
  std::vector<double> values{spec_.minY};
  // Starts at the first multiple above the minimum: for -1 and 20, floor(0.95) x 20 = 0, so a
  // maximum of 104 gives -1, 0, 20, 40, 60, 80, 100, 104. An interval of zero would never advance
  // the loop.
  if (spec_.yInterval > 0)
    for (double v = std::floor(spec_.minY / spec_.yInterval + 1) * spec_.yInterval; v < spec_.maxY;
         v += spec_.yInterval)
      if (v > spec_.minY) values.push_back(v);
  if (spec_.maxY > spec_.minY) values.push_back(spec_.maxY);
  return values;
}

std::vector<QString> TrendLineChartPainter::valueLabels() const {
  std::vector<QString> out;
  if (!spec_.valueLabel) return out;
  for (double v : labelledValues()) {
    const QString text = spec_.valueLabel(v);
    if (!text.isEmpty()) out.push_back(text);
  }
  return out;
}

void TrendLineChartPainter::paint(QPainter& p, const QRectF& box) const {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF plot = plotRect(box);

  // Horizontal grid lines at the interval's multiples.
  p.setPen(QPen(spec_.gridColor, spec_.gridWidth));
  // The ends are stored unchanged in the list, so exact comparison finds them; they get labels but
  // no grid line.
  for (double v : labelledValues())
    if (v != spec_.minY && v != spec_.maxY) {
      const double y = place(plot, 0, v).y();
      p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }

  // Value labels on both sides.
  setGraphFont(p, spec_.labelFontSize, 400);
  p.setPen(spec_.labelColor);
  const double lineHeight = textLineHeight(spec_.labelFontSize, 400);
  if (spec_.valueLabel)
    for (double v : labelledValues()) {
      const QString text = spec_.valueLabel(v);
      if (text.isEmpty()) continue;
      const double y = place(plot, 0, v).y();
      // Both label columns stop 6 short of the plot, leaving 34 of the 40 reserved.
      drawTextLine(p, QRectF(box.left(), y - lineHeight / 2, sideReserve - 6, lineHeight),
                   Qt::AlignRight | Qt::AlignVCenter, text);
      drawTextLine(p, QRectF(plot.right() + 6, y - lineHeight / 2, sideReserve - 6, lineHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, text);
    }

  // Labels under the plot, kept inside the chart.
  if (spec_.xLabel)
    for (int x = 0; x <= int(spec_.maxX); ++x) {
      const QString text = spec_.xLabel(x);
      if (text.isEmpty()) continue;
      const double w = textWidth(text, spec_.labelFontSize, 400);
      const double cx = place(plot, x, 0).x();
      // The inner max keeps the clamp's bounds in order when a text is wider than the box; it then
      // starts at the left edge.
      const double left = std::clamp(cx - w / 2, box.left(), std::max(box.left(), box.right() - w));
      drawTextLine(p, QRectF(left, plot.bottom() + 6, w + 1, lineHeight), Qt::AlignLeft | Qt::AlignTop, text);
    }

  // Each line over its area fill, clipped to the plot.
  p.setClipRect(plot.adjusted(0, -spec_.lineWidth, 0, spec_.lineWidth));
  // The gradient spans the whole plot rather than each line's own area, so equal heights get equal
  // colours in all lines.
  QLinearGradient fill(plot.topLeft(), plot.bottomLeft());
  fill.setColorAt(0, spec_.areaTop);
  fill.setColorAt(1, spec_.areaBottom);
  for (const TrendLine& line : spec_.lines) {
    if (line.values.empty()) continue;
    QPainterPath path;
    for (std::size_t i = 0; i < line.values.size(); ++i) {
      const QPointF at = place(plot, double(i), line.values[i]);
      if (i == 0) path.moveTo(at);
      else path.lineTo(at);
    }
    // The area is a copy closed along the bottom edge, from the last point back to x = 0; the
    // original path stays open so that its stroke has no sides or base.
    QPainterPath area = path;
    area.lineTo(QPointF(area.currentPosition().x(), plot.bottom()));
    area.lineTo(QPointF(place(plot, 0, 0).x(), plot.bottom()));
    area.closeSubpath();
    p.fillPath(area, fill);
    p.setPen(QPen(line.color, spec_.lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
  }
  p.restore();
}

std::optional<int> TrendLineChartPainter::touchedIndex(const QRectF& box, QPointF at) const {
  if (spec_.lines.empty() || spec_.lines.front().values.empty()) return std::nullopt;
  const QRectF plot = plotRect(box);
  const int count = int(spec_.lines.front().values.size());
  int best = 0;
  double distance = std::abs(place(plot, 0, 0).x() - at.x());
  for (int i = 1; i < count; ++i) {
    const double d = std::abs(place(plot, i, 0).x() - at.x());
    // A tie keeps the lower index: with points at 40, 90, 140 and 190, a touch at 165 gives 2.
    if (d < distance) {
      distance = d;
      best = i;
    }
  }
  return best;
}

QRectF TrendLineChartPainter::tooltipRect(const QRectF& box, int index,
                                          const std::vector<TrendTooltipLine>& lines) const {
  const double size = spec_.labelFontSize;
  double width = 0;
  double height = 0;
  // 120 less 10 at each side leaves 100 for text; longer lines wrap and add their wrapped height.
  const double textRoom = tooltipMaxWidth - 2 * tooltipPadX;
  for (const TrendTooltipLine& line : lines) {
    width = std::max(width, std::min(textRoom, textWidth(line.text, size, line.weight)));
    height += wrappedTextHeight(line.text, size, line.weight, textRoom);
  }
  width += 2 * tooltipPadX;
  height += 2 * tooltipPadY;
  const QRectF plot = plotRect(box);
  // Needs at least one line in the spec, which paintTooltip() checks before calling.
  const auto& values = spec_.lines.front().values;
  // An index without a value is placed at the height of the axis minimum.
  const double value = index >= 0 && index < int(values.size()) ? values[index] : spec_.minY;
  const QPointF at = place(plot, index, value);
  // Only the horizontal position is held in the box; a tooltip over a high point may rise above
  // the chart.
  const double left = std::clamp(at.x() - width / 2, box.left(), std::max(box.left(), box.right() - width));
  return QRectF(left, at.y() - tooltipGap - height, width, height);
}

void TrendLineChartPainter::paintTooltip(QPainter& p, const QRectF& box, int index,
                                         const std::vector<TrendTooltipLine>& lines, const QColor& background) const {
  if (spec_.lines.empty() || lines.empty()) return;
  const QRectF rect = tooltipRect(box, index, lines);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(background);
  p.drawRoundedRect(rect, tooltipRadius, tooltipRadius);
  p.setPen(Qt::white);
  double y = rect.top() + tooltipPadY;
  // The room follows the fitted box, so shorter lines are centred under the widest: a widest text
  // of 60 makes a box of 80 and a room of 60.
  const double textRoom = rect.width() - 2 * tooltipPadX;
  for (const TrendTooltipLine& line : lines) {
    setGraphFont(p, spec_.labelFontSize, line.weight);
    // Heights are taken per line with its own weight, as in tooltipRect(), so the stacked lines
    // fill the measured box.
    const double h = wrappedTextHeight(line.text, spec_.labelFontSize, line.weight, textRoom);
    p.drawText(QRectF(rect.left() + tooltipPadX, y, textRoom, h), Qt::AlignHCenter | Qt::TextWordWrap, line.text);
    y += h;
  }
  p.restore();
}

}  // namespace vx::graph
