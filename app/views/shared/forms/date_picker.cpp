/*
 * Draws a date picker that drills from a century down to a single day. view_ and period_ say which
 * page is up; showPage sets both, rounds the period to the page's first day and calls render,
 * which refreshes the header and either the calendar or the grid of cells. The arrows, the title
 * and the cells move through showPage, while the calendar's own page turns write period_ directly.
 * Picking a day only fills selected_; the date leaves through accepted when OK is pressed.
 */
#include "views/shared/forms/date_picker.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

#include "utils/constants/colors.h"
#include "views/shared/forms/form_colors.h"
#include "views/shared/forms/form_icons.h"
#include "views/shared/strings/form_strings.h"
#include "views/shared/theme/sizes.h"
#include "views/shared/theme/theme.h"

namespace vx::views {
namespace {

// Twelve cells make three rows of four: the months of a year, or ten years or decades with one
// neighbour at either end.
constexpr int columns = 4;
constexpr int cellCount = 12;
constexpr int headerIconSize = 20;

// Fixed, so month names stay English whatever the system locale is.
QLocale english() { return QLocale(QLocale::English, QLocale::UnitedStates); }

// The first day of the page that holds `date`.
QDate pageStart(DatePickerView view, QDate date) {
  // The remainder drops the odd years: 1987 gives 1980 for a decade (1987 - 7) and 1900 for a
  // century (1987 - 87).
  switch (view) {
    case DatePickerView::month: return QDate(date.year(), date.month(), 1);
    case DatePickerView::year: return QDate(date.year(), 1, 1);
    case DatePickerView::decade: return QDate(date.year() - date.year() % 10, 1, 1);
    case DatePickerView::century: return QDate(date.year() - date.year() % 100, 1, 1);
  }
  return date;
}

// The last day of the period a cell or page starting at `start` stands for.
QDate periodEnd(DatePickerView view, QDate start) {
  // Going to the next period and back one day avoids a table of month lengths: 1 February 2024
  // becomes 1 March, then 29 February.
  switch (view) {
    case DatePickerView::month: return start.addMonths(1).addDays(-1);
    case DatePickerView::year: return start.addYears(1).addDays(-1);
    case DatePickerView::decade: return start.addYears(10).addDays(-1);
    case DatePickerView::century: return start.addYears(100).addDays(-1);
  }
  return start;
}

// The view one page down: a century's cells are decades, a decade's years, a year's months.
DatePickerView below(DatePickerView view) {
  switch (view) {
    case DatePickerView::century: return DatePickerView::decade;
    case DatePickerView::decade: return DatePickerView::year;
    default: return DatePickerView::month;
  }
}

// Paints just its glyph, without the style's button frame, so the glyph's colour is what shows
// whether paging is possible; render sets the enabled state behind it.
class ChevronButton : public QToolButton {
public:
  ChevronButton(formIcons::Glyph glyph, QWidget* parent) : QToolButton(parent), glyph_(glyph) {
    setAutoRaise(true);
    setFixedSize(theme::sizes::forms::datePickerChevronSide, theme::sizes::forms::datePickerChevronSide);
    setCursor(Qt::PointingHandCursor);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QColor color = isEnabled() ? formColors::slate : formColors::inactiveGrey;
    formIcons::paint(
        p, QRectF((width() - headerIconSize) / 2.0, (height() - headerIconSize) / 2.0, headerIconSize, headerIconSize),
        glyph_, color);
  }

private:
  formIcons::Glyph glyph_;
};

void styleTextButton(QAbstractButton* button, int size, int weight, const QColor& color) {
  button->setFont(theme::font(size, weight));
  QPalette pal = button->palette();
  pal.setColor(QPalette::ButtonText, color);
  pal.setColor(QPalette::Button, Qt::white);
  button->setPalette(pal);
  button->setCursor(Qt::PointingHandCursor);
}

}  // namespace

// selected_ is read from options_, not from the parameter, which has been moved from by then. This
// relies on options_ being declared before selected_ in the class.
DatePicker::DatePicker(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), selected_(options_.selected) {
  setObjectName(QStringLiteral("datePicker"));
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::space::sPlus);

