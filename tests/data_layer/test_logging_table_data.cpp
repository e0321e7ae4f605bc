// The log viewer's data: the state record, the table rows with their cells and detail dialogs,
// and the searches the record drives through the logger.

#include <gtest/gtest.h>

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include "data_layer/custom/logging_table_data.h"
#include "platform/fakes/fake_platform_services.h"
#include "support/hook_scope.h"
#include "support/run_task.h"
#include "utils/manual_clock.h"
#include "utils/sqlite/database_settings.h"
#include "utils/sqlite/logger.h"

using vx::Logger;
using vx::LoggingData;
using vx::LoggingTableRow;
using vx::ManualClock;
using vx::TimePoint;
using vx::test::HookScope;
namespace platform = vx::platform;

namespace {

// Has the shape in which the logger lists its tables: a map with the table's name under "name".
QVariantMap tableRow(const QString& name) { return {{"name", name}}; }

// The number drives the whole entry: 7 gives second 07, level WARN because it is odd, and "entry
// 7". Keep it from 0 to 59, since it is used as the seconds of the date.
QVariantMap logRow(int i, const QVariant& stack = QString()) {
  return {{"id", i},
          {"date", QStringLiteral("2026-03-04 09:05:%1.000Z").arg(i, 2, 10, QLatin1Char('0'))},
          {"level", i % 2 ? "WARN" : "INFO"},
          {"description", QStringLiteral("entry %1").arg(i)},
          {"stack", stack}};
}

// The text a cell shows; empty when it shows none.
QString textOf(const QWidget& cell) {
  // A cell's label is found by the cell's own object name plus ".text". A missing label and an
  // empty one both read as "".
  const auto* label = cell.findChild<QLabel*>(cell.objectName() + ".text");
  return label ? label->text() : QString();
}
bool hasEye(const QWidget& cell) { return cell.findChild<QLabel*>("loggingTable.stack.eye") != nullptr; }

// The suite is named for the class it tests: vx::LoggingTableData stays qualified in this file.
class LoggingTableData : public ::testing::Test {
protected:
  // Must be declared before the scope that receives its raw pointer: members are destroyed in
  // reverse order, so the services outlive that scope. The clock and its scope below depend on the
  // same order.
  std::unique_ptr<platform::PlatformServices> registry = platform::fakes::makeFakePlatformServices();
  HookScope<platform::PlatformServices*> servicesScope{&platform::setServices, registry.get(), platform::services()};
  ManualClock clock{TimePoint(std::chrono::seconds(1772615107))};
  ManualClock::Scope clockScope{clock};

  void SetUp() override {
    // The key is in place before the logger is reset, and tear-down goes the other way round, so
    // each test starts from a reset logger and leaves no key behind.
    vx::setDatabaseKey(QByteArray("logging-table-test-key"));
    Logger::resetForTesting();
  }
  void TearDown() override {
    Logger::resetForTesting();
    vx::setDatabaseKey(std::nullopt);
  }
  void setScreens(QList<platform::ScreenInformation::Screen> screens) {
    // The cast is unchecked and holds only because the registry was built by
    // makeFakePlatformServices.
    static_cast<platform::fakes::FakeScreenInformation*>(registry->screenInformation())->list = std::move(screens);
  }

  // A window holding the row's cells side by side, shown on the offscreen screen.
  static void show(LoggingTableRow& row, QWidget& window) {
    // The cells change owner here: release() empties the row's pointers and the window takes the
    // widgets over. A row can therefore be shown only once, and afterwards its cells must be
    // looked up through the window.
    auto* layout = new QHBoxLayout(&window);
    for (auto& cell : row.cells) layout->addWidget(cell.release());
    window.resize(800, 600);
    window.show();
    // The clicks go through the native window handle, so the window has to be up before the first
    // one is sent.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  // A left click through the window system at the middle of `target`, as a user's click arrives:
  // at the widget under the pointer, and through the popup handling while a dialog is open.
  static void click(QWidget* target) {
    // This ends only the helper; the calling test runs on after a null target.
    ASSERT_NE(target, nullptr);
    QWidget* window = target->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, target->mapTo(window, target->rect().center()));
  }
};

}  // namespace

