/*
 * Opens the agreement as a route above the current page, for the Help menu and for direct callers
 * alike. The public functions return at once; a spawned coroutine waits until the route is closed.
 */
#include "views/screens/account/help_menu_entries.h"

#include <QPointer>

#include "utils/spawn.h"
#include "views/router/app_router.h"
#include "views/router/route_table.h"
#include "views/screens/account/account_strings.h"

namespace vx::views {
namespace {

QCoro::Task<> openLicense(QPointer<AppRouter> router, bool mustAccept) {
  if (!router) co_return;
  QueryParameters query;
  // The parameter is present only when acceptance is required; plain reading sends an empty query.
  if (mustAccept) query.push_back({QStringLiteral("mustAccept"), QStringLiteral("true")});
  auto shown = router->pushNamed(routes::license, std::move(query));
  co_await std::move(shown);
}

}  // namespace

void showLicenseAppDialog(const ScreenContext& context, bool mustAccept) {
  spawn(openLicense(QPointer<AppRouter>(context.router), mustAccept));
}

WindowsMenuEntries appHelpMenuEntries(const ScreenContext& context) {
  return {WindowsMenuAction{strings::viewLicense, [context] { showLicenseAppDialog(context, false); }}};
}

}  // namespace vx::views
