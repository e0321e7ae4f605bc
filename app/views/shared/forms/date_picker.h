#pragma once

#include <QDate>
#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

class QAbstractButton;
class QCalendarWidget;
class QGridLayout;
class QPushButton;
class QStackedWidget;

namespace vx::views {

class AppText;

// The page a date picker opens on: the days of a month, the months of a year, the years of a
// decade or the decades of a century.
enum class DatePickerView { month, year, decade, century };

// A single-date picker: a century page of decades, a decade page of years, a year page of months
// and a month page of days, moved between with the header's arrows and title (the title climbs a page, a cell goes
// down one). Only dates from `minimum` to `maximum` can be chosen; the chosen day shows in the
// selection colour. "OK" hands the chosen date on (with none chosen it does nothing); "CANCEL"
// gives up.
class DatePicker : public QWidget {
  Q_OBJECT
public:
  struct Options {
    DatePickerView initialView = DatePickerView::century;
    QDate displayDate{};
    std::optional<QDate> selected{};
    QDate minimum{};
    QDate maximum{};
  };

  explicit DatePicker(Options options, QWidget* parent = nullptr);

  DatePickerView view() const { return view_; }
  // The first year of the century or decade shown, or the month shown (its first day).
  QDate shownPeriod() const { return period_; }
  // The header's text: "1900 - 1999", "1990 - 1999", "1990" or "June 1990".
  QString title() const;
  std::optional<QDate> selected() const { return selected_; }

  // The cells of the century, decade or year page: their text, the first day they stand for
  // and whether they can be chosen.
  struct Cell {
    QString text;
    QDate start;
    bool enabled;
  };
  QList<Cell> cells() const;
  QCalendarWidget* calendar() const { return calendar_; }
  QAbstractButton* titleButton() const;
  QPushButton* okButton() const { return ok_; }
  QPushButton* cancelButton() const { return cancel_; }

  // What the buttons and cells do, for keyboard and mouse alike.
  void showPage(DatePickerView view, QDate period);
  void previous();
  void next();
  void climb();
  void chooseCell(int index);
  void chooseDay(QDate day);

signals:
  void accepted(QDate date);
  void cancelled();

private:
  void render();
  void updateSelectionLook();

  Options options_;
  DatePickerView view_;
  QDate period_;
  std::optional<QDate> selected_;
  QAbstractButton* previous_ = nullptr;
  QAbstractButton* next_ = nullptr;
  QAbstractButton* title_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  QWidget* grid_ = nullptr;
  QList<QPushButton*> cellButtons_;
  QCalendarWidget* calendar_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace vx::views
