#pragma once

// The data of the log viewer: its state record (which log table, search, sort and page) and the
// source of its paginated table, which turns the rows of the shown page into table rows whose
// cells open the detail dialogs.

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

namespace vx {

// The options of LoggingTableData::copyWith; each one not given keeps the old value.
struct LoggingTableChanges {
  std::optional<int> rowsPerPage = {};
  std::optional<QString> searchText = {};
  std::optional<bool> sortAscending = {};
  std::optional<int> sortIndex = {};
  std::optional<QString> table = {};  // taken only when it is one of `tables`
};

// The log viewer's state. The viewer's state replaces it whole on each change.
class LoggingTableData {
public:
  QString searchText;
  QList<QVariantMap> rows;  // the rows of the page shown: id, date, level, description, stack
  qint64 rowsCount = 0;  // rows of the shown table that match the search
  int rowsPerPage = 10;
  int sortIndex = 0;  // 0 date, 1 level
  int currentIndex = 0;  // position of the first row of the page in the whole result
  bool sortAscending = false;

  // The log tables, newest first: the schema rows of Logger::getLogsTableNames ("name" of each).
  const QList<QVariantMap>& tables() const { return tables_; }
  // Replaces the list; the shown table stays only when the new list still names it.
  void setTables(QList<QVariantMap> tables);
  // The name of the log table shown; empty when none. Always a name of `tables`: it goes into the
  // log queries.
  const QString& table() const { return table_; }
  // Shows `name` when it is the name of one of `tables`; any other name leaves the table as it is.
  // Returns whether `name` is now shown.
  bool setTable(const QString& name);

  using Changes = LoggingTableChanges;
  LoggingTableData copyWith(int currentIndex, const Changes& changes = {}) const;

  // The sort of the log queries: the column ("date" for index 0, "level" for 1) and the direction
  // ("ASC" or "DESC"). Any other index sorts by date.
  QString sortColumn() const;
  QString sortDirection() const;

  bool operator==(const LoggingTableData&) const = default;

private:
  QList<QVariantMap> tables_;
  QString table_;
};

// One row of the log viewer's table: keyed by its position in the whole result, with the four
// cells in the order of LoggingData::columns(). The cells have no parent until the table takes
// them. The rows have no selection.
struct LoggingTableRow {
  int key = 0;
  std::array<std::unique_ptr<QWidget>, 4> cells;
};

// The source of the log viewer's paginated table, built from the state record on each rebuild.
class LoggingData {
public:
  // Below this screen width (logical pixels) the date cell is at most dateMaxWidth wide.
  static constexpr int narrowScreenWidth = 850;
  static constexpr int dateMaxWidth = 100;
  static constexpr int descriptionMaxWidth = 200;

  QList<QVariantMap> rows = {};  // the rows of the shown page
  qint64 rowsCount = 0;  // the table's row count
  int currentIndex = 0;  // position of the first of `rows` in the whole result
  QPointer<QWidget> context = {};  // where the detail dialogs open

  static LoggingData of(const LoggingTableData& data, QWidget* context);

  // "Date", "Level", "Description", "Stack Trace".
  static const std::array<QString, 4>& columns();

  qint64 rowCount() const { return rowsCount; }
  // The table row at overall position `index`: empty cells when the position is outside the
  // loaded page. The description cell opens a dialog with the whole description, the stack cell
  // (an eye, only for a real stack) one with the stack; a click outside closes either.
  LoggingTableRow getRow(int index) const;
};

}  // namespace vx
