/*
 * Builds the account screens' icon buttons and paints them by hand: two glyphs come from the
 * shared icon kit, the back arrow is drawn here, and a focus ring goes over either.
 */
#include "views/screens/account/account_widgets.h"

#include <QPainter>
#include <QPainterPath>

#include "utils/constants/colors.h"
#include "views/shared/icons/kit_icon.h"

namespace vx::views {

AccountIconButton::AccountIconButton(Glyph glyph, const QString& accessibleName, QWidget* parent)
    : QAbstractButton(parent), glyph_(glyph) {
  setAccessibleName(accessibleName);
  setToolTip(accessibleName);
  setCursor(Qt::PointingHandCursor);
  // Reached by the Tab key only, so a click does not take the focus from the field being typed in.
  setFocusPolicy(Qt::TabFocus);
  setFixedSize(iconSize, iconSize);
}

void AccountIconButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
  switch (glyph_) {
    case Glyph::close: paintGlyph(p, KitGlyph::clear, box, textColor); break;
    case Glyph::info: paintGlyph(p, KitGlyph::info, box, textColor); break;
    case Glyph::back: {
      // An arrow pointing left.
      QPen pen(textColor, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
      p.setPen(pen);
      // In the 24 pixel button the box runs from 2 to 22: the tip lies at (6, 12), the shaft ends
      // at x 19, and the head starts and ends at x 12, y 6 and 18.
      const QPointF mid(box.left() + box.width() * 0.2, box.center().y());
      p.drawLine(mid, QPointF(box.right() - box.width() * 0.15, mid.y()));
      QPainterPath head;
      head.moveTo(mid.x() + box.width() * 0.3, mid.y() - box.height() * 0.3);
      head.lineTo(mid);
      head.lineTo(mid.x() + box.width() * 0.3, mid.y() + box.height() * 0.3);
      p.drawPath(head);
      break;
    }
  }
  if (hasFocus()) {
    p.setPen(QPen(primaryColor, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
  }
}

}  // namespace vx::views
