#pragma once

// The patients opened last in the clinic (route "recent-patients"), as the service lists them;
// picking one opens its records. The list is fetched anew each time the drawer opens.

#include "data_layer/models/office_visit.h"
#include "state/provider_watcher.h"
#include "views/shared/context/screen_context.h"
#include "views/shell/header/shell_drawer.h"

namespace vx::views {

class RecentPatientsDrawer : public ShellDrawer {
  Q_OBJECT
public:
  static constexpr int panelWidth = 600;
  static constexpr int panelHeight = 460;
  static constexpr int panelRight = 102;

  explicit RecentPatientsDrawer(ScreenContext context, QWidget* parent = nullptr);

  // Picking an entry: nothing without a patient id, else the patient opens.
  void pick(const RecentPatient& entry, QObject* entryView);

private:
  void rebuild();
  QWidget* entryView(const RecentPatient& entry, QWidget* parent);

  ScreenContext context_;
  QWidget* content_ = nullptr;
  state::ProviderWatcher watcher_;
};

}  // namespace vx::views
