#pragma once

#include <QPointer>

#include "main/veltrix_app.h"

#include "main/crash_report_policy.h"
#include "utils/sqlite/logger_hooks.h"

namespace vx {

// The crash-report road's view of the shell: the logged-in flag, the root navigator, the root
// view's loading overlay, toasts and router. Until the root view exists nothing can be shown.
class ShellCrashReports final : public CrashReportShell {
public:
  void attach(VeltrixApp* app) { app_ = app; }

  bool loggedIn() const override;
  bool navigatorContextMounted() const override;
  void showLoading(const QString& text) override;
  void closeLoading() override;
  void showErrorToast(const QString& text, std::chrono::milliseconds duration) override;
  void goToRoute(const QString& name, const QMap<QString, QString>& query, const QVariantMap& extra) override;
  // The dialog that asks the user for a comment, over the root view. Before the root view exists
  // the report goes out at once, with the crash context as its comment.
  void showCrashReportDialog(TimePoint time, const QString& level, const QString& message,
                             const QString& stack) override;

private:
  QPointer<VeltrixApp> app_;
};

// The crash context and the machine's description for every crash report.
class ShellCrashContext final : public CrashReportHooks {
public:
  QString crashContextText() const override;
  QString machineDescription() const override;
};

}  // namespace vx
