// The crash road end to end against the cloud stand-in: a fault reported while nobody is logged
// in posts one crash report and shows the fatal-error screen with its text; a plain start sends
// nothing.

#include <QDir>

#include "data_layer/custom/cloud_remote_log_sender.h"
#include "main/crash_report_policy.h"
#include "main/error_handler.h"
#include "main/shell_crash_reports.h"
#include "main/veltrix_app.h"
#include "standin_fixture.h"
#include "state/provider_container.h"
#include "utils/app_state_globals.h"
#include "utils/connectivity/no_internet_controller.h"
#include "utils/sqlite/database_settings.h"
#include "utils/sqlite/logger.h"
#include "views/router/app_router.h"
#include "views/router/router_view.h"
#include "waiting_splash_work.h"

using namespace vx;

namespace {

class CrashRoadTest : public test::StandinTest {
protected:
  void SetUp() override {
    StandinTest::SetUp();
    standin->seedDemoClinic();
    setLoggedIn(false);
    // The watch is shared by the whole program, so the state an earlier test may have left is
    // overwritten.
    noInternetController().setState(true, false);
    ErrorHandler::resetForTesting();
    setDatabaseKey(QByteArray("crash-road-key"));
    Logger::resetForTesting();
    Logger::setRemoteLogSender(&sender);
    Logger::setShellHooks(&policy);
    Logger::setCrashReportHooks(&context);
    app = std::make_unique<VeltrixApp>(container, services.get(), test::waitingSplashWork);
    // The policy was built on the shell before there was a window, so the shell is given the
    // window here, ahead of any fault.
    shell.attach(app.get());
    app->resize(560, 324);
    app->show();
    awaitQuiet();
  }
  void TearDown() override {
    // The window goes before the clock moves, so the splash work's wait runs out with no window
    // left.
    app.reset();
    clock.advance(test::WaitingSplashWork::wait);
    Logger::resetForTesting();
    setDatabaseKey(std::nullopt);
    StandinTest::TearDown();
  }
  std::vector<standin::CapturedRequest> crashReports() const {
    std::vector<standin::CapturedRequest> out;
    // Other requests may be recorded too, so the reports are picked out by their path.
    for (const auto& r : standin->requests())
      if (r.path == "/crash-report") out.push_back(r);
    return out;
  }

  CloudRemoteLogSender sender;
  ShellCrashReports shell;
  CrashReportPolicy policy{shell};
  ShellCrashContext context;
  state::ProviderContainer container;
  // Declared after the container it is built on, and so destroyed before it.
  std::unique_ptr<VeltrixApp> app;
};

TEST_F(CrashRoadTest, APlainStartSendsNothing) {
  EXPECT_EQ(standin->requestCount(), 0u);
  EXPECT_EQ(app->router().current().route->name, "splash");
}

TEST_F(CrashRoadTest, AFaultWhileLoggedOutPostsACrashReportAndShowsTheFatalErrorScreen) {
  // Hands the fault straight to the handler, with a stack of known text that can be found again in
  // the report.
  ErrorHandler::onError(std::make_exception_ptr(std::runtime_error("the chart could not be drawn")),
                        "frame 1\nframe 2");
  ASSERT_TRUE(test::spinUntil([&] { return !crashReports().empty(); }, 10000));
  // Waited for separately, since the report's arrival does not mean that the screen has changed
  // yet.
  ASSERT_TRUE(test::spinUntil([&] { return app->router().current().route->name == "fatal-error"; }, 10000));
  const auto reports = crashReports();
  // Must hold before the first report is read below.
  ASSERT_EQ(reports.size(), 1u);
  const standin::Json body = reports[0].jsonBody();
  std::vector<std::string> keys;
  for (auto it = body.begin(); it != body.end(); ++it) keys.push_back(it.key());
  // Compares the order of the keys as well as their names.
  EXPECT_EQ(keys,
            (std::vector<std::string>{"table", "date", "level", "text", "stack", "user_comment", "machine_info"}));
  // The handler puts its own words before the exception's text. The report and the fatal-error
  // screen must both show this same string.
  const std::string text = "EventDispatcher onError error: the chart could not be drawn";
  EXPECT_EQ(body["text"], text);
  EXPECT_EQ(body["level"], "CRITICAL");
  EXPECT_EQ(body["stack"], "frame 1\nframe 2");
  EXPECT_NE(body["user_comment"].get<std::string>().find("Current Section: Select Patient"), std::string::npos);
  EXPECT_NE(body["machine_info"].get<std::string>().find("Operating System: linux"), std::string::npos);
  EXPECT_EQ(app->router().current().arguments.value("error").toString().toStdString(), text);
  EXPECT_EQ(standin->store().all("api/v1", "crash-reports").size(), 1u);
}

}  // namespace