TEST_F(LoggingTableData, CopyWithChangesWhatIsGivenAndTakesOnlyAListedTable) {
  vx::LoggingTableData data;
  EXPECT_EQ(data.searchText, "");
  EXPECT_EQ(data.table(), "");
  EXPECT_TRUE(data.tables().isEmpty());
  EXPECT_TRUE(data.rows.isEmpty());
  EXPECT_EQ(data.rowsCount, 0);
  EXPECT_EQ(data.rowsPerPage, 10);
  EXPECT_EQ(data.sortIndex, 0);
  EXPECT_EQ(data.currentIndex, 0);
  EXPECT_FALSE(data.sortAscending);

  const QString newest = "logs_2026_03_04_09_05_07_250Z", older = "logs_2026_03_03_08_00_00_000Z";
  data.setTables({tableRow(newest), tableRow(older)});
  // A list alone selects nothing; a table is shown only after setTable accepts its name.
  EXPECT_EQ(data.table(), "");
  ASSERT_TRUE(data.setTable(newest));
  data.rows = {logRow(1), logRow(2)};
  data.rowsCount = 42;

  // The page position is always given, while the named changes are optional: what is left out
  // keeps its value, including the rows and the table list.
  const vx::LoggingTableData copy = data.copyWith(20, {.searchText = "boom", .sortIndex = 1});
  EXPECT_EQ(copy.currentIndex, 20);
  EXPECT_EQ(copy.searchText, "boom");
  EXPECT_EQ(copy.sortIndex, 1);
  EXPECT_EQ(copy.rowsPerPage, 10);
  EXPECT_FALSE(copy.sortAscending);
  EXPECT_EQ(copy.table(), newest);
  EXPECT_EQ(copy.tables(), data.tables());
  EXPECT_EQ(copy.rows, data.rows);
  EXPECT_EQ(copy.rowsCount, 42);
  EXPECT_EQ(data.currentIndex, 0);  // the original is left as it was

  const vx::LoggingTableData other = copy.copyWith(0, {.rowsPerPage = 25, .sortAscending = true, .table = older});
  EXPECT_EQ(other.table(), older);
  EXPECT_EQ(other.rowsPerPage, 25);
  EXPECT_TRUE(other.sortAscending);
  EXPECT_EQ(other.searchText, "boom");

  // Only a name of the list is taken; the table goes into the log queries.
  for (const QString name : {"logs_2020_01_01_00_00_00_000Z", "", "sqlite_master", "logs_x\" --"}) {
    SCOPED_TRACE(name.toStdString());
    // An unknown name in copyWith is passed over and the old table stays, whereas setTable reports
    // the refusal by returning false.
    EXPECT_EQ(data.copyWith(0, {.table = name}).table(), newest);
    vx::LoggingTableData changed = data;
    EXPECT_FALSE(changed.setTable(name));
    EXPECT_EQ(changed.table(), newest);
  }
  // A new list that no longer names the shown table leaves none shown.
  vx::LoggingTableData relisted = data;
  relisted.setTables({tableRow(older)});
  EXPECT_EQ(relisted.table(), "");
  // The dropped choice is not remembered: naming the table again in a later list does not bring it
  // back.
  relisted.setTables({tableRow(older), tableRow(newest)});
  EXPECT_EQ(relisted.table(), "");
  // The choice follows the name and not the position, so reordering the list keeps it.
  data.setTables({tableRow(older), tableRow(newest)});
  EXPECT_EQ(data.table(), newest);
}

TEST_F(LoggingTableData, SortTextFollowsTheSortIndexAndDirection) {
  struct Case {
    int index;
    bool ascending;
    const char *column, *direction;
  };
  for (const Case& c : {Case{0, false, "date", "DESC"}, Case{0, true, "date", "ASC"}, Case{1, false, "level", "DESC"},
                        Case{1, true, "level", "ASC"}}) {
    vx::LoggingTableData data;
    data.sortIndex = c.index;
    data.sortAscending = c.ascending;
    // Index 0 sorts by date and 1 by level, the direction coming from the flag alone.
    EXPECT_EQ(data.sortColumn(), c.column) << c.index << c.ascending;
    EXPECT_EQ(data.sortDirection(), c.direction) << c.index << c.ascending;
  }
}

