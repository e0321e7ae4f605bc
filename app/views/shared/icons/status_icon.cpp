#include "views/shared/icons/status_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace vx::views {
namespace {

constexpr double grid = 24.0;

QPainterPath rune(double top, double bottom) {
  // The Bluetooth rune between `top` and `bottom` (in grid units), its arrow tips 5 units right.
  const double h = bottom - top;
  const double q = h / 4;
  QPainterPath p;
  p.moveTo(7, top + q);
  p.lineTo(17, top + 3 * q);
  p.lineTo(12, bottom);
  p.lineTo(12, top);
  p.lineTo(17, top + q);
  p.lineTo(7, top + 3 * q);
  return p;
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
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(box.center().x() - side / 2, box.center().y() - side / 2);
  p.scale(side / grid, side / grid);
  switch (glyph) {
    case StatusGlyph::image: {
      QPainterPath frame;
      frame.addRoundedRect(QRectF(4, 4, 16, 16), 2, 2);
      strokePath(p, frame, color, 2);
      QPainterPath sun;
      sun.addEllipse(QPointF(9, 9), 1.6, 1.6);
      fillPath(p, sun, color);
      QPainterPath hills;
      hills.moveTo(6, 18);
      hills.lineTo(10.5, 12);
      hills.lineTo(13.5, 15.5);
      hills.lineTo(15.5, 13);
      hills.lineTo(18, 18);
      hills.closeSubpath();
      fillPath(p, hills, color);
      break;
    }
    case StatusGlyph::bluetoothDisabled:
      strokePath(p, rune(2.5, 21.5), color, 2);
      strokePath(
          p,
          [] {
            QPainterPath slash;
            slash.moveTo(4, 4);
            slash.lineTo(20, 20);
            return slash;
          }(),
          color, 2);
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
      QPainterPath bar;
      bar.moveTo(12, 7.5);
      bar.lineTo(12, 12.5);
      strokePath(p, bar, color, 2);
      QPainterPath dot;
      dot.addEllipse(QPointF(12, 16.2), 1.2, 1.2);
      fillPath(p, dot, color);
      break;
    }
  }
  p.restore();
}

}  // namespace vx::views
