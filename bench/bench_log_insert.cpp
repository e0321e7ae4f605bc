// 100,000 log rows written through Logger (queued, one transaction per batch) against the same
// rows through a bare prepared insert in one transaction on the same engine and settings; and the
// lines a hard kill loses while the logger writes at full rate (the batching window).
#include <benchmark/benchmark.h>

#include <signal.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <numeric>
#include <random>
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

// The application-support folder of a child process: the folder the parent names.
class FolderPaths final : public vx::platform::PathProvider {
public:
  explicit FolderPaths(QString folder) : folder_(std::move(folder)) {}
  QString applicationSupportPath() const override { return folder_; }
  QString temporaryPath() const override { return folder_; }

private:
  QString folder_;
};

const char* const logUntilKilledFlag = "--log-until-killed";

// The child: logs numbered lines at a steady, heavy rate (200 every millisecond, on the event
// loop, so that the logger's flush timer runs as in the application) and keeps the count of lines
// handed to the logger in `counterFile`, mapped into memory so that it survives the kill.
int logUntilKilled(const QString& folder, const QString& counterFile) {
  auto services = std::make_unique<vx::platform::PlatformServices>();
  services->registerPathProvider(std::make_unique<FolderPaths>(folder));
  services->registerKeyValueStore(std::make_unique<vx::platform::fakes::FakeKeyValueStore>());
  vx::platform::setServices(services.get());
  auto start = vx::Logger::init();
  if (!start.isReady() || vx::Logger::fileLoggingDisabled()) return 2;
  QFile counter(counterFile);
  if (!counter.open(QIODevice::ReadWrite) || !counter.resize(sizeof(quint64))) return 3;
  auto* logged = reinterpret_cast<volatile quint64*>(counter.map(0, sizeof(quint64)));
  if (!logged) return 3;
  quint64 n = 0;
  QTimer tick;
  tick.setTimerType(Qt::PreciseTimer);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    for (int i = 0; i < 200; ++i) vx::Logger::info(QStringLiteral("line %1").arg(n++));
    *logged = n;
  });
  tick.start(1);
  return QCoreApplication::exec();
}

quint64 readCounter(const QString& file) {
  QFile f(file);
  quint64 value = 0;
  if (f.open(QIODevice::ReadOnly)) f.read(reinterpret_cast<char*>(&value), sizeof value);
  return value;
}

// The number of the last line in the log file of `folder`, plus one: the lines stored (they are
// written in order, each batch all or nothing). Read-write: a batch the kill interrupted is rolled
// back first, as the next start of the application would.
quint64 linesStored(const QString& folder) {
  auto c = vx::SqliteConnection::open(QDir(folder).filePath("db/logging.dat"), false);
  c->applyKey(vx::databaseKey());
  vx::SqliteStatement tables(c->handle(), "SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'logs%'");
  if (!tables.step()) return 0;
  vx::SqliteStatement last(c->handle(), "SELECT description FROM " +
                                            vx::quoteIdentifier(tables.columnValue(0).toString()) +
                                            " WHERE description LIKE 'line %' ORDER BY id DESC LIMIT 1");
  if (!last.step()) return 0;
  return last.columnValue(0).toString().mid(5).toULongLong() + 1;
}

// Kills the logging child at a random moment 0.3 to 0.8 s into its run and counts the lines it
// had logged but not stored. Reported: the rate the child reached, and the largest and the mean
// loss, in lines and in milliseconds of logging at that rate.
void BM_LinesLostOnHardKill(benchmark::State& state) {
  std::mt19937 random(7);
  std::vector<double> lost, lostMs;
  double rate = 0;
  for (auto _ : state) {
    QTemporaryDir dir;
    const QString counterFile = QDir(dir.path()).filePath("counter");
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(logUntilKilledFlag), dir.path(), counterFile});
    QElapsedTimer running;
    running.start();
    while (readCounter(counterFile) == 0 && running.elapsed() < 10000) QThread::msleep(1);
    running.restart();
    const quint64 first = readCounter(counterFile);
    if (first == 0) {
      state.SkipWithError("the child did not start logging");
      child.kill();
      child.waitForFinished();
      break;
    }
    QThread::msleep(std::uniform_int_distribution<int>(300, 800)(random));
    ::kill(pid_t(child.processId()), SIGKILL);
    child.waitForFinished();
    const double seconds = double(running.elapsed()) / 1000;
    const quint64 logged = readCounter(counterFile);
    const quint64 stored = linesStored(dir.path());
    rate = double(logged - first) / seconds;
    lost.push_back(double(logged - std::min(logged, stored)));
    lostMs.push_back(lost.back() / rate * 1000);
  }
  if (lost.empty()) return;
  state.counters["lost_lines_max"] = *std::max_element(lost.begin(), lost.end());
  state.counters["lost_lines_mean"] = std::accumulate(lost.begin(), lost.end(), 0.0) / double(lost.size());
  state.counters["lost_ms_max"] = *std::max_element(lostMs.begin(), lostMs.end());
  state.counters["lines_per_s"] = rate;
}

BENCHMARK(BM_BarePreparedInsertOneTransaction)->Arg(rowCount)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoggerInfo)->Arg(rowCount)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BareInsertOneTransactionPerRow)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinesLostOnHardKill)->Iterations(12)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  vx::setDatabaseKey(QByteArray("bench-key-0001"));
  if (argc == 4 && std::string(argv[1]) == logUntilKilledFlag)
    return logUntilKilled(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
  auto services = vx::platform::fakes::makeFakePlatformServices();
  vx::platform::setServices(services.get());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  vx::Logger::resetForTesting();
  vx::platform::setServices(nullptr);
  return 0;
}
