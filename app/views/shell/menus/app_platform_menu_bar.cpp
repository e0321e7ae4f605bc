/*
 * Keeps a menu bar above the routed pages and fills it from the application's state. rebuild reads
 * the open patient, the section and the editor registry through watcher_, turns them into
 * AppMenuConditions and hands the menus from appWindowsMenus to the bar. It sets shown_ before it
 * calls layoutChildren, which places the child by that flag. The menu actions hold a copy of the
 * context and, where they need the bar, a guarded pointer to it, since they run long after the
 * menus are built.
 */
#include "views/shell/menus/app_platform_menu_bar.h"

#include <QResizeEvent>

#include "platform/platform_services.h"
#include "platform/window_manager.h"
#include "providers/app_links_provider.h"
#include "providers/current_patient_provider.h"
#include "providers/current_section_provider.h"
#include "providers/route_names.h"
#include "utils/app_state_globals.h"
#include "utils/spawn.h"
#include "views/router/app_router.h"
#include "views/shell/dialogs/about_app_dialog.h"
#include "views/shell/menus/help_menu_entries.h"
#include "views/shell/menus/menu_strings.h"
#include "views/shell/menus/navigation_helpers.h"
#include "views/shared/quill_editor/widgets/active_quill_canvas_registry.h"

namespace vx::views {
namespace {

// The QPointer turns null when the bar is destroyed; a bar that is merely hidden, as after logging
// out, counts as not mounted too.
bool mounted(const QPointer<QWidget>& bar) { return bar && bar->isVisible(); }

// Opens the screen that moves the graph to another patient, unless it is the one shown.
void openMoveGraphPatientScreen(const QPointer<QWidget>& bar, const ScreenContext& context) {
  if (!mounted(bar) || !context.router || !context.ui.navigator) return;
  // Keeps a second choice from stacking the same page on itself while it is shown.
  if (context.router->current().location.path == QLatin1String("/move-graph-patient")) return;
  context.ui.navigator->pushNamed(routes::moveGraphPatient);
}

}  // namespace

WindowsMenuEntries quillEditWindowsMenuEntries() {
  return {
      WindowsMenuAction{menu_strings::copy, [] { spawn(ActiveQuillCanvasRegistry::instance().copy()); }},
      WindowsMenuAction{menu_strings::cut, [] { spawn(ActiveQuillCanvasRegistry::instance().cut()); }},
      WindowsMenuAction{menu_strings::paste, [] { spawn(ActiveQuillCanvasRegistry::instance().paste()); }},
      WindowsMenuAction{menu_strings::selectAll, [] { ActiveQuillCanvasRegistry::instance().selectAll(); }},
  };
}

QList<WindowsMenu> appWindowsMenus(const AppMenuConditions& conditions, const ScreenContext& context,
                                   QPointer<QWidget> bar) {
  QList<WindowsMenu> menus;
  menus << WindowsMenu{
      menu_strings::appMenu,
      {
          WindowsMenuAction{menu_strings::aboutApp, [context, bar] { spawn(showAboutAppDialog(context, bar)); }},
          WindowsMenuAction{menu_strings::preferences,
                            [context] {
                              if (context.ui.navigator) context.ui.navigator->pushNamed(routes::preferences);
                            }},
          WindowsMenuAction{menu_strings::viewEmailHistory,
                            [context] {
                              if (context.ui.navigator) context.ui.navigator->pushNamed(routes::emailHistory);
                            }},
          WindowsMenuAction{menu_strings::exit,
                            [context] {
                              // The context's own services come first and the global ones stand in
                              // when it has none; without a window manager the entry does nothing.
                              const platform::PlatformServices* registry =
                                  context.services ? context.services : platform::services();
                              if (registry && registry->windowManager()) registry->windowManager()->destroy();
                            }},
      }};
  if (conditions.showEditMenu()) {
    WindowsMenuEntries edit;
    if (conditions.hasCurrentPatient) {
      edit << WindowsMenuAction{menu_strings::editPatient, [context, bar] {
                                  if (mounted(bar) && context.ui.navigator)
                                    context.ui.navigator->pushNamed(routes::patientForm);
                                }};
      // An empty optional is drawn as a separator, here between editing and deleting.
      edit << std::nullopt;
      edit << WindowsMenuAction{menu_strings::deleteCurrentPatient,
                                [context, bar] { showDeleteCurrentPatientAlert(bar, context); }};
      if (conditions.showMoveGraphMenuItem)
        edit << WindowsMenuAction{menu_strings::moveGraph,
                                  [context, bar] { openMoveGraphPatientScreen(bar, context); }};
    }
    // The separator is added only between two groups: a patient with an editor gets the patient
    // entries, a line and the four clipboard entries, while an editor alone gets the four entries
    // with no line above them.
    if (conditions.hasCurrentPatient && conditions.showQuillClipboardMenu) edit << std::nullopt;
    if (conditions.showQuillClipboardMenu) edit << quillEditWindowsMenuEntries();
    menus << WindowsMenu{menu_strings::editMenu, edit};
  }
  menus << WindowsMenu{menu_strings::helpMenu, appHelpMenuEntries(context)};
  return menus;
}

// The context's container must not be null, as the watcher is bound to it here. watcher_ is
// declared last, so the members its callback uses are set before it and outlive it.
AppPlatformMenuBar::AppPlatformMenuBar(const ScreenContext& context, QWidget* child, QWidget* parent)
    : QWidget(parent),
      context_(context),
      child_(child),
      bar_(new WindowsAppMenuBar(this)),
      watcher_(*context.container, this, [this] { rebuild(); }) {
  setObjectName(QStringLiteral("appPlatformMenuBar"));
  if (child) child->setParent(this);
  bar_->hide();
  // The logged-in flag is not a provider of the container, so the watcher can't see it change and
  // its own signal asks for the rebuild.
  connect(&loggedInListenable(), &LoggedInListenable::changed, this, [this] { watcher_.rebuildNow(); });
  watcher_.rebuildNow();
}

void AppPlatformMenuBar::rebuild() {
  const providers::CurrentPatientRecord patient = watcher_.watch(providers::currentPatientProvider);
  const QString section = watcher_.watch(providers::currentSectionProvider);
  // The links load once a user is logged in (before that the clinic may not be signed in on this
  // machine, and the start sends nothing); the watch keeps them loaded for the Help menu.
  if (loggedIn()) watcher_.watch(providers::appLinksProvider);
  const ActiveQuillCanvasRegistry* registry = watcher_.watch(activeQuillCanvasRegistryProvider);

  shown_ = loggedIn();
  if (shown_) {
    AppMenuConditions conditions;
    conditions.hasCurrentPatient = patient && patient->id.has_value();
    conditions.showQuillClipboardMenu = registry && registry->hasEnabledCanvas();
    // `section` before `::` names the namespace, not the local string, because lookup there skips
    // variables.
    conditions.showMoveGraphMenuItem = conditions.hasCurrentPatient && section == section::graphing;
    bar_->setMenus(appWindowsMenus(conditions, context_, this));
    bar_->show();
  } else {
    // Logging out takes the bar away, and any open panel with it.
    bar_->setMenus({});
    // The panel hangs on the window, not on the bar, so hiding alone would leave it open; the
    // empty list deletes the buttons, and their destructors close it.
    bar_->hide();
  }
  layoutChildren();
}

void AppPlatformMenuBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutChildren();
}

void AppPlatformMenuBar::layoutChildren() {
  const int top = shown_ ? menu_style::barHeight : 0;
  bar_->setGeometry(0, 0, width(), menu_style::barHeight);
  if (child_) child_->setGeometry(0, top, width(), height() - top);
}

}  // namespace vx::views
