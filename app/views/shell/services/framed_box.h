#pragma once

#include <QPainter>
#include <QWidget>

#include "views/shell/services/services_theme.h"

namespace vx::views {

// The framed box of the information dialogs (the credits list, the changelog notes): a thin
// light grey border at half opacity with round corners.
class FramedBox : public QWidget {
public:
  static constexpr int radius = 10;
  using QWidget::QWidget;

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(services_theme::infoBoxBorder, 1));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
  }
};

}  // namespace vx::views
