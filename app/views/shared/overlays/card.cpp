#include "views/shared/overlays/card.h"

#include <QPainter>

#include "views/shared/theme/theme.h"

namespace vx::views {

Card::Card(QWidget* parent, QColor outline) : QWidget(parent), outline_(outline) {}

void Card::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(outline_.isValid() ? QPen(outline_, 1) : QPen(Qt::NoPen));
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), theme::cardRadius, theme::cardRadius);
}

}  // namespace vx::views
