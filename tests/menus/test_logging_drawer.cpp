// The log viewer drawer on a real, encrypted log database written by the logger.

#include <QLabel>
#include <QLineEdit>
#include <stdexcept>

#include "menus_fixture.h"
#include "support/screen_test.h"
#include "providers/extensions/log_viewer_queries.h"
#include "providers/logging_panel_provider.h"
#include "support/uncaught_errors.h"
#include "utils/sqlite/database_settings.h"
#include "utils/sqlite/logger.h"
#include "utils/sqlite/logger_hooks.h"
#include "views/screens/logging_drawer/logging_drawer.h"
#include "views/shared/forms/app_text_field.h"
#include "views/shared/tables/paginated_data_table.h"
#include "views/shared/theme/motion.h"

namespace vx::test {
namespace {

using providers::loggingPanelProvider;

// Takes reported entries instead of sending them.
class RecordingShell final : public LoggerShellHooks {
public:
  // The messages of the reports about to start, in the order they came.
  QStringList started;
  bool loggedIn() const override { return true; }
  bool crashReportStarting(const LogEntry& entry, bool) override {
    started << entry.message;
    return false;
  }
  void crashReportFinished(const LogEntry&, bool, const QString&) override {}
};

// Log queries that always fail, as a broken log database does.
class FailingQueries final : public providers::LogViewerQueries {
public:
  QCoro::Task<QList<QVariantMap>> tableNames() override {
    throw std::runtime_error("the log database cannot be opened");
    // Never reached, but it makes the function a coroutine. The exception is therefore stored in
    // the task and thrown to whoever awaits it, not out of the call itself.
    co_return {};
  }
  QCoro::Task<QList<QVariantMap>> rows(QString, int, LogLocalQuery) override { co_return {}; }
  QCoro::Task<qint64> count(QString, QString) override { co_return 0; }
};

// Adds the log viewer's route and a logger that starts afresh for each test. A test that needs
// entries calls startWith() first and open() after it, because the drawer shows the tables that
// exist when it loads.
class LoggingDrawerTest : public MenusTest {
protected:
  void SetUp() override {
    MenusTest::SetUp();
    // Set before startWith() initialises the logger, whose database is encrypted.
    setDatabaseKey(QByteArray("logging-drawer-test-key"));
    Logger::resetForTesting();
    routerView->setFactory(QStringLiteral("logging-drawer"), [this](const views::AppRouter::Entry&, QWidget* parent) {
      return new views::LoggingDrawer(context, parent);
    });
  }
  void TearDown() override {
    // A drawer still open is popped while the container and the router it works with are alive;
    // the base class takes them down afterwards.
    if (currentRoute() == "logging-drawer") router.pop();
    processEvents();
    MenusTest::TearDown();
    Logger::setShellHooks(nullptr);
    Logger::resetForTesting();
    // The key goes last, once the logger that uses it has been reset.
    setDatabaseKey(std::nullopt);
  }
  // A new start of the application with its own log table, and `entries` written into it.
  QString startWith(const QStringList& entries) {
    Logger::resetForTesting();
    run(Logger::init());
    // The table's name comes from the time of the start, so it is worked out before the clock
    // moves on.
    const QString table = logTableNameFor(clock.now());
    for (const QString& e : entries) {
      Logger::info(e);
      // One second between entries gives each its own time, which makes "newest first" a definite
      // order.
      clock.advance(std::chrono::seconds(1));
    }
    // Moves well past this start, so that a second startWith() names its table after a later time
    // and gets one of its own.
    clock.advance(std::chrono::minutes(5));
    return table;
  }
  // Pushes the drawer's route and waits for its first load. ASSERT macros cannot be used in a
  // function that returns a value, so a failure is only noted here and callers check the pointer
  // themselves.
  views::LoggingDrawer* open() {
    pushed_ = start(router.pushNamed(QStringLiteral("logging-drawer")));
    processEvents();
    auto* drawer = qobject_cast<views::LoggingDrawer*>(routerView->currentPage());
    EXPECT_NE(drawer, nullptr);
    EXPECT_TRUE(idle());
    return drawer;
  }
  // Waits until the viewer's state holds data and nothing loads.
  bool idle() {
    // Both conditions are needed: a value kept from before a reload would not mean that the new
    // rows have arrived.
    return settleUntil([&] {
      const auto s = container->read(loggingPanelProvider);
      return !s.isLoading() && s.hasValue();
    });
  }
  // value() needs a loaded state, so this is called after idle() has succeeded.
  const LoggingTableData data() { return container->read(loggingPanelProvider).value(); }
  // The texts of one column of the page shown, empty rows left out.
  QStringList column(views::LoggingDrawer* drawer, int index) {
    QStringList out;
    for (const auto& row : drawer->table()->cells()) {
      auto* label = row[index]->findChild<QLabel*>();
      if (label && !label->text().isEmpty()) out << label->text();
    }
    return out;
  }
  // Replaces the search text with real key presses, as a user would, and waits for the rows that
  // follow. With an empty `text` only the Backspace on the selection acts, which clears the field.
  void type(views::LoggingDrawer* drawer, const QString& text) {
    QLineEdit* line = drawer->searchField()->lineEdit();
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Backspace);
    if (!text.isEmpty()) QTest::keyClicks(line, text);
    ASSERT_TRUE(idle());
    processEvents();
  }
  QWidget* named(views::LoggingDrawer* drawer, const QString& name) { return find<QWidget>(drawer, name); }

