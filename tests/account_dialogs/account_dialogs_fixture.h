#pragma once

// The account dialogs' fixture: the cloud stand-in with the demo clinic's credentials stored, the
// root view of the application (its start page waits and sends nothing), the logger's crash road
// installed as the application installs it, the bundled fonts, UTC and no animations.

#ifndef QTEST_QPA_MOUSE_HANDLING
#define QTEST_QPA_MOUSE_HANDLING
#endif

#include <QImage>
#include <QTest>
#include <chrono>
#include <memory>

#include "data_layer/custom/cloud_remote_log_sender.h"
#include "main/crash_report_policy.h"
#include "main/shell_crash_reports.h"
#include "main/veltrix_app.h"
#include "standin_fixture.h"
#include "state/provider_container.h"
#include "support/screen_test.h"
#include "support/zone_scope.h"
#include "views/shared/theme/motion.h"

namespace vx::test {

class AccountDialogsTest : public StandinTest {
protected:
  void SetUp() override;
  void TearDown() override;

  platform::fakes::FakeWindowManager& windowManager();
  // The widget of that objectName in the root view; fails the test listing the names present.
  template <class T = QWidget>
  T* find(const QString& name) {
    T* found = app->findChild<T*>(name);
    if (!found) ADD_FAILURE() << "no " << name.toStdString() << " below " << objectNamesBelow(app.get()).toStdString();
    return found;
  }
  // Lets the event loop run on the wall clock for `ms` (the stand-in answers on its own threads),
  // then deletes what was left for deletion.
  void spin(int ms = 20);
  // Moves virtual time and lets what became due run.
  void advance(std::chrono::milliseconds by);
  bool spinUntil(const std::function<bool()>& condition, int ms = 10000);
  // Renders the root view at `size` into the build's screens/account_dialogs/<name>_<w>x<h>.png.
  QImage screenshot(const QString& name, QSize size);

  CloudRemoteLogSender sender;
  ShellCrashReports shell;
  CrashReportPolicy policy{shell};
  ShellCrashContext crashContext;
  state::ProviderContainer container;
  std::unique_ptr<VeltrixApp> app;

private:
  ZoneScope zone_{"UTC"};
  views::motion::Scope motion_{false};
};

}  // namespace vx::test