TEST_F(LoggingTableData, GetRowShowsTheRowAtItsPlaceInThePageAndEmptyCellsOutsideIt) {
  QList<QVariantMap> page;
  for (int i = 0; i < 10; ++i) page << logRow(i, "#0 main");
  vx::LoggingTableData state;
  state.rows = page;
  state.rowsCount = 95;
  // The ten rows held here stand for positions 20 to 29 of 95. Position 25 is therefore rows[25 -
  // 20], the entry with number 5.
  state.currentIndex = 20;
  const LoggingData data = LoggingData::of(state, nullptr);
  // The count is the total over the pages and not the ten rows loaded.
  EXPECT_EQ(data.rowCount(), 95);

  const LoggingTableRow sixth = data.getRow(25);
  EXPECT_EQ(sixth.key, 25);
  EXPECT_EQ(textOf(*sixth.cells[0]), "2026-03-04 09:05:05.000Z");
  EXPECT_EQ(textOf(*sixth.cells[1]), "WARN");
  EXPECT_EQ(textOf(*sixth.cells[2]), "entry 5");
  EXPECT_TRUE(hasEye(*sixth.cells[3]));
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(sixth.cells[i]->accessibleName(), LoggingData::columns()[i]);

  struct Case {
    QList<QVariantMap> rows;
    int position;
  };
  // Before the page, after it, a page still loading (3 of 10 rows), no rows at all.
  for (const Case& c : {Case{page, 19}, Case{page, 30}, Case{page.mid(0, 3), 23}, Case{{}, 20}}) {
    SCOPED_TRACE(c.position);
    // Subtracting the page start gives -1, 10, 3 and 0 for the four cases, each just outside the
    // rows at hand. The row must still hold real, empty cells, because a table asks for positions
    // that are not loaded yet.
    const LoggingTableRow row = LoggingData{.rows = c.rows, .rowsCount = 95, .currentIndex = 20}.getRow(c.position);
    EXPECT_EQ(row.key, c.position);
    for (const auto& cell : row.cells) {
      ASSERT_NE(cell, nullptr);
      EXPECT_EQ(textOf(*cell), "");
      EXPECT_FALSE(hasEye(*cell));
    }
  }
  // The counterpart to the loading case: position 22 is index 2, the last of the three rows
  // present, and is shown normally.
  EXPECT_EQ(textOf(*LoggingData{.rows = page.mid(0, 3), .currentIndex = 20}.getRow(22).cells[2]), "entry 2");
}

TEST_F(LoggingTableData, TheDateIsCappedOnlyOnANarrowScreen) {
  using Screen = platform::ScreenInformation::Screen;
  struct Case {
    int width;
    int dateMax;
  };
  // The limit lies between 849 and 850. QWIDGETSIZE_MAX is Qt's value for a widget without a
  // maximum, so 850 and wider means no cap; the description keeps its 200 in either case.
  for (const Case& c : {Case{800, 100}, Case{849, 100}, Case{850, QWIDGETSIZE_MAX}, Case{1920, QWIDGETSIZE_MAX}}) {
    SCOPED_TRACE(c.width);
    setScreens({Screen{QRect(0, 0, c.width, 700), QRect(0, 0, c.width, 660), 1.0, true}});
    const LoggingTableRow row = LoggingData{.rows = {logRow(1)}, .rowsCount = 1}.getRow(0);
    EXPECT_EQ(row.cells[0]->maximumWidth(), c.dateMax);
    EXPECT_EQ(row.cells[2]->maximumWidth(), 200);
  }

  // The screen the viewer's window is on counts, not the primary one.
  setScreens({Screen{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040), 1.0, true},
              Screen{QRect(1920, 0, 800, 600), QRect(1920, 0, 800, 560), 1.0, false}});
  QWidget window;
  // x = 2000 falls on the second screen, which starts at 1920 and is 800 wide, so the date is
  // capped. Moving the window to x = 100 puts it on the wide screen and the cap goes.
  window.setGeometry(2000, 50, 600, 400);
  EXPECT_EQ((LoggingData{.rows = {logRow(1)}, .context = &window}.getRow(0).cells[0]->maximumWidth()), 100);
  window.setGeometry(100, 50, 600, 400);
  EXPECT_EQ((LoggingData{.rows = {logRow(1)}, .context = &window}.getRow(0).cells[0]->maximumWidth()), QWIDGETSIZE_MAX);
}

TEST_F(LoggingTableData, OnlyARealStackShowsTheEye) {
  QVariantMap noStack = logRow(0);
  noStack.remove("stack");
  // Four ways of having no stack: an empty text, the word "null", an invalid value and a missing
  // key.
  for (const QVariantMap& entry : {logRow(0, ""), logRow(0, "null"), logRow(0, QVariant()), noStack}) {
    SCOPED_TRACE(entry.value("stack").toString().toStdString());
    QWidget window;
    LoggingTableRow row = LoggingData{.rows = {entry}, .rowsCount = 1, .context = &window}.getRow(0);
    EXPECT_FALSE(hasEye(*row.cells[3]));
    EXPECT_EQ(textOf(*row.cells[3]), "");
    show(row, window);
    click(window.findChild<QWidget*>("loggingTable.stack"));
    EXPECT_EQ(window.findChild<QDialog*>(), nullptr);  // the cell does nothing
  }
}

