#include "views/shared/upload/canvas_glyphs.h"

#include <QPainterPath>

#include "utils/constants/colors.h"

namespace vx::views {

void paintCanvasGlyph(QPainter& p, CanvasGlyph glyph, const QRectF& box, const QColor& color) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(box.topLeft());
  p.scale(box.width() / 24.0, box.height() / 24.0);
  QPen pen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  switch (glyph) {
    case CanvasGlyph::upload:  // a tray with an arrow up
      p.drawPolyline(QPolygonF({{4, 15}, {4, 20}, {20, 20}, {20, 15}}));
      p.drawLine(QPointF(12, 16), QPointF(12, 4));
      p.drawPolyline(QPolygonF({{7, 9}, {12, 4}, {17, 9}}));
      break;
    case CanvasGlyph::paperClip: {
      QPainterPath clip;
      clip.moveTo(16, 7);
      clip.lineTo(16, 17);
      clip.arcTo(QRectF(8, 13, 8, 8), 0, -180);
      clip.lineTo(8, 6);
      clip.arcTo(QRectF(8, 2, 6, 6), 180, -180);
      clip.lineTo(14, 16);
      p.drawPath(clip);
      break;
    }
    case CanvasGlyph::remove:
    case CanvasGlyph::cancel:
      p.drawLine(QPointF(6, 6), QPointF(18, 18));
      p.drawLine(QPointF(18, 6), QPointF(6, 18));
      break;
    case CanvasGlyph::apply: p.drawPolyline(QPolygonF({{5, 12}, {10, 17}, {19, 7}})); break;
    case CanvasGlyph::image:
      p.drawRoundedRect(QRectF(3, 4, 18, 16), 2, 2);
      p.drawPolyline(QPolygonF({{3, 17}, {9, 11}, {14, 16}, {17, 13}, {21, 17}}));
      p.drawEllipse(QPointF(16, 8.5), 1.5, 1.5);
      break;
    case CanvasGlyph::camera:
      p.drawRoundedRect(QRectF(3, 7, 18, 13), 2, 2);
      p.drawPolyline(QPolygonF({{8, 7}, {9.5, 4}, {14.5, 4}, {16, 7}}));
      p.drawEllipse(QPointF(12, 13.5), 3.5, 3.5);
      break;
    case CanvasGlyph::crop:
      p.drawPolyline(QPolygonF({{7, 2}, {7, 17}, {22, 17}}));
      p.drawPolyline(QPolygonF({{2, 7}, {17, 7}, {17, 22}}));
      break;
    case CanvasGlyph::trash:
      p.drawLine(QPointF(4, 6), QPointF(20, 6));
      p.drawPolyline(QPolygonF({{9, 6}, {9, 3}, {15, 3}, {15, 6}}));
      p.drawPolyline(QPolygonF({{6, 6}, {7, 21}, {17, 21}, {18, 6}}));
      p.drawLine(QPointF(10, 10), QPointF(10, 17));
      p.drawLine(QPointF(14, 10), QPointF(14, 17));
      break;
    case CanvasGlyph::window:
      p.drawRoundedRect(QRectF(3, 4, 18, 16), 2, 2);
      p.drawLine(QPointF(3, 8), QPointF(21, 8));
      break;
  }
  p.restore();
}

CanvasIconButton::CanvasIconButton(CanvasGlyph glyph, double side, const QString& accessibleName, QWidget* parent,
                                   QColor color, bool whiteBackground)
    : QAbstractButton(parent), glyph_(glyph), side_(side), color_(color), white_(whiteBackground) {
  setAccessibleName(accessibleName);
  setToolTip(accessibleName);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setFixedSize(sizeHint());
}

QSize CanvasIconButton::sizeHint() const {
  const int s = int(side_ + (white_ ? 16 : 4));
  return QSize(s, s);
}

void CanvasIconButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (white_) {
    p.setPen(Qt::NoPen);
    p.setBrush(isDown() ? skeletonColor : whiteColor);
    p.drawRoundedRect(QRectF(rect()), 4, 4);
  }
  const double inset = (width() - side_) / 2;
  paintCanvasGlyph(p, glyph_, QRectF(inset, inset, side_, side_), isEnabled() ? color_ : QColor(Qt::gray));
  if (hasFocus()) {
    p.setPen(QPen(secondaryColor, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
  }
}

}  // namespace vx::views
