#include "views/shared/icons/status_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace vx::views {
namespace {

QPainterPath rune(double top, double bottom) {
  // The Bluetooth rune between `top` and `bottom` (in grid units), its arrow tips 5 units right.
  const double h = bottom - top;
  const double q = h / 4;
  return openPath({{7, top + q}, {17, top + 3 * q}, {12, bottom}, {12, top}, {17, top + q}, {7, top + 3 * q}});
}

void strokePath(QPainter& p, const QPainterPath& path, const QColor& color, double width) {
  p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
}

void fillPath(QPainter& p, const QPainterPath& path, const QColor& color) {
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawPath(path);
}

}  // namespace

void paintStatusGlyph(QPainter& p, StatusGlyph glyph, const QRectF& box, const QColor& color) {
  const double side = std::min(box.width(), box.height());
  if (side <= 0) return;
  const GlyphGrid grid(p, box);
  switch (glyph) {
    case StatusGlyph::image: {
      QPainterPath frame;
      frame.addRoundedRect(QRectF(4, 4, 16, 16), 2, 2);
      strokePath(p, frame, color, 2);
      QPainterPath sun;
      sun.addEllipse(QPointF(9, 9), 1.6, 1.6);
      fillPath(p, sun, color);
      fillPath(p, closedPath({{6, 18}, {10.5, 12}, {13.5, 15.5}, {15.5, 13}, {18, 18}}), color);
      break;
    }
    case StatusGlyph::bluetoothDisabled:
      strokePath(p, rune(2.5, 21.5), color, 2);
      strokePath(p, openPath({{4, 4}, {20, 20}}), color, 2);
      break;
    case StatusGlyph::bluetoothSettings: {
      strokePath(p, rune(1.5, 16.5), color, 2);
      QPainterPath dots;
      for (double x : {7.0, 12.0, 17.0}) dots.addEllipse(QPointF(x, 21.5), 1.3, 1.3);
      fillPath(p, dots, color);
      break;
    }
    case StatusGlyph::errorOutline: {
      QPainterPath ring;
      ring.addEllipse(QPointF(12, 12), 9, 9);
      strokePath(p, ring, color, 2);
      strokePath(p, openPath({{12, 7.5}, {12, 12.5}}), color, 2);
      QPainterPath dot;
      dot.addEllipse(QPointF(12, 16.2), 1.2, 1.2);
      fillPath(p, dot, color);
      break;
    }
  }
}

}  // namespace vx::views
