#pragma once

#include <QAbstractButton>
#include <QList>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QGridLayout;
class QLabel;

namespace vx::views {

class AppText;

// A table that shows one page of a longer list: sortable column heads, the rows of the page and a
// footer with the page size, the position ("11–20 of 42") and buttons to the previous and next
// page. The owner holds the data: the table asks for changes through its signals and shows what
// it is given. Page sizes: 10, 20, 50 and 100 rows.
class PaginatedDataTable : public QWidget {
  Q_OBJECT
public:
  struct Column {
    QString label;
    bool sortable = false;
  };
  // The cells of the row at overall position `index`, one per column, taken by the table.
  using RowBuilder = std::function<std::vector<std::unique_ptr<QWidget>>(int index)>;

  static inline const QList<int> availableRowsPerPage{10, 20, 50, 100};
  static constexpr int rowHeight = 48;
  static constexpr int headingHeight = 56;

  PaginatedDataTable(QList<Column> columns, QWidget* parent = nullptr);

  // Shows the page from `firstRowIndex`, `rowsPerPage` rows high, of `rowCount` rows; a row past
  // the end stays empty.
  void show(qint64 rowCount, int firstRowIndex, int rowsPerPage, const RowBuilder& rows);
  // The sort arrow: on `column`, up when ascending.
  void setSort(int column, bool ascending);
  // Moves to the first page and reports it through pageChanged.
  void toFirstPage();

  int firstRowIndex() const { return first_; }
  int rowsPerPage() const { return rowsPerPage_; }
  qint64 rowCount() const { return rowCount_; }
  // The footer's position text, "1–10 of 42".
  QString positionText() const;
  // The cells of the shown page, row by row.
  const std::vector<std::vector<QWidget*>>& cells() const { return cells_; }

signals:
  // A sortable head was pressed: the column and the new direction (the other direction on the
  // sorted column, ascending on another).
  void sortRequested(int column, bool ascending);
  // The first row of the page to show.
  void pageChanged(int firstRowIndex);
  void rowsPerPageChanged(int rowsPerPage);

private:
  void showSort();

  QList<Column> columns_;
  QList<QAbstractButton*> heads_;
  QGridLayout* grid_;
  QComboBox* pageSize_;
  QLabel* position_;
  QAbstractButton* previous_;
  QAbstractButton* next_;
  std::vector<std::vector<QWidget*>> cells_;
  qint64 rowCount_ = 0;
  int first_ = 0;
  int rowsPerPage_ = 10;
  int sortColumn_ = 0;
  bool sortAscending_ = false;
};

}  // namespace vx::views