TEST_F(LoggingTableData, TheDetailDialogsShowTheWholeTextAndCloseOnAClickOutside) {
  // 38 characters repeated 20 times make 760, far more than a cell 200 pixels wide can show, so
  // the dialog must take its text from the entry and not from the cell.
  const QString description = QString("a long description of what went wrong ").repeated(20);
  QVariantMap entry = logRow(7, "#0 main\n#1 start");
  entry["description"] = description;
  QWidget window;
  LoggingTableRow row = LoggingData{.rows = {entry}, .rowsCount = 1, .context = &window}.getRow(0);
  show(row, window);

  struct Case {
    const char *cell, *dialog;
    QString title, body;
  };
  for (const Case& c : {Case{"loggingTable.description", "loggingTable.descriptionDialog",
                             "2026-03-04 09:05:07.000Z - WARN", description},
                        Case{"loggingTable.stack", "loggingTable.stackDialog", "Stack trace", "#0 main\n#1 start"}}) {
    SCOPED_TRACE(c.cell);
    click(window.findChild<QWidget*>(c.cell));
    // A guarded pointer, because closing the dialog also leads to its deletion; it turns null then
    // instead of dangling, and the checks below rely on that.
    QPointer<QDialog> dialog = window.findChild<QDialog*>(c.dialog);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->findChild<QLabel*>(QString(c.dialog) + ".title")->text(), c.title);
    EXPECT_EQ(dialog->findChild<QLabel*>(QString(c.dialog) + ".body")->text(), c.body);

    click(dialog->findChild<QLabel*>(QString(c.dialog) + ".title"));  // a click inside keeps it open
    EXPECT_TRUE(dialog->isVisible());
    // Sent to the main window at its corner, so the click lands outside the dialog.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_FALSE(dialog && dialog->isVisible());
    // Deferred deletions wait for an event loop, and none is running here, so they are delivered
    // by hand. The dialog is then gone before the next case opens its own.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialog, nullptr);
  }
}

TEST_F(LoggingTableData, SearchesFindExactlyTheRowsThatContainTheText) {
  vx::test::runTask(Logger::init(),
                    vx::test::virtualTime(clock, std::chrono::seconds(5), std::chrono::milliseconds(50)));
  // The messages come in pairs: one contains the searched text literally, the other would match
  // only if % or _ acted as an SQL wildcard, or if the apostrophe were dropped. "50%" must not
  // find "upload 500 done".
  for (const char* message :
       {"upload 50% done", "upload 500 done", "a_b failed", "axb failed", "it's here", "its here"})
    Logger::info(message);
  // Flushed before the tables are listed and searched, so that the messages can be found there.
  Logger::flush();

  vx::LoggingTableData data;
  data.setTables(Logger::getLogsTableNames());
  ASSERT_FALSE(data.tables().isEmpty());
  ASSERT_TRUE(data.setTable(data.tables().first().value("name").toString()));

  struct Case {
    QString search;
    QStringList found;
  };
  // Rows are stored with an apostrophe as a double quote.
  for (const Case& c : {Case{"50%", {"upload 50% done"}}, Case{"a_b", {"a_b failed"}}, Case{"it's", {"it\"s here"}}}) {
    SCOPED_TRACE(c.search.toStdString());
    const vx::LoggingTableData searched = data.copyWith(0, {.searchText = c.search});
    // The record supplies the whole query: table, page size, offset, order and search text. The
    // search is given as typed, with its apostrophe, and must still match the stored form.
    const auto rows = Logger::getLogsFromLocal(searched.table(), searched.rowsPerPage,
                                               {.offset = searched.currentIndex,
                                                .orderBy = searched.sortColumn(),
                                                .orderDirection = searched.sortDirection(),
                                                .search = searched.searchText});
    QStringList found;
    for (const auto& row : rows) found << row.value("description").toString();
    EXPECT_EQ(found, c.found);
    // The count has to apply the same search as the rows, or the pager would offer pages that do
    // not exist.
    EXPECT_EQ(Logger::getLogsCountFromLocal(searched.table(), searched.searchText), c.found.size());
  }
}
