#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <exception>
#include <memory>
#include <stdexcept>
#include <vector>

#include "data_layer/custom/cloud_remote_log_sender.h"
#include "platform/fakes/fake_platform_services.h"
#include "support/hook_scope.h"
#include "support/json_keys.h"
#include "support/run_task.h"
#include "utils/manual_clock.h"
#include "utils/spawn.h"
#include "utils/sqlite/database_settings.h"
#include "utils/sqlite/logger.h"
#include "utils/sqlite/sqlite_cache.h"

namespace vx::test {

inline const QByteArray testKey = "test-key-0123";

// Records what the logger sends to the cloud; fails every call while `failWith` is set.
class FakeRemoteLogSender final : public RemoteLogSender {
public:
  std::vector<nlohmann::ordered_json> clientLogs;  // as the record would send them
  std::vector<nlohmann::ordered_json> crashReports;
  QString failWith;
  // The entry is recorded before the failure is thrown, so a test can count attempts that failed.
  // The co_return makes this a coroutine, which keeps the exception in the task until it is
  // awaited.
  QCoro::Task<> sendEntry(LogEntry entry) override {
    clientLogs.push_back(CloudRemoteLogSender::clientLogOf(entry).createAttributes());
    if (!failWith.isEmpty()) throw std::runtime_error(failWith.toStdString());
    co_return;
  }
  QCoro::Task<> sendCrashReport(nlohmann::ordered_json body) override {
    crashReports.push_back(body);
    if (!failWith.isEmpty()) throw std::runtime_error(failWith.toStdString());
    co_return;
  }
  // Log entries alone are searched, not crash reports; an entry without a description counts as
  // empty text.
  bool sentDescription(const QString& text) const {
    for (const auto& log : clientLogs)
      if (log.value("description", std::string()) == text.toStdString()) return true;
    return false;
  }
};

// Records what the logger tells the shell about crash reports; lets a report go unless `send` is off.
class FakeLoggerShell final : public LoggerShellHooks {
public:
  bool isLoggedIn = false;
  bool send = true;
  QStringList calls;
  bool loggedIn() const override { return isLoggedIn; }
  // Each call becomes one string such as "starting:in:boom", so a test can compare order, login
  // state and message at once.
  bool crashReportStarting(const LogEntry& entry, bool in) override {
    calls << QString("starting:") + (in ? "in:" : "out:") + entry.message;
    return send;
  }
  // An empty failure text means success and is written as "sent", for example
  // "finished:in:sent:boom".
  void crashReportFinished(const LogEntry& entry, bool in, const QString& failure) override {
    calls << QString("finished:") + (in ? "in:" : "out:") + (failure.isEmpty() ? QString("sent") : failure) + ":" +
                 entry.message;
  }
};

// Fixed texts, so that a report's comment and machine fields can be compared exactly.
class FakeCrashReportHooks final : public CrashReportHooks {
public:
  QString crashContextText() const override { return QStringLiteral("    Patient Name: null\n"); }
  QString machineDescription() const override { return QStringLiteral("Device Name: TEST-PC\n"); }
};

// Fake platform services, virtual time, a test database key and a fresh logger and cache.
class SqliteTest : public ::testing::Test {
protected:
  // Declared before the scope that uses its pointer. Members are destroyed in reverse order, so
  // the services outlive their installation.
  std::unique_ptr<platform::PlatformServices> registry = platform::fakes::makeFakePlatformServices();
  HookScope<platform::PlatformServices*> servicesScope{&platform::setServices, registry.get(), platform::services()};
  ManualClock clock{TimePoint(std::chrono::seconds(1772615107)) +
                    std::chrono::milliseconds(250)};  // 2026-03-04 09:05:07.250
  ManualClock::Scope clockScope{clock};
  FakeRemoteLogSender sender;
  std::optional<HookScope<RemoteLogSender*>> senderScope;
  // Errors that reach the error handler fail the test, unless the test captures them.
  std::vector<std::exception_ptr> uncaught;
  std::optional<HookScope<UncaughtHandler>> uncaughtScope;
  // To be called before the errors are expected. The handler captures this fixture, and the scope
  // is declared after the list it fills, so it is gone before the list is.
  void captureUncaught() {
    uncaughtScope.emplace(
        &setUncaughtHandler, [this](std::exception_ptr e) { uncaught.push_back(e); }, uncaughtHandler());
  }

  // The sender is installed after the logger's reset. Tests that reset the logger once more set
  // the sender again for the same reason.
  void SetUp() override {
    setDatabaseKey(testKey);
    Logger::resetForTesting();
    SqliteCache::resetForTesting();
    senderScope.emplace(&Logger::setRemoteLogSender, &sender);
  }
  void TearDown() override {
    senderScope.reset();
    Logger::resetForTesting();
    SqliteCache::resetForTesting();
    setDatabaseKey(std::nullopt);
    setAssetBundleRoot(std::nullopt);
  }

  // The cast holds because the registry was built by makeFakePlatformServices().
  platform::fakes::FakeKeyValueStore& store() {
    return *static_cast<platform::fakes::FakeKeyValueStore*>(registry->keyValueStore());
  }
  QString supportFolder() const { return registry->pathProvider()->applicationSupportPath(); }
  QString dbFolder() const { return QDir(supportFolder()).filePath("db"); }
  // The logger leaves the name of its current table in the key-value store. Before the first table
  // is made the result is an empty string.
  QString currentTable() { return store().values.value("preference_logging_table_key").toString(); }

  // Runs one start of the logger on virtual time.
  void startLogger(const std::source_location where = std::source_location::current()) {
    // Initialisation runs on the manual clock, so no real time is waited for. The flush afterwards
    // writes the start's own lines, and tests can count rows from a settled state.
    runTask(Logger::init(), virtualTime(clock, std::chrono::seconds(5), std::chrono::milliseconds(50)), where);
    Logger::flush();
  }
  // Oldest first, under a limit far above what the callers write, so the rows come back in logging
  // order.
  QList<QVariantMap> rowsOf(const QString& table) {
    return Logger::getLogsFromLocal(table, 100000, {.orderBy = "date", .orderDirection = "ASC"});
  }
  QStringList descriptionsOf(const QString& table) {
    QStringList out;
    for (const auto& row : rowsOf(table)) out << row.value("description").toString();
    return out;
  }
};

}  // namespace vx::test
