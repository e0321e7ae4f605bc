// The crash-report policy on the logger's report road: what the shell shows and where it goes,
// around the report the logger sends.

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <stdexcept>
#include <vector>

#include "main/crash_report_policy.h"
#include "platform/fakes/fake_platform_services.h"
#include "support/hook_scope.h"
#include "support/uncaught_errors.h"
#include "utils/manual_clock.h"
#include "utils/spawn.h"
#include "utils/sqlite/database_settings.h"
#include "utils/sqlite/logger.h"

using namespace vx;

namespace {

// The shell's calls and the sender's reports, in one list in the order they happened.
class FakeShell final : public CrashReportShell {
public:
  // The list is shared by reference with the sender, which is what makes the order of shell calls
  // and sends comparable.
  explicit FakeShell(QStringList& calls) : calls(calls) {}
  QStringList& calls;
  bool isLoggedIn = false;
  bool mounted = true;
  // Kept apart from `calls`, so a case can show that a dialog came in place of the other steps.
  QStringList dialogs;
  bool loggedIn() const override { return isLoggedIn; }
  bool navigatorContextMounted() const override { return mounted; }
  void showLoading(const QString& text) override { calls << "loading:" + text; }
  void closeLoading() override { calls << "closeLoading"; }
  void showErrorToast(const QString& text, std::chrono::milliseconds d) override {
    calls << QStringLiteral("toast:%1:").arg(d.count()) + text;
  }
  void goToRoute(const QString& name, const QMap<QString, QString>& query, const QVariantMap& extra) override {
    QString line = "route:" + name;
    // Query values are marked with "?" and extra values with "!", so a test can tell how a value
    // was passed: "?reset=" came in the query, "!error=" in the extra data.
    for (auto it = query.begin(); it != query.end(); ++it) line += "?" + it.key() + "=" + it.value();
    for (auto it = extra.begin(); it != extra.end(); ++it) line += "!" + it.key() + "=" + it.value().toString();
    calls << line;
  }
  void showCrashReportDialog(TimePoint, const QString& level, const QString& message, const QString&) override {
    dialogs << level + ":" + message;
  }
};

class FakeSender final : public RemoteLogSender {
public:
  explicit FakeSender(QStringList& calls) : calls(calls) {}
  QStringList& calls;
  QString failWith;
  QCoro::Task<> sendEntry(LogEntry) override { co_return; }
  QCoro::Task<> sendCrashReport(nlohmann::ordered_json body) override {
    // Written down before the failure is raised, so a refused report still appears in the list.
    calls << "send:" + QString::fromStdString(body["text"].get<std::string>());
    // Thrown inside a coroutine, so the error reaches whoever awaits the send and not the plain
    // call.
    if (!failWith.isEmpty()) throw std::runtime_error(failWith.toStdString());
    co_return;
  }
};

class CrashReportPolicyTest : public ::testing::Test {
protected:
  std::unique_ptr<platform::PlatformServices> registry = platform::fakes::makeFakePlatformServices();
  ManualClock clock{TimePoint(std::chrono::seconds(1772615107)) + std::chrono::milliseconds(250)};
  ManualClock::Scope clockScope{clock};
  // Declared before the shell and the sender, which keep references to it; the policy in turn
  // needs the shell.
  QStringList calls;
  FakeShell shell{calls};
  FakeSender sender{calls};
  CrashReportPolicy policy{shell};
  // Puts the fake services in place for one test and afterwards gives back those that were set
  // before.
  test::HookScope<platform::PlatformServices*> servicesScope{&platform::setServices, registry.get(),
                                                             platform::services()};
  test::CapturedErrors uncaught;

  void SetUp() override {
    setDatabaseKey(QByteArray("crash-report-policy-key"));
    Logger::resetForTesting();
    // The logger is handed pointers to members of this fixture, which is why TearDown resets it
    // while they still exist.
    Logger::setRemoteLogSender(&sender);
    Logger::setShellHooks(&policy);
  }
  void TearDown() override {
    Logger::resetForTesting();
    setDatabaseKey(std::nullopt);
  }
};

}  // namespace

TEST_F(CrashReportPolicyTest, CrashReportRoadFollowsTheLoginAndTheNavigator) {
  // The route carries the current time in milliseconds. The clock is never moved here, so this is
  // 1772615107250 in each case and can be worked out in advance.
  const QString reset =
      QString::number(std::chrono::duration_cast<std::chrono::milliseconds>(clock.now().time_since_epoch()).count());
  const QString toast =
      "toast:10000:Something went wrong during this operation. An error report has been created and our support "
      "team will investigate further. Please try again.";

  struct Case {
    const char* name;
    bool loggedIn, mounted, sendFails;
    QStringList calls;
    QStringList dialogs;
  };
  // Logged in, the screen decides: with one, the report is sent between opening and closing the
  // loading box; without one, nothing is sent and a dialog opens. Logged out, the report is always
  // sent, and the screen decides only whether the error page follows. A failed send changes none
  // of these steps.
  const Case cases[] = {
      {"logged in, on a screen",
       true,
       true,
       false,
       {"loading:Loading...", "send:boom", "closeLoading", toast, "route:patient-search?reset=" + reset},
       {}},
      {"logged in, send fails",
       true,
       true,
       true,
       {"loading:Loading...", "send:boom", "closeLoading", toast, "route:patient-search?reset=" + reset},
       {}},
      {"logged in, no screen", true, false, false, {}, {"CRITICAL:boom"}},
      {"logged out, on a screen", false, true, false, {"send:boom", "route:fatal-error!error=boom"}, {}},
      {"logged out, send fails", false, true, true, {"send:boom", "route:fatal-error!error=boom"}, {}},
      {"logged out, no screen", false, false, true, {"send:boom"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fakes serve all the cases, so what the last case recorded has to go first.
    calls.clear();
    shell.dialogs.clear();
    shell.isLoggedIn = c.loggedIn;
    shell.mounted = c.mounted;
    sender.failWith = c.sendFails ? "refused" : "";
    // The fakes never really wait, so the whole road has been run when this call returns and the
    // list can be compared at once.
    Logger::critical("boom", {.type = LogType::local, .report = true});
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(shell.dialogs, c.dialogs);
  }
  // Three cases have a sender set to fail. An error from a send has to be caught on the road and
  // not end up as an uncaught one.
  EXPECT_TRUE(uncaught.errors.empty());
}
