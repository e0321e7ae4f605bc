#pragma once

// Test fixture: fake platform services with a clinic's credentials stored, the cloud stand-in on
// a free loopback port as the service, virtual time, and recorders for the hooks the server
// layer calls.

#include <gtest/gtest.h>

#include <QStringList>
#include <exception>
#include <memory>
#include <optional>

#include "cloud_standin.h"
#include "data_layer/drivers/http_transport.h"
#include "platform/fakes/fake_platform_services.h"
#include "support/event_loop.h"
#include "utils/app_globals.h"
#include "utils/manual_clock.h"
#include "utils/spawn.h"

// Readable QString and QStringList values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) {
  *os << '[';
  for (const auto& s : l) *os << '"' << s.toStdString() << "\", ";
  *os << ']';
}

namespace vx::test {

class RecordingDiagnostics final : public data::TransportDiagnostics {
public:
  QStringList events;
  QStringList failures;  // "attempt n: error (retry|final)"
  int serverReached = 0;
  void addEvent(const QString& text) override { events << text; }
  void recordFailure(const QString&, const QUrl&, const QString& error, milliseconds, int attempt, bool willRetry) override {
    failures << QStringLiteral("attempt %1: %2 (%3)").arg(attempt).arg(error, willRetry ? "retry" : "final");
  }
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

class StandinTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Runs the task on the event loop until it ends (10 s watchdog) and returns its value or
  // rethrows its error.
  template <class T>
  T run(QCoro::Task<T> task) {
    std::optional<T> value;
    std::exception_ptr error;
    bool done = false;
    vx::spawn(capture(std::move(task), &value, &error, &done));
    if (!vx::test::spinUntil([&] { return done; }, 10000)) throw std::runtime_error("watchdog: the task did not finish");
    if (error) std::rethrow_exception(error);
    return std::move(*value);
  }

  // Starts the task and returns at once; `finished()` says whether it ended.
  template <class T>
  struct Running {
    std::optional<T> value;
    std::exception_ptr error;
    bool done = false;
  };
  template <class T>
  std::shared_ptr<Running<T>> start(QCoro::Task<T> task) {
    auto r = std::make_shared<Running<T>>();
    vx::spawn(capture(std::move(task), &r->value, &r->error, &r->done, r));
    return r;
  }
  template <class T>
  void waitFor(const std::shared_ptr<Running<T>>& r) {
    ASSERT_TRUE(vx::test::spinUntil([&] { return r->done; }, 10000)) << "watchdog";
  }
  bool spinUntilRequests(std::size_t n) {
    return vx::test::spinUntil([&] { return standin->requestCount() >= n; }, 10000);
  }

  platform::fakes::FakeKeyValueStore& store();
  void storeCredentials();

  std::unique_ptr<platform::PlatformServices> services;
  std::unique_ptr<standin::CloudStandin> standin;
  ManualClock clock;
  std::unique_ptr<ManualClock::Scope> clockScope;
  RecordingDiagnostics diagnostics;
  RecordingOffline offline;
  FakeLogout logout;
  // Installed for every test: stored credentials may be plain (read as they are) or protected.
  platform::fakes::FakeSecretProtector protector;

private:
  template <class T>
  static QCoro::Task<> capture(QCoro::Task<T> task, std::optional<T>* value, std::exception_ptr* error, bool* done,
                               std::shared_ptr<void> /*keepAlive*/ = {}) {
    try {
      T v = co_await task;
      *value = std::move(v);
    } catch (...) {
      *error = std::current_exception();
    }
    *done = true;
  }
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
  } catch (...) {
  }
  return nullptr;
}

}  // namespace vx::test
