#include "views/screens/account/help_menu_entries.h"

#include <QPointer>

#include "utils/app_state_globals.h"
#include "utils/spawn.h"
#include "views/router/navigator_key.h"
#include "views/services/desktop_updater.h"
#include "views/services/remote_support.h"
#include "views/shared/about_app_dialog.h"
#include "views/shared/changelog_app_dialog.h"
#include "views/router/app_router.h"
#include "views/router/route_table.h"
#include "views/screens/account/account_strings.h"

namespace vx::views {
namespace {

QCoro::Task<> openLicense(QPointer<AppRouter> router, bool mustAccept) {
  if (!router) co_return;
  QueryParameters query;
  if (mustAccept) query.push_back({QStringLiteral("mustAccept"), QStringLiteral("true")});
  auto shown = router->pushNamed(routes::license, std::move(query));
  co_await std::move(shown);
}

}  // namespace

void showLicenseAppDialog(const ScreenContext& context, bool mustAccept) {
  spawn(openLicense(QPointer<AppRouter>(context.router), mustAccept));
}

WindowsMenuEntries appHelpMenuEntries(const ScreenContext& context) {
  // The entries act on the page on screen when they are chosen.
  auto page = [] { return QPointer<QWidget>(navigatorKey().currentContext()); };
  WindowsMenuEntries entries{
      WindowsMenuAction{strings::remoteConnection,
                        [context, page] { spawn(openRemoteConnection(page(), context.container)); }},
      std::nullopt,
      WindowsMenuAction{strings::aboutApp, [context, page] { spawn(showAboutAppDialog(context, page())); }},
      WindowsMenuAction{strings::viewLicense, [context] { showLicenseAppDialog(context, false); }},
      WindowsMenuAction{strings::viewChangelog, [context, page] { spawn(showChangelogAppDialog(context, page())); }},
  };
  if (loggedIn()) {
    entries << std::nullopt;
    entries << WindowsMenuAction{strings::checkForUpdates,
                                 [context, page] { spawn(checkForUpdates(context.container, page(), true, true)); }};
  }
  return entries;
}

}  // namespace vx::views
