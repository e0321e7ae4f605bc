// The log viewer's state: its first state over the real log database, and its operations over
// queries the test answers by hand (stale loads, a failing count, the table's first-page report).

#include <gtest/gtest.h>

#include <QStringList>
#include <stdexcept>

#include "login_provider_test.h"
#include "providers/extensions/log_viewer_queries.h"
#include "providers/logging_panel_provider.h"
#include "state/state_test_support.h"
#include "support/uncaught_errors.h"
#include "utils/sqlite/database_settings.h"
#include "utils/sqlite/logger.h"
#include "data_layer/cloud/cloud_access.h"

using namespace vx;
using namespace vx::test;
using vx::providers::loggingPanelProvider;

namespace {

// Queries that wait for the test: each call is one request of `server`, its query text naming
// the call ("rows <table> <limit> <offset> <order> <direction> <search>", "count <table>
// <search>"); a rows answer is the descriptions joined by ",", a count answer the number.
class HandAnsweredQueries final : public providers::LogViewerQueries {
public:
  FakeRequests server;
  QList<QVariantMap> tables;
  QCoro::Task<QList<QVariantMap>> tableNames() override { co_return tables; }
  QCoro::Task<QList<QVariantMap>> rows(QString table, int limit, LogLocalQuery q) override {
    auto reply = server.send(QStringLiteral("rows %1 %2 %3 %4 %5 %6")
                                 .arg(table)
                                 .arg(limit)
                                 .arg(q.offset)
                                 .arg(q.orderBy, q.orderDirection, q.search));
    const QString answer = co_await std::move(reply);
    QList<QVariantMap> out;
    for (const QString& d : answer.split(QLatin1Char(','), Qt::SkipEmptyParts))
      out << QVariantMap{{QStringLiteral("description"), d}};
    co_return out;
  }
  QCoro::Task<qint64> count(QString table, QString search) override {
    auto reply = server.send(QStringLiteral("count %1 %2").arg(table, search));
    const QString answer = co_await std::move(reply);
    co_return answer.toLongLong();
  }
  QString lastQuery() const { return server.query(server.sentCount() - 1); }
};

QStringList descriptions(const LoggingTableData& data) {
  QStringList out;
  for (const auto& row : data.rows) out << row.value(QStringLiteral("description")).toString();
  return out;
}

class LoggingPanel : public LoginProviderTest {
protected:
  std::vector<state::ProviderOverride> providerOverrides() override {
    return {state::overrideWith(providers::logViewerQueriesProvider, &fake)};
  }
  providers::LoggingPanel& notifier() { return container->notifier(loggingPanelProvider); }
  const LoggingTableData& data() { return *held().valueOrNull(); }
  const state::AsyncValue<LoggingTableData>& held() {
    state_ = container->read(loggingPanelProvider);
    return state_;
  }
  // Opens the viewer on hand-answered queries: tables b and a, b's first page "1,2", 30 rows.
  void openOnHandAnsweredQueries() {
    fake.tables = {QVariantMap{{QStringLiteral("name"), QStringLiteral("logs_b")}},
                   QVariantMap{{QStringLiteral("name"), QStringLiteral("logs_a")}}};
    keep = container->listen(loggingPanelProvider, nullptr, [] {});
    endTurn();
    fake.server.answer(0, "1,2");
    fake.server.answer(1, "30");
    (void)next(loggingPanelProvider);
  }

  HandAnsweredQueries fake;
  SubscriptionPtr keep;
  state::AsyncValue<LoggingTableData> state_;
};

class LoggingPanelOnTheLogDatabase : public LoggingPanel {
protected:
  // The logger's own queries.
  std::vector<state::ProviderOverride> providerOverrides() override { return {}; }
  void SetUp() override {
    LoggingPanel::SetUp();
    setDatabaseKey(QByteArray("logging-panel-test-key"));
    Logger::resetForTesting();
  }
  void TearDown() override {
    Logger::resetForTesting();
    setDatabaseKey(std::nullopt);
    LoggingPanel::TearDown();
  }
};

}  // namespace

