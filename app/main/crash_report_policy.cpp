/*
 * Chooses what the user sees before and after a crash report goes out; it keeps no state, so each
 * step gets the login flag from its caller and asks the shell again whether a view is mounted.
 */
#include "main/crash_report_policy.h"

#include "providers/route_names.h"
#include "utils/sqlite/logger.h"

namespace vx {

bool CrashReportPolicy::loggedIn() const { return shell_.loggedIn(); }

bool CrashReportPolicy::crashReportStarting(const LogEntry& entry, bool loggedIn) {
  if (!loggedIn) return true;
  if (!shell_.navigatorContextMounted()) {
    shell_.showCrashReportDialog(entry.time, toShortString(entry.level), entry.message, entry.stack);
    return false;
  }
  shell_.showLoading(QStringLiteral("Loading..."));
  return true;
}

void CrashReportPolicy::crashReportFinished(const LogEntry& entry, bool loggedIn, const QString&) {
  if (!shell_.navigatorContextMounted()) return;
  if (!loggedIn) {
    shell_.goToRoute(routes::fatalError, {}, {{QStringLiteral("error"), entry.message}});
    return;
  }
  shell_.closeLoading();
  shell_.showErrorToast(QStringLiteral("Something went wrong during this operation. An error report has been "
                                       "created and our support team will investigate further. Please try again."),
                        toastDuration);
  // The time in milliseconds gives reports made at different times different reset values, and the
  // patient search page gets the value as a constructor argument.
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(clock().now().time_since_epoch());
  shell_.goToRoute(routes::patientSearch, {{QStringLiteral("reset"), QString::number(ms.count())}}, {});
}

}  // namespace vx
