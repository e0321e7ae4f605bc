/*
 * Paints a row of coloured cells, each with a name and a rounded value on one line. The row works
 * out a single font size from its width and cell count, then passes that size to a temporary cell
 * per record, so the texts of a row match. Nothing is cached, so each paint measures the text
 * again.
 */
#include "painting/graph/element_header_row.h"

#include <QPainter>
#include <cmath>

#include "utils/round_half_away.h"

namespace vx::graph {

double ElementHeaderCell::resolveUniformFontSize(int count, GraphSize size, double width) {
  const bool compact = isCompact(size);
  double upper = size == GraphSize::mini ? 8 : compact ? 9 : 14;
  double lower = compact ? 6 : 9;
  // The 4 is the padding on both sides of a cell, and 8% of the rest stays free. Six cells in a
  // width of 600 leave (100 - 4) * 0.92 = 88.32 for the text.
  const double available = (width / count - 4) * 0.92;
  static const QString widest = QStringLiteral("MINISTER FIRE: ");
  static const QString digits = QStringLiteral("999");
  for (int step = 0; step < 12; ++step) {
    const double mid = (lower + upper) / 2;
    const double needed = textWidth(widest, mid, 400) + textWidth(digits, mid, compact ? 400 : 700);
    // A NaN counts as too wide and pushes the size down. The lower bound itself is never tested,
    // so when no tried size fits, the result is still 6 or 9.
    if (std::isnan(needed) || std::isnan(available) || needed > available) upper = mid;
    else lower = mid;
  }
  return lower;
}

void ElementHeaderCell::paint(QPainter& p, const QRectF& cell, const PrintStyle& style) const {
  p.fillRect(cell, color);
  const QRectF content = cell.adjusted(padding, padding, -padding, -padding);
  const QString name = label.toUpper() + QStringLiteral(": ");
  const QString number = QString::number(roundHalfAwayFromZero(value));
  const int valueWeight = isCompact(graphSize) ? 400 : 700;
  const double nameWidth = textWidth(name, fontSize, 400);
  const double numberWidth = textWidth(number, fontSize, valueWeight);
  // One centred line; the line box is 0.95 of the font size, centred on the text's own box.
  const double left = content.center().x() - (nameWidth + numberWidth) / 2;
  const double lineBox = fontSize * lineHeight;
  const double top = content.center().y() - lineBox / 2;
  // Half the difference between the line box and the font's own height goes above the text. Name
  // and number share this baseline, taken at weight 400, even when the number is drawn at 700.
  const double baseline = top + (lineBox - textLineHeight(fontSize, 400)) / 2 + textAscent(fontSize, 400);
  p.save();
  p.setPen(style.textColor());
  setGraphFont(p, fontSize, 400);
  p.drawText(QPointF(left, baseline), name);
  setGraphFont(p, fontSize, valueWeight);
  p.drawText(QPointF(left + nameWidth, baseline), number);
  p.restore();
}

double ElementHeaderRow::fontSize(double width) const {
  if (items.empty()) return 0;
  return ElementHeaderCell::resolveUniformFontSize(static_cast<int>(items.size()), graphSize, width);
}

void ElementHeaderRow::paint(QPainter& p, const QRectF& row, const PrintStyle& style) const {
  if (items.empty()) return;
  const double size = fontSize(row.width());
  const double cellWidth = row.width() / items.size();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const ElementHeaderCell cell{items[i].label, items[i].value, items[i].color, graphSize, size};
    cell.paint(p, QRectF(row.left() + i * cellWidth, row.top(), cellWidth, row.height()), style);
  }
}

}  // namespace vx::graph
