/*
 * Plays the fly-to-plan animation for an item, and wraps a widget so that a click on it reports
 * the place such a flight starts from. The coroutine awaits the flight, then looks up the tab
 * button and awaits its bounce. The wrapper itself starts no flight: it hands its key to the
 * callback.
 */
#include "views/screens/patient/treatment_plan/add_to_treatment_plan_wrapper.h"

#include <QVBoxLayout>

#include "providers/run_add_to_cart_animation_provider.h"
#include "state/provider_container.h"
#include "utils/app_state_globals.h"
#include "views/shared/accessibility/kit_accessible.h"
#include "views/shell/app_layout/side_button.h"

namespace vx::views {

QCoro::Task<> flyToTreatmentPlan(state::ProviderContainer* container, QString itemKey, QPointer<QWidget> from) {
  const providers::AddToCartAnimationHandle run = container->read(providers::runAddToCartAnimationProvider);
  if (!run || !*run) co_return;
  auto flight = (*run)(itemKey);
  co_await std::move(flight);
  // The screen can close during the flight, so the widget is tested again before its window is
  // searched.
  if (!from) co_return;
  QPointer<TreatmentPlanButton> target;
  // Several buttons may carry this name; the last visible one found is the target.
  for (auto* tab : from->window()->findChildren<TreatmentPlanButton*>(AppConstant::treatmentPlanButtonKey))
    if (tab->isVisible()) target = tab;
  if (!target) co_return;
  auto bounce = TreatmentPlanButton::bounce(target);
  co_await std::move(bounce);
}

AddToTreatmentPlanWrapper::AddToTreatmentPlanWrapper(QString key, OnTap onTap, QWidget* child,
                                                     const QString& accessibleName, QWidget* parent)
    : QAbstractButton(parent), key_(std::move(key)), onTap_(std::move(onTap)), child_(child) {
  installKitAccessibility();
  setObjectName(key_);
  setAccessibleName(accessibleName);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(child_);
  // The clicks reach the wrapper: the child is what it looks like.
  child_->setAttribute(Qt::WA_TransparentForMouseEvents);
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (onTap_) onTap_(key_);
  });
}

// QAbstractButton leaves paintEvent pure virtual; the child draws all there is to see.
void AddToTreatmentPlanWrapper::paintEvent(QPaintEvent*) {}

}  // namespace vx::views
