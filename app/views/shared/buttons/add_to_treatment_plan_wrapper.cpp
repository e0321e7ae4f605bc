/*
 * Makes one button out of a child widget that fills it. The wrapper takes the mouse and keyboard
 * input, and its clicked signal passes key_ to onTap_, if one is set.
 */
#include "views/shared/buttons/add_to_treatment_plan_wrapper.h"

#include <QVBoxLayout>

#include "views/shared/accessibility/kit_accessible.h"

namespace vx::views {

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

// QAbstractButton leaves this pure virtual, so it has to exist; the child paints itself.
void AddToTreatmentPlanWrapper::paintEvent(QPaintEvent*) {}

}  // namespace vx::views
