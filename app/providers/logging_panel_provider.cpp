/*
 * Keeps the log viewer's state in step with the local log tables. Build fetches the names, the
 * rows and the count in turn; the later operations make a changed copy of the held data and give
 * it to load, which queries and publishes it. A generation counter shared by the loads decides
 * which of several overlapping ones may publish.
 */
#include "providers/logging_panel_provider.h"

#include "providers/extensions/log_viewer_queries.h"

namespace vx::providers {

namespace {

LogLocalQuery pageQuery(const LoggingTableData& data) {
  return {.offset = data.currentIndex,
          .orderBy = data.sortColumn(),
          .orderDirection = data.sortDirection(),
          .search = data.searchText};
}

}  // namespace

QCoro::Task<LoggingTableData> LoggingPanel::build(state::Ref ref) {
  LoggingTableData data;
  data.rowsPerPage = firstRowsPerPage;
  LogViewerQueries& queries = *ref.read(logViewerQueriesProvider);
  auto names = queries.tableNames();
  data.setTables(co_await std::move(names));
  // Must come before the lookup below, since first() needs a list that is not empty.
  if (data.tables().isEmpty()) co_return data;
  data.setTable(data.tables().first().value(QStringLiteral("name")).toString());
  auto rows = queries.rows(data.table(), data.rowsPerPage, pageQuery(data));
  data.rows = co_await std::move(rows);
  auto count = queries.count(data.table(), data.searchText);
  data.rowsCount = co_await std::move(count);
  co_return data;
}

// Works on its own copy `next`, so the held data stays as it was until setData. Without `recount`
// the copy keeps the row count it came with.
QCoro::Task<> LoggingPanel::load(LoggingTableData next, bool recount, ToFirstPage afterPublish) {
  const std::uint64_t generation = ++generation_;
  state::Ref r = ref();
  // Whether this is still the newest operation of a live provider (`this` is valid only then).
  auto current = [this, r, generation] { return r.alive() && generation_ == generation; };
  setLoading();
  LogViewerQueries& queries = *r.read(logViewerQueriesProvider);
  auto rows = queries.rows(next.table(), next.rowsPerPage, pageQuery(next));
  next.rows = co_await std::move(rows);
  if (recount) {
    try {
      auto count = queries.count(next.table(), next.searchText);
      next.rowsCount = co_await std::move(count);
    } catch (...) {
      // An overtaken load leaves the newer one's state alone, yet its caller still gets the
      // exception.
      if (current())
        setState(state::AsyncValue<LoggingTableData>::error(std::current_exception()).withPrevious(state()));
      throw;
    }
  }
  if (!current()) co_return;
  setData(std::move(next));
  // Runs after publishing, so a changePage that the table triggers copies the new sort or search
  // instead of the old one.
  if (afterPublish) afterPublish();
}

QCoro::Task<> LoggingPanel::changeRowsPerPage(int rowsPerPage, ToFirstPage toFirstPage) {
  if (!state().hasValue()) co_return;
  // The table's page report starts a page load now; the load below overtakes it.
  if (toFirstPage) toFirstPage();
  // Checked again because the callback may have changed the state, and the next line dereferences
  // the value.
  if (!state().hasValue()) co_return;
  // The callback has already run, so load gets an empty one. If the table's page report started
  // generation 5, this load is 6, and the rows of 5 are dropped when they arrive.
  auto task = load(state().valueOrNull()->copyWith(0, {.rowsPerPage = rowsPerPage}), true, {});
  co_await std::move(task);
}

QCoro::Task<> LoggingPanel::changePage(int offset) {
  if (!state().hasValue()) co_return;
  auto task = load(state().valueOrNull()->copyWith(offset), false, {});
  co_await std::move(task);
}

QCoro::Task<> LoggingPanel::sortTable(int column, bool ascending, ToFirstPage toFirstPage) {
  if (column != 0 && column != 1) co_return;
  if (!state().hasValue()) co_return;
  // Goes back to offset 0 because the rows of a page change with the order; sorting leaves the
  // number of rows alone, so there is no recount.
  auto task = load(state().valueOrNull()->copyWith(0, {.sortAscending = ascending, .sortIndex = column}), false,
                   std::move(toFirstPage));
  co_await std::move(task);
}

QCoro::Task<> LoggingPanel::getSearchedData(QString searchText, ToFirstPage toFirstPage) {
  if (!state().hasValue()) co_return;
  auto task =
      load(state().valueOrNull()->copyWith(0, {.searchText = std::move(searchText)}), true, std::move(toFirstPage));
  co_await std::move(task);
}

QCoro::Task<> LoggingPanel::changeLoggingTable(QString table, ToFirstPage toFirstPage) {
  if (!state().hasValue()) co_return;
  auto task = load(state().valueOrNull()->copyWith(0, {.table = std::move(table)}), true, std::move(toFirstPage));
  co_await std::move(task);
}

}  // namespace vx::providers
