/*
 * Builds the Help menu as a list of closures and opens the agreement page. Of the application's
 * state only the logged-in flag is read while the list is built: the page comes from navigatorKey
 * at the moment an entry is chosen, so a list built on one page still acts on the one shown later.
 * The context is copied into each closure, because the caller's may be gone by then.
 */
#include "views/shell/menus/help_menu_entries.h"

#include <QPointer>

#include "utils/app_state_globals.h"
#include "utils/spawn.h"
#include "views/router/navigator_key.h"
#include "views/shell/services/desktop_updater.h"
#include "views/shell/services/remote_support.h"
#include "views/shell/dialogs/about_app_dialog.h"
#include "views/shell/dialogs/changelog_app_dialog.h"
#include "views/router/app_router.h"
#include "views/router/route_table.h"
#include "views/shell/menus/menu_strings.h"
#include "views/shell/menus/navigation_helpers.h"

namespace vx::views {

void showLicenseAppDialog(const ScreenContext& context, bool mustAccept) {
  if (!context.ui.navigator) return;
  providers::RouteQuery query;
  // Without `mustAccept` no query is sent at all, rather than a value of "false".
  if (mustAccept) query.push_back({QStringLiteral("mustAccept"), QStringLiteral("true")});
  context.ui.navigator->pushNamed(routes::license, query);
}

WindowsMenuEntries appHelpMenuEntries(const ScreenContext& context) {
  // The entries act on the page on screen when they are chosen.
  auto page = [] { return QPointer<QWidget>(navigatorKey().currentContext()); };
  WindowsMenuEntries entries{
      WindowsMenuAction{menu_strings::remoteConnection,
                        [context, page] { spawn(openRemoteConnection(page(), context.container)); }},
      std::nullopt,
      WindowsMenuAction{menu_strings::aboutApp, [context, page] { spawn(showAboutAppDialog(context, page())); }},
      WindowsMenuAction{menu_strings::viewLicense, [context] { showLicenseAppDialog(context, false); }},
      WindowsMenuAction{menu_strings::viewChangelog,
                        [context, page] { spawn(showChangelogAppDialog(context, page())); }},
      std::nullopt,
      WindowsMenuAction{menu_strings::userResources, [context] { spawn(openVeltrixUserResources(context)); }},
      WindowsMenuAction{menu_strings::support, [context] { spawn(openSupportPage(context)); }},
  };
  // Read once, at building time, so the menu has to be built again after a login or logout, as
  // AppPlatformMenuBar::rebuild does.
  if (loggedIn()) {
    entries << std::nullopt;
    entries << WindowsMenuAction{menu_strings::checkForUpdates,
                                 [context, page] { spawn(checkForUpdates(context.container, page(), true, true)); }};
  }
  return entries;
}

}  // namespace vx::views