TEST_F(LoggingPanelOnTheLogDatabase, OpensOnTheTableWhoseNameSortsLastWithItsFirstTenRowsNewestFirst) {
  QStringList started;
  for (int start = 0; start < 3; ++start) {
    Logger::resetForTesting();  // a new start of the application
    run(Logger::init());
    started << logTableNameFor(clock.now());
    for (int i = 0; i < 12; ++i) {
      Logger::info(QStringLiteral("entry %1 of start %2").arg(i).arg(start));
      clock.advance(std::chrono::seconds(1));
    }
    clock.advance(std::chrono::minutes(5));
  }

  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE(opening ? "reopened" : "first opening");
    auto keepOpen = container->listen(loggingPanelProvider, nullptr, [] {});
    const LoggingTableData first = next(loggingPanelProvider);
    EXPECT_EQ(first.tables().size(), 3);
    EXPECT_EQ(first.table(), started.last());
    EXPECT_EQ(first.rows.size(), 10);
    EXPECT_EQ(first.rows.first().value("description"), "entry 11 of start 2");
    EXPECT_EQ(first.rowsCount, 13);  // with the logger's own line about its new table
    EXPECT_EQ(first.rowsPerPage, 10);
    EXPECT_EQ(first.sortIndex, 0);
    EXPECT_FALSE(first.sortAscending);
    EXPECT_TRUE(first.searchText.isEmpty());

    // Changed before the viewer closes; the next opening starts again from the first state.
    run(notifier().getSearchedData(QStringLiteral("start 2"), {}));
    run(notifier().sortTable(1, true, {}));
    EXPECT_EQ(container->read(loggingPanelProvider).value().rowsCount, 12);
    keepOpen->cancel();
    endTurn();
    ASSERT_FALSE(container->exists(loggingPanelProvider));
  }
}

TEST_F(LoggingPanelOnTheLogDatabase, WithoutLogTablesTheEmptyTableState) {
  const LoggingTableData empty = next(loggingPanelProvider);
  EXPECT_TRUE(empty.tables().isEmpty());
  EXPECT_TRUE(empty.table().isEmpty());
  EXPECT_TRUE(empty.rows.isEmpty());
  EXPECT_EQ(empty.rowsCount, 0);
}

