/*
 * Carries the crash-report decisions out on the running root view and supplies the texts that go
 * with a report. The view is held by a QPointer, which turns null when the view is destroyed, so
 * the calls that go through it check it first; the toast and the mounted test go through the
 * navigator key instead.
 */
#include "main/shell_crash_reports.h"

#include "main/veltrix_app.h"
#include "utils/app_state_globals.h"
#include "utils/device_description.h"
#include "utils/spawn.h"
#include "utils/sqlite/logger.h"
#include "views/router/app_router.h"
#include "views/router/navigator_key.h"
#include "views/screens/crash_report/crash_report_dialog.h"
#include "views/shared/loading/loading_overlay.h"
#include "views/shared/toasts/toasts.h"

namespace vx {

bool ShellCrashReports::loggedIn() const { return vx::loggedIn(); }

bool ShellCrashReports::navigatorContextMounted() const { return views::navigatorKey().mounted(); }

void ShellCrashReports::showLoading(const QString& text) {
  if (app_) app_->loading().show(text);
}

void ShellCrashReports::closeLoading() {
  if (app_) app_->loading().hide();
}

void ShellCrashReports::showErrorToast(const QString& text, std::chrono::milliseconds duration) {
  // The cast drops the fraction: 10'000 ms gives 10, 1'900 ms gives 1.
  const int seconds = int(std::chrono::duration_cast<std::chrono::seconds>(duration).count());
  views::showError(views::navigatorKey().currentContext(), text, seconds, /*dismissPrevious=*/true);
}

void ShellCrashReports::goToRoute(const QString& name, const QMap<QString, QString>& query, const QVariantMap& extra) {
  if (!app_) return;
  views::QueryParameters parameters;
  // A QMap runs in key order, so the parameters come out sorted by key.
  for (auto it = query.begin(); it != query.end(); ++it) parameters.append({it.key(), it.value()});
  app_->router().goNamed(name, parameters, extra);
}

void ShellCrashReports::showCrashReportDialog(TimePoint time, const QString& level, const QString& message,
                                              const QString& stack) {
  if (app_) {
    views::showCrashReportDialog(
        app_->dialogs(), views::CrashReportEntry{.time = time, .level = level, .message = message, .stack = stack});
    return;
  }
  LogEntry entry;
  // The level arrives as its short text, so the loop finds the value whose text is equal; a text
  // that matches none leaves critical in place.
  entry.level = LogLevel::critical;
  for (LogLevel l : {LogLevel::debug, LogLevel::info, LogLevel::warn, LogLevel::error, LogLevel::critical})
    if (toShortString(l) == level) entry.level = l;
  entry.message = message;
  entry.type = LogType::both;
  entry.time = time;
  entry.stack = stack;
  spawn(Logger::sendCrashReport(std::move(entry)));
}

QString ShellCrashContext::crashContextText() const { return appCrashReportData().emailReportText(); }

QString ShellCrashContext::machineDescription() const { return beautyDeviceInfo(); }

}  // namespace vx
