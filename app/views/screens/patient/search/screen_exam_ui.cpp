/*
 * Forwards navigation to the router and messages to the toast functions. Without a router,
 * navigation does nothing, pop() returns false and queryParameter() returns no value; without a
 * view, tips and errors are dropped silently.
 */
#include "views/screens/patient/search/screen_exam_ui.h"

#include "utils/spawn.h"
#include "views/router/app_router.h"
#include "views/shared/toasts/toasts.h"

namespace vx::views {
namespace {

// Awaits the push and discards its result, so pushNamed can return at once. The task is taken by
// value, which keeps it alive in the coroutine until the push completes.
QCoro::Task<> pushAndForget(QCoro::Task<QVariant> push) { co_await push; }

}  // namespace

void ScreenExamUi::goNamed(const QString& name, const providers::RouteQuery& query) {
  if (context_.router) context_.router->goNamed(name, query);
}

void ScreenExamUi::pushNamed(const QString& name, const providers::RouteQuery& query) {
  if (context_.router) spawn(pushAndForget(context_.router->pushNamed(name, query)));
}

bool ScreenExamUi::pop() { return context_.router && context_.router->pop(); }

std::optional<QString> ScreenExamUi::queryParameter(const QString& key) const {
  if (!context_.router) return std::nullopt;
  return context_.router->queryParameter(key);
}

void ScreenExamUi::showTips(const QString& message, int seconds) {
  if (view_) views::showTips(view_, message, QStringLiteral("success"), seconds);
}

void ScreenExamUi::showError(const QString& message, int seconds) {
  if (view_) views::showError(view_, message, seconds);
}

void ScreenExamUi::hideCurrent() { hideError(); }

}  // namespace vx::views
