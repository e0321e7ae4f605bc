/*
 * Carries a log-out from the service call to the next login page in one coroutine. Overlay, router
 * and page are held by QPointer, because each may be deleted while the coroutine waits.
 * AppSessionLogout feeds a lost session into the same path without a page, and LoggingOut is the
 * page shown in between.
 */
#include "views/screens/account/do_logout.h"

#include <QVBoxLayout>
#include <chrono>

#include "providers/account_actions.h"
#include "state/provider_error.h"
#include "utils/app_state_globals.h"
#include "utils/clock.h"
#include "utils/sqlite/logger.h"
#include "views/router/app_router.h"
#include "views/router/navigator_key.h"
#include "views/router/route_table.h"
#include "views/screens/account/account_strings.h"
#include "views/shared/badges/logo.h"
#include "views/shared/loading/loading_overlay.h"
#include "views/shared/loading/server_error_message.h"
#include "views/shell/window/window_shapes.h"

namespace vx::views {

using namespace std::chrono_literals;

QCoro::Task<> doLogout(ScreenContext context, QPointer<QWidget> view, bool skipServerLogout, bool accountLogout,
                       std::optional<QString> errorMessage, std::optional<QString> infoMessage) {
  // Noted before the first wait: later a null `view` could mean either a deleted page or none
  // given, and only the first is logged.
  const bool viewGiven = !view.isNull();
  QPointer<LoadingOverlay> loading(context.loading);
  // Also guards the context's navigator and toasts, which are used below only while the router
  // still exists.
  QPointer<AppRouter> router(context.router);
  if (loading) loading->show(strings::loggingOut);
  try {
    auto request = providers::logOut(skipServerLogout, accountLogout);
    co_await std::move(request);
  } catch (...) {
    // The keys are gone already; the log-out goes on, and the user learns why the service did
    // not confirm it.
    const QString text = ServerErrorMessage::textOf(std::current_exception());
    Logger::warn(strings::logoutServerFailed + text);
    // Replaces an error the caller passed in, so the service's refusal is what the user sees.
    errorMessage = text;
  }
  if (loading) loading->hide();

  setLoggedIn(false);
  if (router && context.ui.navigator) context.ui.navigator->goNamed(routes::loggingOut);
  co_await vx::delay(500ms);
  configureSmallWindow();

  // A page that exists but is hidden counts as gone, and the navigator's current page is taken
  // instead.
  const QWidget* target = view && view->isVisible() ? view.data() : nullptr;
  if (!target) {
    if (viewGiven) Logger::error(strings::logoutContextLost, {.type = LogType::local});
    target = navigatorKey().currentContext();
  }
  // With no page at all it ends here, logged out but without a toast or a change of page.
  if (!target) co_return;
  if (router && context.ui.toasts) {
    if (errorMessage) context.ui.toasts->showError(*errorMessage, 4);
    else if (infoMessage) context.ui.toasts->showTips(*infoMessage, 3);
  }
  if (router && context.ui.navigator)
    context.ui.navigator->goNamed(accountLogout ? routes::accountLogin : routes::userLogin);
}

bool AppSessionLogout::canLogOut() const { return navigatorKey().mounted(); }

QCoro::Task<> AppSessionLogout::logOut(LogoutRequest request) {
  auto logout = doLogout(context_, nullptr, request.skipServerCall, request.forgetTenant, request.errorMessage);
  co_await std::move(logout);
}

LoggingOut::LoggingOut(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("loggingOut"));
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  auto* column = new QVBoxLayout(this);
  column->addStretch();
  auto* logo = new Logo(logoHeight, this);
  logo->setObjectName(QStringLiteral("loggingOut.logo"));
  column->addWidget(logo, 0, Qt::AlignHCenter);
  column->addStretch();
}

}  // namespace vx::views
