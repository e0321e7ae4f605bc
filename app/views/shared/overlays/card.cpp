/*
 * Paints a single rounded rectangle as look_ describes it, either filled to the edges or inset
 * with an optional outline.
 */
#include "views/shared/overlays/card.h"

#include <QPainter>
#include <QPainterPath>

namespace vx::views {

Card::Card(QWidget* parent, QColor outline) : Card(parent, Look{.outline = outline}) {}

Card::Card(QWidget* parent, Look look) : QWidget(parent), look_(std::move(look)) {}

void Card::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (look_.edgeToEdge) {
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), look_.radius, look_.radius);
    p.fillPath(card, look_.fill);
    return;
  }
  p.setPen(look_.outline.isValid() ? QPen(look_.outline, 1) : QPen(Qt::NoPen));
  p.setBrush(look_.fill);
  // At a width of 100 the outline runs from 0.5 to 99.5, so its one-pixel pen covers exactly the
  // first and last pixel columns.
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), look_.radius, look_.radius);
}

}  // namespace vx::views