TEST_F(LoggingPanel, EachOperationQueriesItsChangedCopyAndKeepsWhatItDoesNotChange) {
  openOnHandAnsweredQueries();
  EXPECT_EQ(fake.server.query(0), "rows logs_b 10 0 date DESC ");

  struct Step {
    const char* name;
    std::function<QCoro::Task<>()> operation;
    const char* rowsQuery;
    const char* countQuery;  // nullptr: the count is kept
  };
  auto& n = notifier();
  const Step steps[] = {
      {"sort by level ascending", [&] { return n.sortTable(1, true, {}); }, "rows logs_b 10 0 level ASC ", nullptr},
      {"search", [&] { return n.getSearchedData("warn", {}); }, "rows logs_b 10 0 level ASC warn", "count logs_b warn"},
      {"next page", [&] { return n.changePage(10); }, "rows logs_b 10 10 level ASC warn", nullptr},
      {"another table", [&] { return n.changeLoggingTable("logs_a", {}); }, "rows logs_a 10 0 level ASC warn",
       "count logs_a warn"},
      {"page size", [&] { return n.changeRowsPerPage(25, {}); }, "rows logs_a 25 0 level ASC warn",
       "count logs_a warn"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    const std::size_t before = fake.server.sentCount();
    auto done = start(step.operation());
    ASSERT_EQ(fake.server.sentCount(), before + 1);
    EXPECT_TRUE(held().isLoading());
    EXPECT_EQ(fake.lastQuery(), step.rowsQuery);
    fake.server.answer(before, "r");
    if (step.countQuery) {
      ASSERT_EQ(fake.server.sentCount(), before + 2);
      EXPECT_EQ(fake.lastQuery(), step.countQuery);
      fake.server.answer(before + 1, "7");
    }
    waitFor(done);
    EXPECT_TRUE(held().isData());
    EXPECT_EQ(descriptions(data()), QStringList{"r"});
  }
  EXPECT_EQ(data().rowsCount, 7);
  EXPECT_EQ(data().table(), "logs_a");

  const std::size_t sentBefore = fake.server.sentCount();
  for (const int column : {2, 3}) run(n.sortTable(column, false, {}));
  EXPECT_EQ(fake.server.sentCount(), sentBefore);
  EXPECT_TRUE(held().isData());
}

TEST_F(LoggingPanel, AStalePageLoadNeverOverwritesTheNewerState) {
  openOnHandAnsweredQueries();
  auto page = start(notifier().changePage(10));  // query 2
  auto search = start(notifier().getSearchedData("warn", {}));  // queries 3 and 4
  fake.server.answer(3, "found");
  fake.server.answer(4, "1");
  waitFor(search);
  fake.server.answer(2, "stale");
  waitFor(page);
  EXPECT_EQ(descriptions(data()), QStringList{"found"});
  EXPECT_EQ(data().searchText, "warn");
  EXPECT_EQ(data().currentIndex, 0);
  EXPECT_EQ(data().rowsCount, 1);
}

TEST_F(LoggingPanel, TheTablesFirstPageReportNeverUndoesTheOperationThatMovedIt) {
  openOnHandAnsweredQueries();
  auto& n = notifier();
  std::vector<std::shared_ptr<TaskState<void>>> reports;
  QStringList seenAtMove;
  // What the viewer's table does when moved to its first page: it reports a page change.
  auto tableMoves = [&] {
    seenAtMove << QStringLiteral("%1 %2").arg(data().rowsPerPage).arg(data().sortIndex);
    reports.push_back(start(n.changePage(0)));
  };

  // Moved after the load: the report starts from the sorted state.
  auto sort = start(n.sortTable(1, false, tableMoves));
  fake.server.answer(2, "sorted");
  waitFor(sort);
  fake.server.answer(3, "sorted again");
  waitFor(reports.back());
  EXPECT_EQ(data().sortIndex, 1);

  // Moved before the load: the report starts from the old page size and is overtaken, however
  // late it answers.
  auto size = start(n.changeRowsPerPage(25, tableMoves));  // report: query 4; own: queries 5, 6
  fake.server.answer(5, "big page");
  fake.server.answer(6, "30");
  waitFor(size);
  fake.server.answer(4, "old page size");
  waitFor(reports.back());
  EXPECT_EQ(seenAtMove, (QStringList{"10 1", "10 1"}));
  EXPECT_EQ(data().rowsPerPage, 25);
  EXPECT_EQ(descriptions(data()), QStringList{"big page"});
  EXPECT_EQ(data().sortIndex, 1);
}

TEST_F(LoggingPanel, AFailedCountIsTheErrorStateKeepingTheDataAndReachesTheCaller) {
  openOnHandAnsweredQueries();
  auto search = start(notifier().getSearchedData("warn", {}));
  fake.server.answer(2, "new rows");
  fake.server.fail(3, std::make_exception_ptr(std::runtime_error("the log database is locked")));
  waitFor(search);
  EXPECT_EQ(describe(search->error), "the log database is locked");
  const auto& failed = held();
  EXPECT_FALSE(failed.isLoading());
  EXPECT_TRUE(failed.hasError());
  ASSERT_NE(failed.valueOrNull(), nullptr);
  EXPECT_EQ(descriptions(*failed.valueOrNull()), (QStringList{"1", "2"}));  // the data before
  EXPECT_TRUE(failed.valueOrNull()->searchText.isEmpty());

  // The viewer keeps working from that data.
  auto page = start(notifier().changePage(10));
  fake.server.answer(4, "3");
  waitFor(page);
  EXPECT_TRUE(held().isData());
  EXPECT_EQ(descriptions(data()), QStringList{"3"});
}
