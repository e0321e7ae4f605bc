#pragma once

#include <QAbstractButton>
#include <QDate>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "utils/timestamp.h"
#include "views/shared/forms/app_form.h"
#include "views/shared/forms/date_picker.h"

namespace vx::views {

class AppText;

class AppTextField;
class ModalHost;

// The calendar button of the date field: a painted calendar glyph.
class CalendarButton : public QAbstractButton {
  Q_OBJECT
public:
  explicit CalendarButton(QWidget* parent = nullptr);
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
};

// The dialog of the date field's picker: the field's label and a close button over the picker,
// in a white box 350 x 350.
class DatePickerDialog : public QWidget {
  Q_OBJECT
public:
  static constexpr int side = 350;
  DatePickerDialog(const QString& label, DatePicker::Options options, double iconSize, QWidget* parent = nullptr);
  DatePicker* picker() const { return picker_; }
  QAbstractButton* closeButton() const { return close_; }

signals:
  void closeRequested();

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  DatePicker* picker_;
  QAbstractButton* close_;
};

// The date field: three boxes for year, month and day that keep only digits that can still make
// a date, and a calendar button that opens a picker. The date lives in the form under `name`
// (a QDate; an invalid one for a complete date that cannot exist), the boxes under `name` +
// "_year", "_month" and "_day". The field's error shows as a red line under the row.
class AppDateField : public QWidget {
  Q_OBJECT
public:
  struct Options {
    QString name{};
    FormKey formKey{};
    std::optional<QDate> initialValue{};
    // The oldest and newest date the picker offers (callers always pass both).
    Timestamp minDate = Timestamp::utc(TimePoint{});
    Timestamp maxDate = Timestamp::utc(TimePoint{});
    QString label{};
    FieldValidator validator{};
    DatePickerView initialView = DatePickerView::century;
    std::optional<QDate> initialDisplayDate{};
    // Where the picker opens; the window's dialog layer when none is given.
    ModalHost* dialogs = nullptr;
  };

  explicit AppDateField(Options options, QWidget* parent = nullptr);

  FormFieldState* fieldState() const { return field_; }
  AppTextField* yearBox() const { return year_; }
  AppTextField* monthBox() const { return month_; }
  AppTextField* dayBox() const { return day_; }
  CalendarButton* calendarButton() const { return calendar_; }
  AppText* errorLine() const { return error_; }
  // The month whose day rules the day box follows.
  int dayRuleMonth() const { return dayRuleMonth_; }
  // The open picker dialog, or nullptr.
  DatePickerDialog* pickerDialog() const { return dialog_; }

  // Rebuilds the date from the three boxes (nothing while one is empty).
  void updateField();
  void openPicker();

protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void setDayRuleMonth(int month);
  void onMonthChanged(const QString& text);
  void takePicked(QDate date);
  void closePicker();
  void showError();
  void sizeIcon();
  QDate localDate(const Timestamp& t) const;

  Options options_;
  QPointer<FormFieldState> field_;
  AppTextField* year_ = nullptr;
  AppTextField* month_ = nullptr;
  AppTextField* day_ = nullptr;
  CalendarButton* calendar_ = nullptr;
  AppText* error_ = nullptr;
  int dayRuleMonth_ = 1;
  QPointer<DatePickerDialog> dialog_;
  QPointer<ModalHost> dialogHost_;
};

}  // namespace vx::views
