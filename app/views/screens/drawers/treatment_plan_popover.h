#pragma once

// The treatment plan drawer ("popover/treatment-plan"): today's plan of the open patient under the
// visit date, in three tabs, POINTS (the editable plan table), CUSTOM TREATMENTS and DIET; the
// query's "tab" picks the first one shown. A patient without a plan today is offered a new graph.
// Closing from "Patient Records" after a tab changed the plan shows the office-visit page anew.

#include <QPointer>
#include <QWidget>
#include <memory>

#include "data_layer/models/treatment_plan.h"
#include "state/provider_watcher.h"
#include "views/router/route_table.h"
#include "views/screens/drawers/side_drawer.h"
#include "views/screens/drawers/treatment_plan_tab.h"

class QVBoxLayout;

namespace vx::views {

class AppText;
class StateSlot;
class TreatmentPlanTable;

// The POINTS tab: the count, the way to the reference screen, the editable table and BEGIN
// TREATMENT while the plan has points.
class TreatmentPlanPopoverPoints : public TreatmentPlanTab {
  Q_OBJECT
public:
  TreatmentPlanPopoverPoints(ScreenContext context, PlanRecord plan, QPointer<SideDrawer> popoverController,
                             QWidget* parent = nullptr);
  void setPlan(PlanRecord plan) override;
  TreatmentPlanTable* table() const { return table_; }

private:
  void render();

  ScreenContext context_;
  PlanRecord plan_;
  QPointer<SideDrawer> popoverController_;
  AppText* heading_ = nullptr;
  AppText* hint_ = nullptr;
  TreatmentPlanTable* table_ = nullptr;
  QWidget* beginRow_ = nullptr;
};

class TreatmentPlanPopover : public SideDrawer {
  Q_OBJECT
public:
  static constexpr int width = 650;
  static constexpr int topInset = 20;
  static constexpr int headerInset = 20;
  static constexpr int tabLine = 2;
  static constexpr int tabInsetY = 8;
  static constexpr int bodyInset = 10;

  static QRect place(QSize page);

  TreatmentPlanPopover(ScreenContext context, const QueryParameters& query, QWidget* parent = nullptr);

  // Closes the drawer; from "Patient Records" after a change (and not over the begin-treatment
  // screen) the office-visit page takes its place and the refresh flag is lowered.
  void closeDrawer();
  const QString& selectedTab() const { return selected_; }
  void selectTab(const QString& key);
  TreatmentPlanTab* currentTab() const { return tab_; }

private:
  void rebuild();
  QWidget* buildEmpty();
  QWidget* buildTabs();
  void showTab(const PlanRecord& plan);

  state::ProviderWatcher watcher_;
  QString selected_;
  AppText* title_ = nullptr;
  StateSlot* slot_ = nullptr;
  QWidget* tabsView_ = nullptr;
  QList<QWidget*> tabButtons_;
  QVBoxLayout* tabHolder_ = nullptr;
  TreatmentPlanTab* tab_ = nullptr;
  QString shownTab_;
  PlanRecord plan_;
};

}  // namespace vx::views