  auto* header = new QHBoxLayout;
  previous_ = new ChevronButton(formIcons::Glyph::chevronLeft, this);
  previous_->setObjectName(QStringLiteral("datePicker.previous"));
  previous_->setAccessibleName(strings::previousPage);
  auto* title = new QPushButton(this);
  title->setFlat(true);
  title->setObjectName(QStringLiteral("datePicker.title"));
  styleTextButton(title, 14, 500, primaryColor);
  title_ = title;
  next_ = new ChevronButton(formIcons::Glyph::chevronRight, this);
  next_->setObjectName(QStringLiteral("datePicker.next"));
  next_->setAccessibleName(strings::nextPage);
  header->addWidget(title_, 1, Qt::AlignLeft);
  header->addWidget(previous_);
  header->addWidget(next_);
  column->addLayout(header);
  connect(previous_, &QAbstractButton::clicked, this, [this] { previous(); });
  connect(next_, &QAbstractButton::clicked, this, [this] { next(); });
  connect(title_, &QAbstractButton::clicked, this, [this] { climb(); });

  pages_ = new QStackedWidget(this);
  grid_ = new QWidget(pages_);
  auto* grid = new QGridLayout(grid_);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(theme::space::xs);
  // Cell 5 sits in row 1, column 1. A button knows just its index; what it stands for is worked
  // out again from cells() when it is clicked.
  for (int i = 0; i < cellCount; ++i) {
    auto* cell = new QPushButton(grid_);
    cell->setFlat(true);
    cell->setObjectName(QStringLiteral("datePicker.cell%1").arg(i));
    cell->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    styleTextButton(cell, 12, 400, primaryColor);
    grid->addWidget(cell, i / columns, i % columns);
    connect(cell, &QAbstractButton::clicked, this, [this, i] { chooseCell(i); });
    cellButtons_ << cell;
  }
  pages_->addWidget(grid_);

  calendar_ = new QCalendarWidget(pages_);
  calendar_->setObjectName(QStringLiteral("datePicker.calendar"));
  // The picker's own header takes the place of the calendar's navigation bar.
  calendar_->setNavigationBarVisible(false);
  calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  calendar_->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
  calendar_->setFirstDayOfWeek(Qt::Sunday);
  calendar_->setLocale(english());
  calendar_->setGridVisible(false);
  calendar_->setFont(theme::font(12));
  calendar_->setDateRange(options_.minimum, options_.maximum);
  // Without this format QCalendarWidget draws weekend days in red.
  QTextCharFormat weekend;
  weekend.setForeground(primaryColor);
  calendar_->setWeekdayTextFormat(Qt::Saturday, weekend);
  calendar_->setWeekdayTextFormat(Qt::Sunday, weekend);
  pages_->addWidget(calendar_);
  connect(calendar_, &QCalendarWidget::clicked, this, [this](QDate day) { chooseDay(day); });
  // The calendar can turn its page by itself, for example from the keyboard; following it here
  // keeps the title and the arrows in step.
  connect(calendar_, &QCalendarWidget::currentPageChanged, this, [this](int year, int month) {
    if (view_ == DatePickerView::month) {
      period_ = QDate(year, month, 1);
      render();
    }
  });
  column->addWidget(pages_, 1);

  auto* actions = new QHBoxLayout;
  actions->addStretch(1);
  cancel_ = new QPushButton(strings::pickerCancel, this);
  cancel_->setObjectName(QStringLiteral("datePicker.cancel"));
  ok_ = new QPushButton(strings::pickerOk, this);
  ok_->setObjectName(QStringLiteral("datePicker.ok"));
  for (QPushButton* b : {cancel_, ok_}) {
    b->setFlat(true);
    styleTextButton(b, 14, 600, formColors::blue);
    actions->addWidget(b);
  }
  column->addLayout(actions);
  connect(cancel_, &QAbstractButton::clicked, this, [this] { emit cancelled(); });
  connect(ok_, &QAbstractButton::clicked, this, [this] {
    if (selected_) emit accepted(*selected_);
  });

