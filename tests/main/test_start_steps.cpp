// The start steps: the key before the logger (its table made after the first frame), one console
// error and no database when the key cannot be kept, the start window shaped, and the hooks through which errors reach
// the handler.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QEvent>
#include <QTemporaryDir>
#include <stdexcept>

#include "main/error_handler.h"
#include "main/start_steps.h"
#include "support/hook_scope.h"
#include "support/run_task.h"
#include "support/screen_test.h"
#include "utils/app_state_globals.h"
#include "utils/country_region_data.h"
#include "utils/spawn.h"
#include "utils/sqlite/database_settings.h"
#include "utils/sqlite/logger.h"

using namespace vx;

namespace {

// A Qt message handler is a plain function and cannot capture a fixture, so the texts are
// collected in this static list, which the fixture empties before each test.
QStringList& messages() {
  static QStringList lines;
  return lines;
}
// Keeps critical and fatal messages only; whatever else is printed while it is installed is
// dropped, and so does not count as a console error.
void capture(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtCriticalMsg || type == QtFatalMsg) messages() << text;
}

// Clears the logger and the database key before and after each test, since both are global and a
// key kept from one test would change the start of the next.
class StartStepsTest : public test::ScreenTest {
protected:
  StartStepsTest() {
    messages().clear();
    Logger::resetForTesting();
    resetLocalDatabaseKey();
    setDatabaseKey(QByteArray());
  }
  ~StartStepsTest() override {
    Logger::resetForTesting();
    resetLocalDatabaseKey();
    setDatabaseKey(std::nullopt);
  }
  // Runs the steps to their end on the virtual clock, so a test can check the result right after
  // the call.
  void start() { test::runTask(runStartSteps(), test::virtualTime(clock, std::chrono::seconds(5))); }
  QString dataFolder() { return services->pathProvider()->applicationSupportPath(); }

  // The steps install the error hooks; the test's own are back afterwards.
  test::HookScope<UncaughtHandler> uncaught{&setUncaughtHandler, uncaughtHandler(), uncaughtHandler()};
  // Sets the hook to the value it already has; what matters is the third argument, which replaces
  // the handler installed by start() when the test ends.
  test::HookScope<WorkerErrorHandler> workers{&setWorkerErrorHandler, workerErrorHandler(), workerErrorHandler()};
  // Declared before logs, whose lambda writes to it.
  std::vector<std::pair<QString, bool>> handled;  // message, report
  test::HookScope<ErrorHandler::LogCall> logs{
      &ErrorHandler::setLogCall,
      [this](LogLevel, const QString& m, LogType, LogLocalType, bool, bool r, const QString&) {
        handled.push_back({m, r});
      },
      ErrorHandler::logCall()};
};

TEST_F(StartStepsTest, AFreshStartMakesTheKeyLeavesTheLogTableUntilAfterTheFrameAndShapesTheStartWindow) {
  start();
  EXPECT_EQ(static_cast<platform::fakes::FakeProtectedStore*>(services->protectedStore())->writes, 1);
  EXPECT_FALSE(Logger::fileLoggingDisabled());
  // The log database is opened after the first frame, when its table is made.
  EXPECT_FALSE(QFileInfo::exists(QDir(dataFolder()).filePath("db/logging.dat")));
  // Stands for the later step after the first frame. The file is absent just before this call and
  // present after it, which ties its creation to init() and not to start().
  test::runTask(Logger::init(), test::virtualTime(clock, std::chrono::seconds(5)));
  EXPECT_TRUE(QFileInfo::exists(QDir(dataFolder()).filePath("db/logging.dat")));
  const QStringList& calls = windowManager().calls;
  // Guards first() and mid() below. Only the first call and the last two are fixed, so the calls
  // between them may change without breaking this test.
  ASSERT_GE(calls.size(), 2);
  EXPECT_EQ(calls.first(), "titleBar false");
  EXPECT_EQ(calls.mid(calls.size() - 2), (QStringList{"opacity 1", "focus"}));
  EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
}

TEST_F(StartStepsTest, WithoutAUsableKeyStoreThereIsNoDatabaseAndOneConsoleError) {
  // Has to be set before start(), which is where the key is written.
  static_cast<platform::fakes::FakeProtectedStore*>(services->protectedStore())->unusable = true;
  const QtMessageHandler previous = qInstallMessageHandler(capture);
  start();
  QTemporaryDir assets;
  QDir().mkpath(assets.filePath("assets/database"));
  // An empty JSON list is enough for the splash step to have a table to read. The file is closed
  // before the step, so its content has left the write buffer.
  QFile table(assets.filePath("assets/database/country_region_data.json"));
  ASSERT_TRUE(table.open(QIODevice::WriteOnly));
  table.write("[]");
  table.close();
  setAssetRoot(assets.path());
  test::runTask(splashStaticStep(), test::virtualTime(clock));
  // The asset root and the country data are global, and the temporary folder disappears at the end
  // of the test, so both are put back here.
  setAssetRoot(QString());
  CountryRegionData::resetForTesting();
  Logger::info("later lines stay on the console");
  // Flushed while capture is still installed, so that an error from writing these lines would be
  // counted too.
  Logger::flush();
  qInstallMessageHandler(previous);
  EXPECT_TRUE(Logger::fileLoggingDisabled());
  // One message covers the start steps, the splash step and the later log line together: none of
  // the later ones may repeat the complaint about the key.
  ASSERT_EQ(messages().size(), 1) << messages().join('\n').toStdString();
  EXPECT_TRUE(messages()[0].contains("the database key cannot be kept (the key folder cannot be made)"));
  QDirIterator files(dataFolder(), QDir::Files, QDirIterator::Subdirectories);
  // The streamed text is evaluated only when the check fails, so next() is called only if there is
  // a file to name.
  EXPECT_FALSE(files.hasNext()) << "no database file: " << files.next().toStdString();
  // The missing key does not stop the start: the window is still shaped up to its last step.
  EXPECT_EQ(windowManager().calls.last(), "focus");
}

TEST_F(StartStepsTest, ErrorsOfSpawnedWorkWorkersAndEventHandlersReachTheHandlerWithTheirLabels) {
  start();
  spawn([]() -> QCoro::Task<> {
    // The co_return after the throw is never reached, but it makes the lambda a coroutine. Without
    // it the exception would leave the plain call, before spawn() had a task to watch.
    throw std::runtime_error("spawned");
    co_return;
  }());
  reportWorkerError(std::make_exception_ptr(std::runtime_error("on a worker")), "worker stack");
  // Lets what is queued run before the two direct calls below, which keeps the order of the texts
  // fixed.
  processEvents();
  // The event type chooses the entry point: an error in painting goes to onErrorDetails, one in a
  // mouse press to onError with the event label.
  handleEventError(std::make_exception_ptr(std::runtime_error("in paint")), QEvent::Paint);
  handleEventError(std::make_exception_ptr(std::runtime_error("in a click")), QEvent::MouseButtonPress);
  QStringList texts;
  for (const auto& [m, r] : handled) texts << m;
  EXPECT_EQ(texts, (QStringList{"EventDispatcher onError error: spawned", "WorkerListener onError error: on a worker",
                                "onErrorDetails: in paint", "EventDispatcher onError error: in a click"}));
}

}  // namespace
