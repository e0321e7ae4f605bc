#pragma once

// The column of tabs at the right edge of a patient page, 75 below the page area's top: "Notes",
// "Add Record", "Treatment Plan" and "Reports", each opening its drawer over the page. Nothing
// shows while the graphing workspace is zoomed, during a new exam and on the reference screen.

#include <QWidget>

#include "state/provider_watcher.h"
#include "views/router/route_table.h"
#include "views/shared/context/screen_context.h"

namespace vx::views {

class SideButton;
class TreatmentPlanButton;

// The parameters the reports drawer opens with: in the graphing section with a loaded exam, its
// local creation day ("selected-date", 2024-03-05) and its id ("selected-exam"); none otherwise.
QueryParameters reportsQuery(state::ProviderContainer& container);

// Opens a visit drawer for today: the visit date becomes today's local date, then `route` is
// pushed.
void openDrawerForToday(const ScreenContext& context, const QString& route, const QueryParameters& query = {});

class RightSideTabs : public QWidget {
  Q_OBJECT
public:
  static constexpr int topOffset = 75;
  // How far a page's content beside the tabs keeps clear of its right edge, beyond its own margin:
  // the tabs (about 30 wide) stand over the page.
  static constexpr int pageClearance = 24;

  RightSideTabs(ScreenContext context, QWidget* parent = nullptr);

  // Follows the application window's height (the tabs' sizes depend on it) and stands at the
  // parent's right edge, topOffset below `pageTop`.
  void place(int pageTop);
  QList<SideButton*> buttons() const;
  TreatmentPlanButton* treatmentPlanButton() const { return treatmentPlan_; }

protected:
  bool event(QEvent* event) override;

private:
  void rebuild();
  void openForToday(const QString& route);

  ScreenContext context_;
  state::ProviderWatcher watcher_;
  SideButton* notes_ = nullptr;
  SideButton* addRecord_ = nullptr;
  TreatmentPlanButton* treatmentPlan_ = nullptr;
  SideButton* reports_ = nullptr;
  int pageTop_ = 0;
};

}  // namespace vx::views