  // An unset displayDate is an invalid QDate, so the picker then opens around 1990.
  const QDate display = options_.displayDate.isValid() ? options_.displayDate : QDate(1990, 1, 1);
  if (selected_) calendar_->setSelectedDate(*selected_);
  updateSelectionLook();
  // This renders, so it has to come after the header, the grid and the calendar have been built.
  showPage(options_.initialView, display);
}

QAbstractButton* DatePicker::titleButton() const { return title_; }

QString DatePicker::title() const {
  switch (view_) {
    case DatePickerView::month:
      return english().monthName(period_.month()) + QLatin1Char(' ') + QString::number(period_.year());
    case DatePickerView::year: return QString::number(period_.year());
    case DatePickerView::decade: return QStringLiteral("%1 - %2").arg(period_.year()).arg(period_.year() + 9);
    case DatePickerView::century: return QStringLiteral("%1 - %2").arg(period_.year()).arg(period_.year() + 99);
  }
  return {};
}

// The month page has no cells, since the calendar draws it; chooseCell therefore ignores any index
// there.
QList<DatePicker::Cell> DatePicker::cells() const {
  QList<Cell> out;
  if (view_ == DatePickerView::month) return out;
  const DatePickerView cellView = below(view_);
  for (int i = 0; i < cellCount; ++i) {
    QDate start;
    QString text;
    // Index 0 is the decade before the page: for 1900 the cells run from 1890 - 1899 to 2000 -
    // 2009, so the first and last lie outside the century.
    if (view_ == DatePickerView::century) {
      start = period_.addYears((i - 1) * 10);
      text = QStringLiteral("%1 - %2").arg(start.year()).arg(start.year() + 9);
    } else if (view_ == DatePickerView::decade) {
      // The same shift by one: the 1990 page runs from 1989 to 2000.
      start = period_.addYears(i - 1);
      text = QString::number(start.year());
    } else {
      start = period_.addMonths(i);
      text = english().monthName(start.month(), QLocale::ShortFormat);
    }
    // One day inside the limits is enough. With a minimum of 15 June 1990, June is enabled because
    // it ends on the 30th, and May is not because it ends before the minimum.
    const bool enabled = periodEnd(cellView, start) >= options_.minimum && start <= options_.maximum;
    out.append({text, start, enabled});
  }
  return out;
}

// Any date within the wanted period will do, as pageStart rounds it. The period is not held to the
// minimum and maximum here.
void DatePicker::showPage(DatePickerView view, QDate period) {
  view_ = view;
  period_ = pageStart(view, period);
  if (view_ == DatePickerView::month) {
    // Setting the page would otherwise emit currentPageChanged, whose handler renders too, and the
    // page would be drawn twice.
    const QSignalBlocker block(calendar_);
    calendar_->setCurrentPage(period_.year(), period_.month());
  }
  render();
}

// Does not test the minimum itself: render disables the arrow once the page starts on or before
// it.
void DatePicker::previous() {
  switch (view_) {
    case DatePickerView::month: showPage(view_, period_.addMonths(-1)); break;
    case DatePickerView::year: showPage(view_, period_.addYears(-1)); break;
    case DatePickerView::decade: showPage(view_, period_.addYears(-10)); break;
    case DatePickerView::century: showPage(view_, period_.addYears(-100)); break;
  }
}

