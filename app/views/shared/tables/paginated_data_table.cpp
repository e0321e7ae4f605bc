/*
 * Draws and runs a table that knows only the page it was last given. The constructor lays the
 * heads in row 0 of a grid and builds the footer; show() then replaces the cells below the heads
 * and brings the footer up to date. Presses on heads, page buttons and the size box only emit
 * signals, so nothing moves until the owner answers with show() or setSort(). The button states,
 * the position text and the targets of the page buttons all come from the row count, first row and
 * page size stored by show().
 */
#include "views/shared/tables/paginated_data_table.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "utils/constants/colors.h"
#include "views/shared/theme/sizes.h"
#include "views/shared/theme/theme.h"

namespace vx::views {
namespace {

// Used for both measuring and painting a head, so the width asked for fits the text drawn.
QFont headingFont(const QWidget* widget) {
  QFont f = widget->font();
  f.setPixelSize(14);
  f.setWeight(QFont::DemiBold);
  return f;
}

// A column head: its label, and for the sorted column an arrow up (ascending) or down.
class SortHead : public QAbstractButton {
public:
  SortHead(const QString& label, bool sortable, QWidget* parent) : QAbstractButton(parent), sortable_(sortable) {
    setText(label);
    setAccessibleName(label);
    setObjectName(QStringLiteral("table.head.") + label);
    setEnabled(true);
    setFocusPolicy(sortable ? Qt::StrongFocus : Qt::NoFocus);
    if (sortable) setCursor(Qt::PointingHandCursor);
    setFixedHeight(PaginatedDataTable::headingHeight);
  }
  void showArrow(bool shown, bool ascending) {
    arrow_ = shown;
    ascending_ = ascending;
    setAccessibleDescription(
        shown ? (ascending ? QStringLiteral("sorted ascending") : QStringLiteral("sorted descending")) : QString());
    update();
  }
  bool sortable() const { return sortable_; }
  // The 28 extra pixels hold the gap of 6 and the arrow of 8, and leave 14 free. A label 50 wide
  // asks for 78, with its arrow from 56 to 64.
  QSize sizeHint() const override {
    const QFontMetrics m(headingFont(this));
    return {m.horizontalAdvance(text()) + 28, PaginatedDataTable::headingHeight};
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(headingFont(this));
    p.setPen(strongTextColor);
    const QFontMetrics m(p.font());
    const QRect textBox = rect().adjusted(0, 0, -20, 0);
    p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, text());
    if (arrow_) {
      // In a narrow column the arrow stops 14 pixels before the right edge, while the text is cut
      // off at 20, so they don't overlap. A label 50 wide in a head 60 wide gets its arrow at 46,
      // not 56.
      const double x = std::min(textBox.left() + m.horizontalAdvance(text()) + 6, width() - 14);
      const double y = height() / 2.0;
      QPolygonF tip;
      // y grows downwards, so the tip at y - 4 points up.
      if (ascending_) tip << QPointF(x, y + 3) << QPointF(x + 8, y + 3) << QPointF(x + 4, y - 4);
      else tip << QPointF(x, y - 3) << QPointF(x + 8, y - 3) << QPointF(x + 4, y + 4);
      p.setPen(Qt::NoPen);
      p.setBrush(strongTextColor);
      p.drawPolygon(tip);
    }
    if (hasFocus()) {
      p.setPen(QPen(primaryColor, 1));
      p.setBrush(Qt::NoBrush);
      p.drawRect(rect().adjusted(0, 8, -1, -9));
    }
  }

private:
  bool sortable_;
  bool arrow_ = false;
  bool ascending_ = false;
};

// A chevron button of the footer, pointing left (previous page) or right.
class PageButton : public QAbstractButton {
public:
  PageButton(bool forward, const QString& name, QWidget* parent) : QAbstractButton(parent), forward_(forward) {
    setAccessibleName(name);
    setToolTip(name);
    setObjectName(forward ? QStringLiteral("table.nextPage") : QStringLiteral("table.previousPage"));
    setCursor(Qt::PointingHandCursor);
    setFixedSize(theme::sizes::tables::pageButtonSide, theme::sizes::tables::pageButtonSide);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(isEnabled() ? strongTextColor : disabledColor, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF c = QRectF(rect()).center();
    // The sign of dx mirrors the line: the middle point lies 3 pixels right of the centre for
    // forward, 3 left for back.
    const double dx = forward_ ? 3 : -3;
    p.drawPolyline(
        QPolygonF{QPointF(c.x() - dx, c.y() - 6), QPointF(c.x() + dx, c.y()), QPointF(c.x() - dx, c.y() + 6)});
    if (hasFocus()) {
      p.setPen(QPen(primaryColor, 1));
      p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
  }

private:
  bool forward_;
};

}  // namespace

PaginatedDataTable::PaginatedDataTable(QList<Column> columns, QWidget* parent)
    : QWidget(parent), columns_(std::move(columns)) {
  setObjectName(QStringLiteral("table"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* body = new QWidget(this);
  grid_ = new QGridLayout(body);
  grid_->setContentsMargins(theme::space::l, 0, theme::space::l, 0);
  grid_->setHorizontalSpacing(theme::space::xxl);
  grid_->setVerticalSpacing(0);
  for (int i = 0; i < columns_.size(); ++i) {
    auto* head = new SortHead(columns_[i].label, columns_[i].sortable, body);
    // Unsortable heads are kept too, so that a head's index is its column's index, as showSort()
    // relies on.
    heads_ << head;
    grid_->addWidget(head, 0, i);
    if (!columns_[i].sortable) continue;
    // The sort state is read at the press. Sorted ascending on column 2, a press there asks for
    // descending and a press on column 0 for ascending.
    connect(head, &QAbstractButton::clicked, this,
            [this, i] { emit sortRequested(i, i == sortColumn_ ? !sortAscending_ : true); });
  }
  column->addWidget(body);
  column->addStretch(1);

  auto* footer = new QWidget(this);
  footer->setObjectName(QStringLiteral("table.footer"));
  footer->setFixedHeight(theme::sizes::tables::footerHeight);
  auto* row = new QHBoxLayout(footer);
  row->setContentsMargins(theme::space::l, 0, theme::space::sm, 0);
  row->setSpacing(theme::space::ml);
  row->addStretch(1);
  auto* perPage = new QLabel(QStringLiteral("Rows per page:"), footer);
  row->addWidget(perPage);
  pageSize_ = new QComboBox(footer);
  pageSize_->setObjectName(QStringLiteral("table.rowsPerPage"));
  pageSize_->setAccessibleName(QStringLiteral("Rows per page"));
  perPage->setBuddy(pageSize_);
  for (int n : availableRowsPerPage) pageSize_->addItem(QString::number(n), n);
  // activated comes only from the user's choice, so setCurrentIndex in show() does not lead back
  // here. It also comes when the same size is picked again, hence the comparison.
  connect(pageSize_, &QComboBox::activated, this, [this](int index) {
    const int n = pageSize_->itemData(index).toInt();
    if (n != rowsPerPage_) emit rowsPerPageChanged(n);
  });
  row->addWidget(pageSize_);
  row->addSpacing(theme::space::xl);
  position_ = new QLabel(footer);
  position_->setObjectName(QStringLiteral("table.position"));
  row->addWidget(position_);
  previous_ = new PageButton(false, QStringLiteral("Previous page"), footer);
  next_ = new PageButton(true, QStringLiteral("Next page"), footer);
  // Stops at 0 when the page doesn't start on a multiple of its size: from row 5 with 10 per page
  // it asks for 0, not -5.
  connect(previous_, &QAbstractButton::clicked, this, [this] { emit pageChanged(std::max(0, first_ - rowsPerPage_)); });
  connect(next_, &QAbstractButton::clicked, this, [this] {
    if (first_ + rowsPerPage_ < rowCount_) emit pageChanged(first_ + rowsPerPage_);
  });
  row->addWidget(previous_);
  row->addWidget(next_);
  column->addWidget(footer);
  showSort();
}

// Hides QWidget::show(), so use setVisible(true) to make the table itself visible. The old cells
// are deleted at once, which ends any pointer taken from cells().
void PaginatedDataTable::show(qint64 rowCount, int firstRowIndex, int rowsPerPage, const RowBuilder& rows) {
  rowCount_ = rowCount;
  first_ = firstRowIndex;
  rowsPerPage_ = rowsPerPage;
  for (auto& r : cells_)
    for (QWidget* cell : r) delete cell;
  cells_.clear();
  QWidget* body = heads_.isEmpty() ? this : heads_.front()->parentWidget();
  // Fills the full page height even on a short page: with 42 rows from row 40 and 10 per page, two
  // rows are built and eight get empty widgets.
  for (int i = 0; i < rowsPerPage; ++i) {
    const int index = firstRowIndex + i;
    std::vector<std::unique_ptr<QWidget>> made;
    if (index < rowCount && rows) made = rows(index);
    std::vector<QWidget*> placed;
    for (int c = 0; c < columns_.size(); ++c) {
      // A null or absent cell becomes an empty widget; cells beyond the last column are destroyed
      // with the vector.
      QWidget* cell = c < int(made.size()) && made[c] ? made[c].release() : new QWidget;
      cell->setParent(body);
      cell->setFixedHeight(rowHeight);
      grid_->addWidget(cell, i + 1, c);
      // Changing the parent hides a widget, so it has to be shown again.
      cell->show();
      placed.push_back(cell);
    }
    cells_.push_back(std::move(placed));
  }
  // A size that isn't among the choices leaves the box as it was, though the page still uses that
  // size.
  const int index = pageSize_->findData(rowsPerPage);
  if (index >= 0) pageSize_->setCurrentIndex(index);
  position_->setText(positionText());
  previous_->setEnabled(first_ > 0);
  next_->setEnabled(first_ + rowsPerPage_ < rowCount_);
}

QString PaginatedDataTable::positionText() const {
  const qint64 from = rowCount_ == 0 ? 0 : first_ + 1;
  // Widened before the addition so the sum is not limited to int. From row 40 with 10 per page, 42
  // rows give "41–42 of 42"; an empty list gives "0–0 of 0".
  const qint64 to = std::min<qint64>(rowCount_, qint64(first_) + rowsPerPage_);
  return QStringLiteral("%1–%2 of %3").arg(from).arg(to).arg(rowCount_);
}

void PaginatedDataTable::setSort(int column, bool ascending) {
  sortColumn_ = column;
  sortAscending_ = ascending;
  showSort();
}

// An index that matches no sortable column, such as -1, leaves every head without an arrow.
void PaginatedDataTable::showSort() {
  for (int i = 0; i < heads_.size(); ++i)
    static_cast<SortHead*>(heads_[i])->showArrow(columns_[i].sortable && i == sortColumn_, sortAscending_);
}

// Emits even when already on the first page; the old rows stay visible until the owner calls
// show().
void PaginatedDataTable::toFirstPage() {
  first_ = 0;
  emit pageChanged(0);
}

}  // namespace vx::views
