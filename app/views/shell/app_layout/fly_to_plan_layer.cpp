/*
 * Moves a picture of a widget to the treatment plan tab. run() takes the picture, fixes the start
 * and end points and starts two clock animations one after the other; their value changes trigger
 * repaints, and copyRect() turns the values into a place. flying_ marks the time in between, when
 * there is something to paint.
 */
#include "views/shell/app_layout/fly_to_plan_layer.h"

#include <QPainter>
#include <cmath>

#include "utils/clock.h"
#include "utils/app_state_globals.h"
#include "views/shared/animation/clock_animation.h"
#include "views/shared/animation/easing.h"

namespace vx::views {
namespace {

double easeInOut(double t) { return cubicBezier(0.42, 0, 0.58, 1, t); }

// Several widgets may bear the same name, so the first visible one is taken.
QWidget* shownInWindow(QWidget* window, const QString& name) {
  if (!window || name.isEmpty()) return nullptr;
  for (QWidget* w : window->findChildren<QWidget*>(name))
    if (w->isVisible()) return w;
  return nullptr;
}

}  // namespace

FlyToPlanLayer::FlyToPlanLayer(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("flyToPlanLayer"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  jump_ = new ClockAnimation(jumpDuration, 0.0, this);
  flight_ = new ClockAnimation(flightDuration, 0.0, this);
  for (ClockAnimation* a : {jump_, flight_})
    connect(a, &ClockAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

// Halfway through the jump the sine is 1 and the copy is 40 above its start; at the end it is back
// at 0, so the flight begins without a leap.
QRect FlyToPlanLayer::copyRect() const {
  // The jump rises and comes back down; the flight then goes straight to the tab.
  const double rise = std::sin(M_PI * easeInOut(jump_->value())) * jumpHeight;
  const double along = easeIn(flight_->value());
  const QPointF centre = from_ + (to_ - from_) * along - QPointF(0, flight_->value() > 0 ? 0 : rise);
  return QRect(int(std::lround(centre.x() - copySize / 2.0)), int(std::lround(centre.y() - copySize / 2.0)), copySize,
               copySize);
}

QCoro::Task<> FlyToPlanLayer::run(QPointer<FlyToPlanLayer> self, QString itemKey) {
  // A call during a flight ends at once, leaving the running one undisturbed.
  if (!self || self->flying_) co_return;
  QWidget* source = shownInWindow(self->window(), itemKey);
  QWidget* target = shownInWindow(self->window(), AppConstant::treatmentPlanButtonKey);
  if (!source || !target) co_return;
  self->copy_ = source->grab();
  // Both centres go through global coordinates into the layer's own, as the widgets may have
  // different parents.
  self->from_ = QPointF(self->mapFromGlobal(source->mapToGlobal(source->rect().center())));
  self->to_ = QPointF(self->mapFromGlobal(target->mapToGlobal(target->rect().center())));
  self->flying_ = true;
  self->jump_->setValue(0);
  self->flight_->setValue(0);
  self->raise();
  self->jump_->forward();
  co_await delay(jumpDuration);
  // The layer may be destroyed during either wait.
  if (!self) co_return;
  self->flight_->forward();
  co_await delay(flightDuration);
  if (!self) co_return;
  self->flying_ = false;
  self->update();
}

void FlyToPlanLayer::paintEvent(QPaintEvent*) {
  if (!flying_ || copy_.isNull()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.setOpacity(copyOpacity);
  p.drawPixmap(copyRect(), copy_);
}

}  // namespace vx::views