// As with previous, the limit sits in render, which disables the arrow once the page ends on or
// after the maximum.
void DatePicker::next() {
  switch (view_) {
    case DatePickerView::month: showPage(view_, period_.addMonths(1)); break;
    case DatePickerView::year: showPage(view_, period_.addYears(1)); break;
    case DatePickerView::decade: showPage(view_, period_.addYears(10)); break;
    case DatePickerView::century: showPage(view_, period_.addYears(100)); break;
  }
}

// Passing period_ on unchanged is enough, since showPage rounds it: June 1990 climbs to 1990, then
// to 1990 - 1999, then to 1900 - 1999.
void DatePicker::climb() {
  switch (view_) {
    case DatePickerView::month: showPage(DatePickerView::year, period_); break;
    case DatePickerView::year: showPage(DatePickerView::decade, period_); break;
    case DatePickerView::decade: showPage(DatePickerView::century, period_); break;
    case DatePickerView::century: break;
  }
}

// Only moves down a page and never changes selected_. The neighbour cells work too: 1989 on the
// 1990 page opens the months of 1989.
void DatePicker::chooseCell(int index) {
  const QList<Cell> all = cells();
  if (index < 0 || index >= all.size() || !all[index].enabled) return;
  showPage(below(view_), all[index].start);
}

void DatePicker::chooseDay(QDate day) {
  // A refused day leaves the earlier choice in place. The test also covers direct calls, which do
  // not pass through the calendar's own date range.
  if (!day.isValid() || day < options_.minimum || day > options_.maximum) return;
  selected_ = day;
  const QSignalBlocker block(calendar_);
  calendar_->setSelectedDate(day);
  updateSelectionLook();
}

// QCalendarWidget has a selected date even when the user chose none. Until selected_ is set, its
// highlight is painted white with the normal text colour, so that day looks like the others.
void DatePicker::updateSelectionLook() {
  QPalette pal = calendar_->palette();
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    pal.setColor(group, QPalette::Highlight, selected_ ? secondaryColor : QColor(Qt::white));
    pal.setColor(group, QPalette::HighlightedText, selected_ ? QColor(Qt::white) : primaryColor);
    pal.setColor(group, QPalette::Base, Qt::white);
    pal.setColor(group, QPalette::AlternateBase, Qt::white);
  }
  calendar_->setPalette(pal);
}

void DatePicker::render() {
  title_->setText(title());
  title_->setAccessibleName(title());
  title_->setEnabled(view_ != DatePickerView::century);
  const QDate end = periodEnd(view_, period_);
  // With a minimum of 1 January 1900 the 1900 century page starts right on it, so there is nothing
  // earlier to show and the arrow goes grey.
  previous_->setEnabled(period_ > options_.minimum);
  next_->setEnabled(end < options_.maximum);
  if (view_ == DatePickerView::month) {
    pages_->setCurrentWidget(calendar_);
    return;
  }
  pages_->setCurrentWidget(grid_);
  // Reached only for pages drawn as cells, where cells() returns one entry for each button, so the
  // two lists share an index.
  const QList<Cell> all = cells();
  const DatePickerView cellView = below(view_);
  for (int i = 0; i < cellButtons_.size(); ++i) {
    QPushButton* b = cellButtons_[i];
    b->setText(all[i].text);
    b->setAccessibleName(all[i].text);
    b->setEnabled(all[i].enabled);
    // Marks the way down to the chosen day: 15 June 1990 lights 1990 - 1999, then 1990, then June.
    const bool holdsSelection =
        selected_ && *selected_ >= all[i].start && *selected_ <= periodEnd(cellView, all[i].start);
    QPalette pal = b->palette();
    pal.setColor(QPalette::ButtonText, holdsSelection ? secondaryColor : primaryColor);
    // Has to follow the line above, which sets the colour for the disabled group as well.
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, formColors::inactiveGrey);
    b->setPalette(pal);
    QFont f = b->font();
    f.setWeight(holdsSelection ? QFont::DemiBold : QFont::Normal);
    b->setFont(f);
  }
}

}  // namespace vx::views
