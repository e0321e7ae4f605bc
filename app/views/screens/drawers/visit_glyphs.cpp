/*
 * Draws the drawers' line icons with QPainter and paints the flat button that carries one of them.
 * The shapes are written for a 24 by 24 space that is mapped onto the box the caller gives, so the
 * button here and the header's VisitIcon share one set of drawings. The button keeps just glyph,
 * size and colour; each paint works out the rest from the widget's present state.
 */
#include "views/screens/drawers/visit_glyphs.h"
#include "utils/constants/colors.h"

#include <QPainter>
#include <QPainterPath>

namespace vx::views {

void paintVisitGlyph(QPainter& p, VisitGlyph glyph, const QRectF& box, const QColor& color) {
  // Pairs with the restore at the end, so the caller's painter gets its transform, pen, brush and
  // hints back.
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(box.topLeft());
  // The pen is scaled too: a 12-pixel box halves everything and the 2-unit stroke becomes 1 pixel.
  // A box that is not square stretches the glyph.
  p.scale(box.width() / 24.0, box.height() / 24.0);
  const QPen pen(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  switch (glyph) {
    case VisitGlyph::addCircle:
      p.setPen(pen);
      p.drawEllipse(QPointF(12, 12), 9, 9);
      p.drawLine(QPointF(12, 7.5), QPointF(12, 16.5));
      p.drawLine(QPointF(7.5, 12), QPointF(16.5, 12));
      break;
    case VisitGlyph::flagFilled:
    case VisitGlyph::flagOutlined: {
      p.setPen(pen);
      p.setBrush(glyph == VisitGlyph::flagFilled ? QBrush(color) : Qt::NoBrush);
      p.drawPath(closedPath({{6, 4}, {19, 4}, {15.5, 8.5}, {19, 13}, {6, 13}}));
      p.drawLine(QPointF(6, 4), QPointF(6, 21));
      break;
    }
    case VisitGlyph::pencil: {
      p.setPen(pen);
      p.drawPath(closedPath({{4, 20}, {5, 15.5}, {15.5, 5}, {19, 8.5}, {8.5, 19}}));
      p.drawLine(QPointF(13.5, 7), QPointF(17, 10.5));
      break;
    }
    case VisitGlyph::editNote:
      p.setPen(pen);
      p.drawLine(QPointF(3, 6), QPointF(14, 6));
      p.drawLine(QPointF(3, 10), QPointF(14, 10));
      p.drawLine(QPointF(3, 14), QPointF(9, 14));
      p.drawLine(QPointF(12, 20), QPointF(20, 12));
      p.drawLine(QPointF(12, 20), QPointF(11.5, 17.5));
      break;
    case VisitGlyph::trash:
      p.setPen(pen);
      p.drawLine(QPointF(4, 6.5), QPointF(20, 6.5));
      p.drawLine(QPointF(9.5, 6.5), QPointF(10, 3.5));
      p.drawLine(QPointF(10, 3.5), QPointF(14, 3.5));
      p.drawLine(QPointF(14, 3.5), QPointF(14.5, 6.5));
      p.drawRoundedRect(QRectF(6, 6.5, 12, 14), 1.5, 1.5);
      p.drawLine(QPointF(10, 10), QPointF(10, 17));
      p.drawLine(QPointF(14, 10), QPointF(14, 17));
      break;
  }
  p.restore();
}

VisitIconButton::VisitIconButton(VisitGlyph glyph, double size, QColor color, const QString& name, QWidget* parent)
    : QAbstractButton(parent), glyph_(glyph), size_(size), color_(std::move(color)) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleName(name);
  setToolTip(name);
}

void VisitIconButton::setGlyph(VisitGlyph glyph, QColor color) {
  glyph_ = glyph;
  color_ = std::move(color);
  update();
}

QSize VisitIconButton::sizeHint() const {
  // A size of 20 gives 28, which leaves 4 pixels on each side for the wash; a fraction is cut off
  // first.
  const int side = int(size_) + 8;
  return QSize(side, side);
}

void VisitIconButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Painted before the glyph so that it lies beneath it; keyboard focus gets the same wash as the
  // mouse.
  if (hasFocus() || underMouse()) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(hoverWashColor);
    p.drawEllipse(rect());
  }
  const QRectF box((width() - size_) / 2, (height() - size_) / 2, size_, size_);
  paintVisitGlyph(p, glyph_, box, isEnabled() ? color_ : QColor(Qt::gray));
}

}  // namespace vx::views
