#include "views/shared/loading/load_indicator.h"

#include <QPainter>
#include <algorithm>

#include "utils/constants/colors.h"
#include "views/shared/strings/kit_strings.h"

namespace vx::views {

LoadIndicator::LoadIndicator(std::optional<double> strokeWidth, QWidget* parent)
    : QWidget(parent), stroke_(strokeWidth.value_or(standardStrokeWidth)) {
  setObjectName(QStringLiteral("loadIndicator"));
  setAccessibleName(strings::loadingIndicator);
  spin_.setStartValue(0.0);
  spin_.setEndValue(360.0);
  spin_.setDuration(1000);
  spin_.setLoopCount(-1);
  connect(&spin_, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void LoadIndicator::showEvent(QShowEvent* event) {
  spin_.start();
  QWidget::showEvent(event);
}

void LoadIndicator::hideEvent(QHideEvent* event) {
  spin_.stop();
  QWidget::hideEvent(event);
}

void LoadIndicator::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Given a fixed size, the spinner fills it; given more room than its own size, it keeps that
  // size and stands in the middle.
  const bool fixed = minimumSize() == maximumSize();
  const int room = std::min(width(), height());
  const double side = (fixed ? room : std::min(room, sizeHint().width())) - stroke_;
  if (side <= 0) return;
  const QRectF ring(QPointF((width() - side) / 2, (height() - side) / 2), QSizeF(side, side));
  const double angle = spin_.currentValue().toDouble();
  QColor track = primaryColor;
  track.setAlphaF(0.12);
  p.setPen(QPen(track, stroke_));
  p.drawEllipse(ring);
  p.setPen(QPen(primaryColor, stroke_, Qt::SolidLine, Qt::RoundCap));
  // A quarter-and-a-bit arc that turns once a second.
  p.drawArc(ring, int((90 - angle) * 16), int(-100 * 16));
}

}  // namespace vx::views
