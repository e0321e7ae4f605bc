/*
 * Builds the Inter font for a size in painter units, and measures and draws single lines with it,
 * so that widths worked out for layout match what is painted on the same device.
 */
#include "views/screens/patient/graph/painting/round_graph_text.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

namespace vx {

QFont roundGraphFont(const QPaintDevice* device, double size, int weight) {
  QFont f(QStringLiteral("Inter"));
  const double dpi = device ? device->logicalDpiY() : 96;
  // Qt scales points by dpi / 72, so this cancels it: 16 units at 96 dpi give 12 points. The floor
  // keeps the size above zero, which Qt requires.
  f.setPointSizeF(std::max(size, 0.1) * 72.0 / dpi);
  f.setWeight(static_cast<QFont::Weight>(weight));
  f.setKerning(true);
  return f;
}

double roundGraphTextWidth(const QPaintDevice* device, const QString& text, double size, int weight) {
  return QFontMetricsF(roundGraphFont(device, size, weight), const_cast<QPaintDevice*>(device))
      .horizontalAdvance(text);
}

void drawCenteredLine(QPainter& p, const QString& text, QPointF centre, const QFont& font, const QColor& color) {
  const QFontMetricsF m(font, p.device());
  const double w = m.horizontalAdvance(text);
  p.save();
  p.setFont(font);
  p.setPen(color);
  // drawText() takes the baseline, hence the ascent below the line's top.
  p.drawText(QPointF(centre.x() - w / 2, centre.y() - m.height() / 2 + m.ascent()), text);
  p.restore();
}

}  // namespace vx
