/*
 * Gives the visit drawer's tabs their shared dealings with the drawer: the unsaved-changes flag,
 * the active save, closing, and the Cancel and Save buttons. The calls go through guarded pointers
 * in the tab's context, so once the protocol object is gone they do nothing and hasChanges()
 * answers false. After a successful save a tab ends in leaveAfterSave(); after a failed one
 * reportFailure() leaves the drawer open.
 */
#include "views/screens/drawers/visit_tab.h"

#include "providers/current_section_provider.h"
#include "providers/office_visit_needs_refresh_provider.h"
#include "providers/route_names.h"
#include "state/provider_container.h"
#include "utils/app_state_globals.h"
#include "utils/spawn.h"
#include "views/shared/alerts/alerts.h"
#include "views/shared/buttons/app_button.h"
#include "views/screens/drawers/side_drawer.h"
#include "views/screens/drawers/visit_strings.h"
#include "views/shared/toasts/toasts.h"

namespace vx::views {
namespace {

// Takes the callable by value so that it lives in the coroutine's frame until the save has
// finished, even if the alert and its callbacks are destroyed meanwhile.
QCoro::Task<> runSave(UnsavedChangesProtocol::Save save) {
  auto saving = save();
  co_await std::move(saving);
}

}  // namespace

VisitTab::VisitTab(VisitTabContext context, QWidget* parent) : QWidget(parent), tab_(std::move(context)) {}

std::optional<QString> VisitTab::queryValue(const QString& key) const { return views::queryValue(tab_.query, key); }

bool VisitTab::hasChanges() const { return tab_.protocol && tab_.protocol->hasChanges(); }

void VisitTab::markChanged() {
  // Tests the flag first, so typing on after the first edit does not set it again.
  if (tab_.protocol && !tab_.protocol->hasChanges()) tab_.protocol->setHasChanges(true);
}

void VisitTab::setHasChanges(bool changes) {
  if (tab_.protocol) tab_.protocol->setHasChanges(changes);
}

void VisitTab::registerSave(UnsavedChangesProtocol::Save save) {
  if (tab_.protocol) tab_.protocol->setActiveTabSave(std::move(save));
}

void VisitTab::closeDrawer() {
  if (tab_.protocol) tab_.protocol->close();
}

void VisitTab::leaveAfterSave(const QString& toast) {
  if (context().ui.toasts) context().ui.toasts->showTips(toast, toastSeconds);
  state::ProviderContainer* container = tab_.screen.container;
  if (container && container->read(providers::currentSectionProvider) == section::patientRecords) {
    // The refresh is raised before the route is replaced, and closeDrawer() below still runs in
    // either case.
    providers::raiseOfficeVisitRefresh(*container);
    if (tab_.drawer) tab_.drawer->closeReplacedBy(routes::officeVisit);
  }
  // The drawer's route is replaced already, or is popped now.
  closeDrawer();
}

void VisitTab::reportFailure(std::exception_ptr error) { reportUncaught(std::move(error)); }

void VisitTab::cancelAsking(UnsavedChangesProtocol::Save save) {
  if (!hasChanges()) {
    closeDrawer();
    return;
  }
  // The tab may be gone when the alert is answered. The save runs without this guard, so the
  // callable must keep watch over what it uses itself.
  QPointer<VisitTab> self(this);
  showUnsavedChangesAlert(
      this,
      [self] {
        if (self) self->closeDrawer();
      },
      [save = std::move(save)] { spawn(runSave(save)); });
}

AppButton* VisitTab::addCancelAndSave(QBoxLayout* column, QWidget* parent, std::function<void()> onCancel,
                                      std::function<void()> onSave) {
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* cancel =
      new AppButton(ButtonType::secondary, {.text = visit_strings::cancel, .onPressed = std::move(onCancel)}, parent);
  // The name is built now, so the tab must have its object name before this call.
  cancel->setObjectName(objectName() + QStringLiteral(".cancel"));
  buttons->addWidget(cancel);
  buttons->addSpacing(gap);
  auto* save =
      new AppButton(ButtonType::primary, {.text = visit_strings::save, .onPressed = std::move(onSave)}, parent);
  save->setObjectName(objectName() + QStringLiteral(".save"));
  buttons->addWidget(save);
  column->addLayout(buttons);
  return save;
}

}  // namespace vx::views
