#pragma once

// The reports drawer ("popover/reports"): a panel as wide as the page, 60 below its top, with the
// title row "REPORTS - PRINT/EMAIL" and its close icon over the reports workspace. The workspace
// comes from the registered factory, given the drawer's close operation and the route's query;
// without one the body stays empty. Nothing asks before closing: the workspace's state goes with
// the drawer.

#include "views/router/route_table.h"
#include "views/screens/drawers/side_drawer.h"

namespace vx::views {

class ReportsPopover : public SideDrawer {
  Q_OBJECT
public:
  static constexpr int contentInset = 20;
  static constexpr int titleGap = 15;

  static QRect place(QSize page);

  ReportsPopover(ScreenContext context, const QueryParameters& query, QWidget* parent = nullptr);

  // The workspace, or null when none is registered.
  QWidget* workspace() const { return workspace_; }

private:
  QWidget* workspace_ = nullptr;
};

}  // namespace vx::views
