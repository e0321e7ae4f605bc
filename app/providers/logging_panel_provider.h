#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include <qcoro/qcorotask.h>

#include "data_layer/custom/logging_table_data.h"
#include "state/state.h"

namespace vx::providers {

// Makes the log viewer's paginated table show its first page (the table then reports that page
// change through changePage). Empty when there is no table to move.
using ToFirstPage = std::function<void()>;

// The log viewer's state: which local log table is shown, its search, sort, page and the rows of
// that page. Each operation does nothing while no table data is held; otherwise it marks the
// state loading (keeping the data), queries the page (and, where it says so, the row count) of a
// changed copy and publishes that copy. Only the newest operation publishes: a page load that a
// later operation overtook is dropped, so the table's own page report never undoes a change. A
// failed count is the error state (keeping the data) and reaches the caller.
class LoggingPanel : public state::AsyncNotifier<LoggingTableData> {
public:
  static constexpr int firstRowsPerPage = 10;

  // The log tables newest first; the newest shown with its first 10 rows by date, newest first,
  // and its row count. Without log tables the empty table state.
  QCoro::Task<LoggingTableData> build(state::Ref ref);

  // Page size: the table moves to its first page before the load; recounts.
  QCoro::Task<> changeRowsPerPage(int rowsPerPage, ToFirstPage toFirstPage);
  // The page starting at row `offset`; the count is kept.
  QCoro::Task<> changePage(int offset);
  // Sorts by column 0 ("date") or 1 ("level"); any other column changes nothing. The table moves
  // to its first page after the load.
  QCoro::Task<> sortTable(int column, bool ascending, ToFirstPage toFirstPage);
  // A new search text, from the first page; recounts; the sort stays.
  QCoro::Task<> getSearchedData(QString searchText, ToFirstPage toFirstPage);
  // Another log table (one of the listed ones), keeping search and sort; recounts.
  QCoro::Task<> changeLoggingTable(QString table, ToFirstPage toFirstPage);

private:
  QCoro::Task<> load(LoggingTableData next, bool recount, ToFirstPage afterPublish);
  std::uint64_t generation_ = 0;  // of the newest operation
};

inline const auto loggingPanelProvider =
    state::asyncProvider<LoggingPanel>("loggingPanelProvider", state::Lifetime::released);

}  // namespace vx::providers
