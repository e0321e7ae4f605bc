// 100,000 log rows written through Logger (queued, one transaction per batch) against the same
// rows through a bare prepared insert in one transaction on the same engine and settings.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include <sqlcipher/sqlite3.h>

#include "platform/fakes/fake_platform_services.h"
#include "utils/sqlite/database_helper.h"
#include "utils/sqlite/database_settings.h"
#include "utils/sqlite/logger.h"

namespace {

constexpr int rowCount = 100'000;

QString message(int i) {
  return QStringLiteral("http_transport:: GET https://service.example/api/v1/patients/%1?include=exams 200").arg(i);
}

// A keyed connection to a new file in `dir`, with the log database's settings.
std::shared_ptr<vx::SqliteConnection> openKeyed(const QString& dir, const QString& name) {
  auto c = vx::SqliteConnection::open(QDir(dir).filePath(name), false);
  c->applyKey(vx::databaseKey());
  c->verifyReadable();
  c->execute("PRAGMA busy_timeout = 5000");
  c->execute("PRAGMA journal_mode = DELETE");
  c->execute(
      "CREATE TABLE logs_bench (id INTEGER NOT NULL PRIMARY KEY, date TEXT NOT NULL, level TEXT NOT NULL, "
      "description TEXT NOT NULL, stack TEXT NOT NULL)");
  return c;
}

void BM_BarePreparedInsertOneTransaction(benchmark::State& state) {
  const int rows = int(state.range(0));
  std::vector<std::string> dates, descriptions;
  for (int i = 0; i < rows; ++i) {
    dates.push_back(vx::logDateText(vx::clock().now()).toStdString());
    descriptions.push_back(message(i).toStdString());
  }
  int run = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QTemporaryDir dir;
    auto c = openKeyed(dir.path(), QStringLiteral("bare%1.dat").arg(run++));
    state.ResumeTiming();
    c->execute("BEGIN");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(c->handle(), "INSERT INTO logs_bench (date, level, description, stack) VALUES(?,?,?,?)", -1,
                       &insert, nullptr);
    for (int i = 0; i < rows; ++i) {
      sqlite3_bind_text(insert, 1, dates[i].data(), int(dates[i].size()), SQLITE_STATIC);
      sqlite3_bind_text(insert, 2, "INFO", 4, SQLITE_STATIC);
      sqlite3_bind_text(insert, 3, descriptions[i].data(), int(descriptions[i].size()), SQLITE_STATIC);
      sqlite3_bind_text(insert, 4, "", 0, SQLITE_STATIC);
      if (sqlite3_step(insert) != SQLITE_DONE) state.SkipWithError("insert failed");
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    c->execute("COMMIT");
    state.PauseTiming();
    c.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * rows);
}

// Every row its own transaction: what writing each entry on its own would cost.
void BM_BareInsertOneTransactionPerRow(benchmark::State& state) {
  const int rows = int(state.range(0));
  int run = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QTemporaryDir dir;
    auto c = openKeyed(dir.path(), QStringLiteral("rowwise%1.dat").arg(run++));
    state.ResumeTiming();
    vx::DatabaseHelper helper(c);
    for (int i = 0; i < rows; ++i)
      helper.insertRow("logs_bench", {{"date", vx::logDateText(vx::clock().now())},
                                      {"level", "INFO"},
                                      {"description", message(i)},
                                      {"stack", ""}});
    state.PauseTiming();
    c.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * rows);
}

void BM_LoggerInfo(benchmark::State& state) {
  const int rows = int(state.range(0));
  std::vector<QString> messages;
  for (int i = 0; i < rows; ++i) messages.push_back(message(i));
  for (auto _ : state) {
    state.PauseTiming();
    vx::Logger::resetForTesting();
    QDir(QDir(vx::platform::services()->pathProvider()->applicationSupportPath()).filePath("db")).removeRecursively();
    auto start = vx::Logger::init();  // opens the file and creates this start's table
    vx::Logger::flush();
    if (!start.isReady() || vx::Logger::fileLoggingDisabled()) state.SkipWithError("logger did not start");
    state.ResumeTiming();
    for (int i = 0; i < rows; ++i) vx::Logger::info(messages[std::size_t(i)]);
    vx::Logger::flush();
  }
  const QString table = vx::Logger::getLogsTableNames().value(0).value("name").toString();
  if (vx::Logger::getLogsCountFromLocal(table, "") < rows) state.SkipWithError("rows missing");
  state.SetItemsProcessed(state.iterations() * rows);
}

BENCHMARK(BM_BarePreparedInsertOneTransaction)->Arg(rowCount)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoggerInfo)->Arg(rowCount)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BareInsertOneTransactionPerRow)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  auto services = vx::platform::fakes::makeFakePlatformServices();
  vx::platform::setServices(services.get());
  vx::setDatabaseKey(QByteArray("bench-key-0001"));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  vx::Logger::resetForTesting();
  vx::platform::setServices(nullptr);
  return 0;
}
