#pragma once

// The account dialogs' fixture: the cloud stand-in with the demo clinic's credentials stored, the
// root view of the application (its start page waits and sends nothing), the logger's crash road
// installed as the application installs it, and the screen harness on the stand-in's clock.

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
#include "support/screen_harness.h"

namespace vx::test {

class AccountDialogsTest : public StandinTest {
protected:
  void SetUp() override;
  void TearDown() override;

  platform::fakes::FakeWindowManager& windowManager() { return harness.windowManager(); }
  // The widget of that objectName in the root view; fails the test listing the names present.
  template <class T = QWidget>
  T* find(const QString& name, const std::source_location where = std::source_location::current()) {
    return harness.find<T>(app.get(), name, where);
  }
  // Lets the event loop deliver what is posted and the stand-in answer what it was sent, without
  // moving virtual time.
  void spin() { harness.settle(); }
  // Moves virtual time and lets what became due run.
  void advance(std::chrono::milliseconds by) { harness.advance(by); }
  bool spinUntil(const std::function<bool()>& condition, int ms = 10000);
  // Renders the root view at `size` into the build's screens/account_dialogs/<name>_<w>x<h>.png,
  // once every focusable widget of it is found to have a name.
  QImage screenshot(const QString& name, QSize size);

  ScreenHarness harness{clock};
  CloudRemoteLogSender sender;
  ShellCrashReports shell;
  CrashReportPolicy policy{shell};
  ShellCrashContext crashContext;
  state::ProviderContainer container;
  std::unique_ptr<VeltrixApp> app;
};

}  // namespace vx::test