  // Holds the state of the latest push, so that it stays alive beyond the function that started
  // it.
  std::shared_ptr<TaskState<QVariant>> pushed_;
};

// Fills the pattern with 0 to n - 1: "entry %1" with 3 gives "entry 0", "entry 1" and "entry 2".
QStringList numbered(const QString& pattern, int n) {
  QStringList out;
  for (int i = 0; i < n; ++i) out << pattern.arg(i);
  return out;
}

TEST_F(LoggingDrawerTest, OpensOnTheNewestTableWithTenEntriesNewestFirst) {
  const QString older = startWith(numbered(QStringLiteral("older %1"), 3));
  const QString newest = startWith(numbered(QStringLiteral("entry %1"), 14));
  views::LoggingDrawer* drawer = open();
  ASSERT_NE(drawer, nullptr);
  EXPECT_EQ(data().table(), newest);
  const QStringList shown = column(drawer, 2);
  ASSERT_EQ(shown.size(), 10);
  EXPECT_EQ(shown.front(), "entry 13");
  // The 14 entries are numbered 0 to 13, so ten rows from the newest run from 13 down to 4. The
  // logger's own line is older and falls on the second page.
  EXPECT_EQ(shown.back(), "entry 4");
  // With the logger's own line about its new table.
  EXPECT_EQ(drawer->table()->positionText(), "1–10 of 15");
  EXPECT_EQ(drawer->searchField()->lineEdit()->placeholderText(), "Search something in " + newest);
  auto* first = find<QAbstractButton>(drawer, QStringLiteral("loggingDrawer.table.") + newest);
  auto* second = find<QAbstractButton>(drawer, QStringLiteral("loggingDrawer.table.") + older);
  ASSERT_TRUE(first && second);
  EXPECT_LT(first->y(), second->y()) << "newest first";
  // The panel: 60 from the top, 50 from each side, 90 % of the height of the page area (the window
  // below the menu bar).
  EXPECT_EQ(drawer->size(), QSize(1280, 720 - 32));
  // The height is cut to a whole number: 688 * 0.9 = 619.2 gives 619. The width is 1280 less 50 on
  // each side, 1180.
  EXPECT_EQ(drawer->panel()->geometry(), QRect(50, 60, 1280 - 100, int(688 * 0.9)));
  for (auto* w : drawer->findChildren<QAbstractButton*>())
    EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
  harness.expectEveryFocusableNamed(drawer);
  for (const QSize size : {QSize(1280, 720), QSize(1000, 720), QSize(1920, 1080)}) {
    resizeWindow(size);
    screenshot(&window, QStringLiteral("logging_drawer"));
  }
  resizeWindow(QSize(1280, 720));
}

// Each entry has a near twin that a pattern match would also find: as SQL wildcards, "100%" would
// take in "download 100 done" and "e_c" would take in "snakeXcase name".
TEST_F(LoggingDrawerTest, SearchTextIsMatchedLiterally) {
  startWith({"download 100% done", "download 100 done", "snake_case name", "snakeXcase name", "it's here", "its here"});
  views::LoggingDrawer* drawer = open();
  ASSERT_NE(drawer, nullptr);
  struct Case {
    QString search;
    QStringList found;
  };
  const QList<Case> cases{
      {"100%", {"download 100% done"}},
      {"e_c", {"snake_case name"}},
      {"it's", {"it\"s here"}},  // the logger stores an apostrophe as a double quote
      {"'; DROP TABLE x; --", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.search.toStdString());
    type(drawer, c.search);
    EXPECT_EQ(column(drawer, 2), c.found);
    // The state keeps the search as typed, with its apostrophe, although the stored text it
    // matches has a double quote.
    EXPECT_EQ(data().searchText, c.search);
  }
  type(drawer, QString());
  // Six entries and the logger's own line make seven. This also shows that the table is still
  // whole after the search that contained SQL.
  EXPECT_EQ(column(drawer, 2).size(), 7);
}

TEST_F(LoggingDrawerTest, SortingByLevelThenThePageAfterShowsTheSecondPageOfThatOrder) {
  QStringList entries = numbered(QStringLiteral("entry %1"), 24);
  const QString table = startWith({});
  // startWith() writes info entries only, so this start is made by hand to mix in warnings. It
  // gets a later table than the empty one above, and the drawer opens on it.
  Logger::resetForTesting();
  run(Logger::init());
  for (int i = 0; i < 24; ++i) {
    // Every third entry from 0 to 21 is a warning: 8 warnings and 16 infos, which together with
    // the logger's own line fill more than two pages.
    if (i % 3 == 0) Logger::warn(entries[i]);
    else Logger::info(entries[i]);
    clock.advance(std::chrono::seconds(1));
  }
  views::LoggingDrawer* drawer = open();
  ASSERT_NE(drawer, nullptr);
  const QString shownTable = data().table();

  QTest::mouseClick(named(drawer, QStringLiteral("table.head.Level")), Qt::LeftButton);
  ASSERT_TRUE(idle());
  EXPECT_EQ(data().sortIndex, 1);
  EXPECT_TRUE(data().sortAscending);
  QTest::mouseClick(named(drawer, QStringLiteral("table.nextPage")), Qt::LeftButton);
  ASSERT_TRUE(idle());
  processEvents();
  EXPECT_EQ(drawer->table()->firstRowIndex(), 10);
  // The expected rows are asked of the logger with the same order and an offset of 10. Many rows
  // share a level, and this way the test need not spell out how such ties are ordered.
  LogLocalQuery secondPage;
  secondPage.offset = 10;
  secondPage.orderBy = QStringLiteral("level");
  secondPage.orderDirection = QStringLiteral("ASC");
  QStringList expected;
  for (const auto& row : Logger::getLogsFromLocal(shownTable, 10, secondPage))
    expected << row.value(QStringLiteral("description")).toString();
  EXPECT_EQ(column(drawer, 2), expected);

  // A new search keeps the sort.
  type(drawer, QStringLiteral("entry 1"));
  // "entry 1" matches entry 1 and entries 10 to 19, 11 rows in all. A second page would exist, yet
  // the view goes back to row 0 while the sort stays.
  EXPECT_EQ(data().sortIndex, 1);
  EXPECT_TRUE(data().sortAscending);
  EXPECT_EQ(drawer->table()->firstRowIndex(), 0);
  (void)table;
}

TEST_F(LoggingDrawerTest, AnotherTableStartsOnItsFirstPageWithTheSearchKept) {
  const QString older = startWith(numbered(QStringLiteral("old entry %1"), 25));
  startWith(numbered(QStringLiteral("new entry %1"), 25));
  views::LoggingDrawer* drawer = open();
  ASSERT_NE(drawer, nullptr);
  // The word is in all 25 entries of both tables but not in the logger's own line, which is why
  // the total below is 25 and not 26.
  type(drawer, QStringLiteral("entry"));
  QTest::mouseClick(named(drawer, QStringLiteral("table.nextPage")), Qt::LeftButton);
  ASSERT_TRUE(idle());
  // Makes sure the first table really is on its second page; otherwise the index 0 expected after
  // the switch would prove nothing.
  ASSERT_EQ(data().currentIndex, 10);

  QTest::mouseClick(named(drawer, QStringLiteral("loggingDrawer.table.") + older), Qt::LeftButton);
  ASSERT_TRUE(idle());
  processEvents();
  EXPECT_EQ(data().table(), older);
  EXPECT_EQ(data().currentIndex, 0);
  EXPECT_EQ(data().searchText, "entry");
  EXPECT_EQ(drawer->searchField()->text(), "entry");
  EXPECT_EQ(drawer->table()->positionText(), "1–10 of 25");
  EXPECT_EQ(column(drawer, 2).front(), "old entry 24");
}

TEST_F(LoggingDrawerTest, TheTestButtonsTakeTheCrashRoadAndReachTheErrorHandler) {
  startWith({"one"});
  RecordingShell shell;
  // Installed before the button is pressed, so that the report goes to `shell`, which only records
  // it.
  Logger::setShellHooks(&shell);
  views::LoggingDrawer* drawer = open();
  ASSERT_NE(drawer, nullptr);
  QTest::mouseClick(named(drawer, QStringLiteral("loggingDrawer.testCrashReport")), Qt::LeftButton);
  // The report does not start within the click itself, so the test runs events until the message
  // arrives, for at most five seconds.
  ASSERT_TRUE(spinUntil([&] { return !shell.started.isEmpty(); }, 5000));
  EXPECT_EQ(shell.started, (QStringList{"This is a crash report test from bug tracker panel. Don't worry! This is "
                                        "controlled and not a problem."}));

  // Has to exist before the click, so that the exception leaving the button's handler is collected
  // here.
  CapturedErrors errors;
  QTest::mouseClick(named(drawer, QStringLiteral("loggingDrawer.realCrash")), Qt::LeftButton);
  processEvents();
  ASSERT_EQ(errors.errors.size(), 1u);
  EXPECT_THROW(std::rethrow_exception(errors.errors.front()), std::out_of_range);
  // Awaiting the function directly gives the same type of exception, so the error seen above is
  // its own and not one made on the way.
  EXPECT_THROW(std::rethrow_exception(failure(views::LoggingDrawer::realCrash())), std::out_of_range);
}

// The clicks on the panel's area and on the scrim both go to the drawer widget itself, so the
// drawer has to tell them apart by position.
TEST_F(LoggingDrawerTest, TheScrimAndTheCloseIconCloseTheDrawer) {
  startWith({"one"});
  views::LoggingDrawer* drawer = open();
  ASSERT_NE(drawer, nullptr);
  // A click on the panel does nothing.
  QTest::mouseClick(drawer, Qt::LeftButton, {}, drawer->panel()->geometry().center());
  processEvents();
  EXPECT_EQ(currentRoute(), "logging-drawer");
  QTest::mouseClick(drawer, Qt::LeftButton, {}, QPoint(20, 700));
  processEvents();
  EXPECT_NE(currentRoute(), "logging-drawer");

  // The first drawer's route is closed, so the icon is tried on a page pushed anew.
  drawer = open();
  ASSERT_NE(drawer, nullptr);
  QTest::mouseClick(named(drawer, QStringLiteral("loggingDrawer.close")), Qt::LeftButton);
  processEvents();
  EXPECT_NE(currentRoute(), "logging-drawer");
}

TEST_F(LoggingDrawerTest, ThePanelSlidesDownFromAboveAndBackUpBeforeTheRouteCloses) {
  startWith({"one"});
  // Set before the push, so that the entrance already runs on the test's clock and the first
  // position can be read before it moves.
  views::motion::Scope moving(true);
  pushed_ = start(router.pushNamed(QStringLiteral("logging-drawer")));
  processEvents();
  auto* drawer = qobject_cast<views::LoggingDrawer*>(routerView->currentPage());
  ASSERT_NE(drawer, nullptr);
  const int height = drawer->panel()->height();
  // The panel travels from minus its own height, where its lower edge touches the top of the page
  // area, to its resting place at y 60.
  EXPECT_EQ(drawer->panel()->y(), -height) << "just above the page area";
  clock.advance(std::chrono::milliseconds(150));
  processEvents();
  EXPECT_GT(drawer->panel()->y(), -height);
  EXPECT_LT(drawer->panel()->y(), 60);
  // 150 + 200 = 350 ms after the push the slide is over and the panel rests at exactly 60.
  clock.advance(std::chrono::milliseconds(200));
  processEvents();
  EXPECT_EQ(drawer->panel()->y(), 60);

  // close() only starts the slide back. The route has to stay until the panel is out, or the page
  // would vanish in the middle of the movement.
  drawer->close();
  clock.advance(std::chrono::milliseconds(150));
  processEvents();
  EXPECT_EQ(currentRoute(), "logging-drawer") << "still sliding out";
  EXPECT_LT(drawer->panel()->y(), 60);
  clock.advance(std::chrono::milliseconds(200));
  processEvents();
  EXPECT_NE(currentRoute(), "logging-drawer");
  // The page's own fade out runs on too.
  clock.advance(std::chrono::milliseconds(400));
  processEvents();
}

// The drawer over a log database that cannot be read.
class BrokenLogDatabaseDrawerTest : public LoggingDrawerTest {
protected:
  std::vector<state::ProviderOverride> providerOverrides() override {
    // The override is given the address of `failing`. As a member of the test it lives through the
    // body and TearDown, so the container does not outlast it there.
    return {state::overrideWith(providers::logViewerQueriesProvider, &failing)};
  }
  FailingQueries failing;
};

TEST_F(BrokenLogDatabaseDrawerTest, ALogDatabaseFailureShowsTheServerErrorInTheTableArea) {
  // open() cannot be used here: it expects a state that holds a value, and this load ends in an
  // error. The wait is for that error instead.
  pushed_ = start(router.pushNamed(QStringLiteral("logging-drawer")));
  ASSERT_TRUE(settleUntil([&] { return container->read(loggingPanelProvider).hasError(); }));
  processEvents();
  auto* drawer = qobject_cast<views::LoggingDrawer*>(routerView->currentPage());
  ASSERT_NE(drawer, nullptr);
  EXPECT_NE(find(drawer, QStringLiteral("loggingDrawer.error")), nullptr);
  // The close icon must work without any rows loaded, or a broken database would leave the drawer
  // stuck open.
  QTest::mouseClick(named(drawer, QStringLiteral("loggingDrawer.close")), Qt::LeftButton);
  processEvents();
  EXPECT_NE(currentRoute(), "logging-drawer");
}

}  // namespace
}  // namespace vx::test
