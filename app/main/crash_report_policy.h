#pragma once

#include <QMap>
#include <QString>
#include <QVariantMap>
#include <chrono>

#include "utils/clock.h"
#include "utils/sqlite/logger_hooks.h"

namespace vx {

// What the crash-report policy needs of the application shell.
class CrashReportShell {
public:
  virtual ~CrashReportShell() = default;
  virtual bool loggedIn() const = 0;
  // Whether the root navigator has a current, mounted view to show things on.
  virtual bool navigatorContextMounted() const = 0;
  virtual void showLoading(const QString& text) = 0;
  virtual void closeLoading() = 0;
  // An error toast that replaces any toast on screen.
  virtual void showErrorToast(const QString& text, std::chrono::milliseconds duration) = 0;
  virtual void goToRoute(const QString& name, const QMap<QString, QString>& query, const QVariantMap& extra) = 0;
  // Opens the dialog that asks for a comment, sends the report and closes the application.
  virtual void showCrashReportDialog(TimePoint time, const QString& level, const QString& message,
                                     const QString& stack) = 0;
};

// What the user sees around the crash report of a reported log entry:
// - logged in, on a screen: "Loading..." while the report is sent, then an error toast for 10 s and
//   the patient search, reset;
// - logged in, no screen to show it on: the crash-report dialog instead of sending;
// - logged out: the fatal-error screen with the entry's message once the report went.
// A report that failed shows the same; the logger has logged the failure.
class CrashReportPolicy final : public LoggerShellHooks {
public:
  static constexpr std::chrono::milliseconds toastDuration{10'000};

  explicit CrashReportPolicy(CrashReportShell& shell) : shell_(shell) {}

  bool loggedIn() const override;
  bool crashReportStarting(const LogEntry& entry, bool loggedIn) override;
  void crashReportFinished(const LogEntry& entry, bool loggedIn, const QString& failure) override;

private:
  CrashReportShell& shell_;
};

}  // namespace vx
