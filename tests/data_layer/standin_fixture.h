#pragma once

// Test fixture: fake platform services with a clinic's credentials stored, the cloud stand-in on
// a free loopback port as the service, virtual time, and recorders for the hooks the server
// layer calls.

#include <gtest/gtest.h>

#include <QStringList>
#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "cloud_standin.h"
#include "data_layer/drivers/http_transport.h"
#include "platform/fakes/fake_platform_services.h"
#include "support/env_scope.h"
#include "support/event_loop.h"
#include "support/hook_scope.h"
#include "support/run_task.h"
#include "utils/app_globals.h"
#include "utils/manual_clock.h"

namespace vx::test {

class RecordingDiagnostics final : public data::TransportDiagnostics {
public:
  QStringList events;
  QStringList failures;  // "attempt n: error (retry|final)"
  QStringList offline;  // the reasons of recordOffline
  std::vector<milliseconds> online;  // the outages of recordOnline
  int serverReached = 0;
  void addEvent(const QString& text) override { events << text; }
  void recordFailure(const QString&, const QUrl&, const std::exception& error, milliseconds, int attempt,
                     bool willRetry) override {
    failures << QStringLiteral("attempt %1: %2 (%3)").arg(attempt).arg(error.what(), willRetry ? "retry" : "final");
  }
  void recordOffline(const QString& reason) override { offline << reason; }
  void recordOnline(milliseconds outage) override { online.push_back(outage); }
  void onServerReached() override { ++serverReached; }
  void setSetupDescription(std::function<QString()>) override {}
};

class RecordingOffline final : public OfflineReporter {
public:
  int reports = 0;
  void updateInternet() override { ++reports; }
};

class FakeLogout final : public SessionLogout {
public:
  bool mounted = true;
  std::vector<LogoutRequest> calls;
  bool canLogOut() const override { return mounted; }
  QCoro::Task<> logOut(LogoutRequest request) override {
    calls.push_back(std::move(request));
    co_return;
  }
};

// The headers of the JSON:API request style, with the credentials StandinTest stores.
inline constexpr std::pair<const char*, const char*> kJsonApiHeaders[] = {
    {"Content-Type", "application/vnd.api+json"},
    {"Accept", "application/vnd.api+json"},
    {"X-Veltrix-Token", "standin-application-token"},
    {"X-Tenant", "demo-clinic"},
    {"X-Tenant-Token", "tenant-token-1"},
    {"Authorization", "Bearer user-token-1"}};

class StandinTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // The requests the stand-in saw with this method (and path, when given), in order.
  std::vector<standin::CapturedRequest> sent(const std::string& method, const std::string& path = {}) const {
    std::vector<standin::CapturedRequest> out;
    for (auto& r : standin->requests())
      if (r.method == method && (path.empty() || r.path == path)) out.push_back(r);
    return out;
  }

  // Runs the task on the event loop until it ends (10 s watchdog) and returns its value or
  // rethrows its error.
  template <class T>
  T run(QCoro::Task<T> task, const std::source_location where = std::source_location::current()) {
    return runTask(std::move(task), wallClock(), where);
  }

  // Starts the task and returns at once; `done` in the state says whether it ended.
  template <class T>
  std::shared_ptr<TaskState<T>> start(QCoro::Task<T> task) {
    return startTask(std::move(task));
  }
  template <class T>
  void waitFor(const std::shared_ptr<TaskState<T>>& r,
               const std::source_location where = std::source_location::current()) {
    waitForTask(r, wallClock(), where);
  }
  // Runs a task expected to fail and returns its error.
  template <class T>
  std::exception_ptr failure(QCoro::Task<T> task, const std::source_location where = std::source_location::current()) {
    const auto call = settleTask(std::move(task), wallClock(), where);
    if (call.done && !call.error)
      ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << "the call succeeded";
    return call.error;
  }
  bool spinUntilRequests(std::size_t n) {
    return vx::test::spinUntil([&] { return standin->requestCount() >= n; }, 10000);
  }
  // Whether nothing the client sent is on its way: every exchange has ended, waits out a retry
  // gap (on virtual time) or waits on a reply the stand-in holds.
  bool networkQuiet() const;
  // Delivers what is posted and waits on the event loop until the network is quiet (at most
  // 10 s, then the test fails at the caller); virtual time stays. A wait for an event, never for
  // a span of time: what a check says does not happen has had every chance to.
  void awaitQuiet(const std::source_location where = std::source_location::current());

  platform::fakes::FakeKeyValueStore& store();
  void storeCredentials();

  std::unique_ptr<platform::PlatformServices> services;
  // What SetUp makes the stand-in with (a fixture may set them first, a database file for one).
  standin::StandinOptions standinOptions;
  std::unique_ptr<standin::CloudStandin> standin;
  ManualClock clock;
  RecordingDiagnostics diagnostics;
  RecordingOffline offline;
  FakeLogout logout;
  // Installed for every test: stored credentials may be plain (read as they are) or protected.
  platform::fakes::FakeSecretProtector protector;

private:
  // The process-wide hooks each test installs, removed by TearDown in its order.
  std::optional<HookScope<platform::PlatformServices*>> servicesScope;
  std::optional<HookScope<const platform::SecretProtector*>> protectorScope;
  std::unique_ptr<ManualClock::Scope> clockScope;
  std::optional<HookScope<data::TransportDiagnostics*>> diagnosticsScope;
  std::optional<HookScope<OfflineReporter*>> offlineScope;
  std::optional<HookScope<SessionLogout*>> logoutScope;
  // The machine's proxy variables stay out: the stand-in is reached on loopback directly.
  std::vector<std::unique_ptr<EnvScope>> proxyVariables;
};

// The exception a task threw, or nullptr.
template <class E>
const E* as(const std::exception_ptr& error, std::string* text = nullptr) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const E& e) {
    static thread_local std::exception_ptr keep;
    keep = error;
    if (text) *text = e.what();
    return &e;
  } catch (...) {}
  return nullptr;
}

}  // namespace vx::test
