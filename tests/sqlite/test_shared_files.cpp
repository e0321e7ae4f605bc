// The log database and the record cache shared by processes that start at the same moment: each
// process waits for the others' locks instead of failing or discarding their rows.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include "sqlite_test_support.h"
#include "support/child_process.h"

using namespace vx;
using namespace vx::test;

namespace {

// The parent's support folder as this process's own.
class FolderPaths final : public platform::PathProvider {
public:
  explicit FolderPaths(QString folder) : folder_(std::move(folder)) {}
  QString applicationSupportPath() const override { return folder_; }
  QString temporaryPath() const override { return folder_; }

private:
  QString folder_;
};

// A child's world: the parent's folder, a store of its own, the test key, errors of spawned work
// counted. Arguments of every child: the folder, then the start signal's file.
class ChildSetUp {
public:
  explicit ChildSetUp(const QStringList& args) : services(std::make_unique<platform::PlatformServices>()) {
    services->registerPathProvider(std::make_unique<FolderPaths>(args.value(0)));
    services->registerKeyValueStore(std::make_unique<platform::fakes::FakeKeyValueStore>());
    platform::setServices(services.get());
    setDatabaseKey(testKey);
    setUncaughtHandler([this](std::exception_ptr) { ++uncaught; });
  }
  ~ChildSetUp() {
    Logger::resetForTesting();
    SqliteCache::resetForTesting();
    setUncaughtHandler({});
    setDatabaseKey(std::nullopt);
    platform::setServices(nullptr);
  }
  ChildSetUp(const ChildSetUp&) = delete;
  ChildSetUp& operator=(const ChildSetUp&) = delete;

  // Waits for the start signal, so that all children begin at one moment.
  static bool waitForStart(const QString& signalFile) {
    QElapsedTimer waited;
    waited.start();
    while (!QFileInfo::exists(signalFile)) {
      if (waited.elapsed() > 20000) return false;
      QThread::usleep(200);
    }
    return true;
  }

  std::unique_ptr<platform::PlatformServices> services;
  int uncaught = 0;
};

// One start of the application: the logger's start, then one line. Arguments: folder, start
// signal, the child's number, a word for the line. Exit code 0 when file logging stayed on.
VX_CHILD_ENTRY(logStart) {
  ChildSetUp world(args);
  if (!ChildSetUp::waitForStart(args.value(1))) return 3;
  runTask(Logger::init(), wallClock(std::chrono::seconds(20)));
  Logger::info(args.value(3) + QStringLiteral(" start of child ") + args.value(2));
  Logger::flush();
  return Logger::fileLoggingDisabled() || world.uncaught ? 1 : 0;
}

// A writer of the record cache. Arguments: folder, start signal, the writer's number, the number
// of records. Exit code 0 when every upsert was taken.
VX_CHILD_ENTRY(cacheWriter) {
  ChildSetUp world(args);
  Logger::_disableFileLogging(QStringLiteral("only the cache is under test"));  // the log file stays out of it
  if (!ChildSetUp::waitForStart(args.value(1))) return 3;
  int refused = 0;
  for (int n = 0, count = args.value(3).toInt(); n < count; ++n) {
    try {
      SqliteCache::upsert("patients", {{"id", QStringLiteral("w%1-%2").arg(args.value(2)).arg(n).toStdString()},
                                       {"mugshot_uuid", "m"},
                                       {"mugshot_exists_on_disk", true}});
    } catch (const std::exception&) {
      ++refused;
    }
  }
  return refused || world.uncaught ? 1 : 0;
}

class SharedFilesTest : public SqliteTest {
protected:
  // Starts `count` children of `entry` (arguments: folder, start signal, the child's number, then
  // `more`), lets them all go at once and expects each to end with exit code 0.
  void runTogether(const char* entry, int count, const QStringList& more = {}) {
    const QString go = QDir(supportFolder()).filePath(QStringLiteral("go"));
    std::vector<std::unique_ptr<QProcess>> children;
    for (int i = 0; i < count; ++i)
      children.push_back(startChild(entry, QStringList{supportFolder(), go, QString::number(i)} + more));
    for (auto& child : children) ASSERT_TRUE(child->waitForStarted(10000));
    QFile signal(go);
    ASSERT_TRUE(signal.open(QIODevice::WriteOnly));
    signal.close();
    for (int i = 0; i < count; ++i)
      EXPECT_EQ(waitForChild(*children[std::size_t(i)]), 0)
          << "child " << i << ": " << children[std::size_t(i)]->readAll().toStdString();
  }
};

TEST_F(SharedFilesTest, StartsAtTheSameMomentEachKeepTheirLog) {
  // The very first starts (no log file yet), then starts on the file they made.
  for (const QString round : {"first", "later"}) {
    QFile::remove(QDir(supportFolder()).filePath(QStringLiteral("go")));
    runTogether("logStart", 3, {round});
  }
  QStringList lines;
  for (const auto& table : Logger::getLogsTableNames())
    for (const auto& row : rowsOf(table.value("name").toString())) lines << row.value("description").toString();
  for (const QString round : {"first", "later"})
    for (int i = 0; i < 3; ++i)
      EXPECT_TRUE(lines.contains(QStringLiteral("%1 start of child %2").arg(round).arg(i))) << round.toStdString() << i;
  EXPECT_FALSE(QFileInfo::exists(QDir(dbFolder()).filePath(QStringLiteral("logging.dat.unreadable"))));
}

TEST_F(SharedFilesTest, WritersOfTheCacheAtTheSameMomentAllKeepTheirRows) {
  constexpr int writers = 4, records = 20;
  runTogether("cacheWriter", writers, {QString::number(records)});
  EXPECT_EQ(SqliteCache::getDatabaseHelper().countRows("patients", {}), writers * records);
}

}  // namespace
