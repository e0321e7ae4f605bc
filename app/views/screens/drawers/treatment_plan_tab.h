#pragma once

// What the treatment plan drawer's tabs share: the plan they show, and the tab's interface.

#include <QWidget>
#include <memory>

#include "data_layer/models/treatment_plan.h"

class QVBoxLayout;

namespace vx::views {

using PlanRecord = std::shared_ptr<const TreatmentPlan>;

// A tab of the drawer: shown with the drawer's plan, and given each new one.
class TreatmentPlanTab : public QWidget {
  Q_OBJECT
public:
  using QWidget::QWidget;
  virtual void setPlan(PlanRecord plan) = 0;

protected:
  // Fills the tab with a vertical scroll area; gives the column of its content, `inset` in from
  // both sides.
  QVBoxLayout* scrollingColumn(int inset);
};

}  // namespace vx::views
