#include "views/shared/icons/kit_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <algorithm>
#include <cmath>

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

void paintKitIcon(QPainter& p, const QRectF& box, KitIcon icon, const QColor& color) {
  const double side = std::min(box.width(), box.height());
  if (side <= 0) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(box.center().x() - side / 2, box.center().y() - side / 2);
  p.scale(side / grid, side / grid);
  switch (icon) {
    case KitIcon::image: {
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
    case KitIcon::bluetoothDisabled:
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
    case KitIcon::bluetoothSettings: {
      strokePath(p, rune(1.5, 16.5), color, 2);
      QPainterPath dots;
      for (double x : {7.0, 12.0, 17.0}) dots.addEllipse(QPointF(x, 21.5), 1.3, 1.3);
      fillPath(p, dots, color);
      break;
    }
    case KitIcon::errorOutline: {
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
    case KitIcon::warning: {
      QPainterPath triangle;
      triangle.moveTo(12, 3.5);
      triangle.lineTo(21.5, 20);
      triangle.lineTo(2.5, 20);
      triangle.closeSubpath();
      QPainterPathStroker rounding;
      rounding.setWidth(2);
      rounding.setJoinStyle(Qt::RoundJoin);
      QPainterPath shape = triangle.united(rounding.createStroke(triangle)).simplified();
      QPainterPath mark;
      mark.addRoundedRect(QRectF(11, 9, 2, 5.5), 1, 1);
      mark.addEllipse(QPointF(12, 17), 1.1, 1.1);
      fillPath(p, shape.subtracted(mark), color);
      break;
    }
  }
  p.restore();
}

IconView::IconView(KitIcon icon, double size, QColor color, QWidget* parent)
    : QWidget(parent), icon_(icon), size_(size), color_(std::move(color)) {
  const int side = int(std::ceil(size));
  setFixedSize(side, side);
}

QSize IconView::sizeHint() const { return QSize(int(std::ceil(size_)), int(std::ceil(size_))); }

void IconView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintKitIcon(p, QRectF(0, 0, size_, size_), icon_, color_);
}

}  // namespace vx::views
