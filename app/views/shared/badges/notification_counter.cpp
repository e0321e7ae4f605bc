/*
 * Paints a count in a filled circle and keeps it at the corner of another widget. The badge is a
 * sibling, not a child, of that widget, so it isn't clipped by it. An event filter on the widget
 * calls follow, which sets size, place, visibility and stacking again.
 */
#include "views/shared/badges/notification_counter.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "views/shared/text/app_text_style.h"
#include "views/shared/theme/scale_of.h"

namespace vx::views {

NotificationCounter::NotificationCounter(int count, double size, QWidget* decorated)
    : QWidget(decorated ? decorated->parentWidget() : nullptr), count_(count), size_(size), decorated_(decorated) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAccessibleName(QString::number(count_));
  if (decorated_) decorated_->installEventFilter(this);
  follow();
}

QFont NotificationCounter::font() const {
  return TextStyle{.fontSize = 10, .fontWeight = 700}.font(theme::designScaleOf(this).textScale());
}

QSize NotificationCounter::sizeHint() const {
  const QFontMetricsF metrics(font());
  // The text plus 6 on both sides, but never below size_: a number 14 wide with size 20 gives 26.
  const double w = std::max(size_, metrics.horizontalAdvance(QString::number(count_)) + 2 * padding);
  const double h = std::max(size_, metrics.height() + 2 * padding);
  return QSize(int(std::ceil(w)), int(std::ceil(h)));
}

double NotificationCounter::diameter() const { return std::min(width(), height()); }

// Resizes first, because the position is reckoned from the badge's own width. For a widget at (10,
// 20), 30 wide, a badge 22 wide goes to x = 10 + 30 + 4 - 22 = 22 and y = 15.
void NotificationCounter::follow() {
  resize(sizeHint());
  if (!decorated_) return;
  const QRect at = decorated_->geometry();
  move(at.x() + at.width() + beyondRight - width(), at.y() - overTop);
  setVisible(decorated_->isVisibleTo(parentWidget()) || !parentWidget());
  raise();
}

// Only watches: the event goes on to the widget in any case. A change in stacking counts too, so
// the badge is raised again.
bool NotificationCounter::eventFilter(QObject* watched, QEvent* event) {
  if (watched == decorated_) {
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Show:
      case QEvent::Hide:
      case QEvent::ZOrderChange: follow(); break;
      default: break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void NotificationCounter::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const double d = diameter();
  const QRectF circle((width() - d) / 2, (height() - d) / 2, d, d);
  p.setPen(Qt::NoPen);
  p.setBrush(badgeColor);
  p.drawEllipse(circle);
  p.setPen(Qt::white);
  p.setFont(font());
  p.drawText(QRectF(rect()), Qt::AlignCenter, QString::number(count_));
}

}  // namespace vx::views
