/*
 * Edits one date through three text boxes or a picker dialog, with the form as the meeting point.
 * Typing goes from the boxes through updateField, which reads the parts from the form and stores
 * the date. The picker goes the other way: takePicked writes the parts to the boxes' form fields,
 * then the date itself. The month also decides which digits the day box accepts, tracked in
 * dayRuleMonth_. A form change can run callbacks that destroy this widget, so the longer sequences
 * watch themselves with a QPointer.
 */
#include "views/shared/forms/app_date_field.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <date/date.h>

#include "utils/constants/colors.h"
#include "views/shared/accessibility/kit_accessible.h"
#include "views/shared/forms/app_text_field.h"
#include "views/shared/forms/date_parts.h"
#include "views/shared/forms/form_colors.h"
#include "views/shared/forms/form_icons.h"
#include "views/shared/forms/form_text.h"
#include "views/shared/forms/validators.h"
#include "views/shared/icons/kit_icon.h"
#include "views/shared/overlays/modal_host.h"
#include "views/shared/overlays/modal_host_of.h"
#include "views/shared/strings/form_strings.h"

namespace vx::views {
namespace {

constexpr int labelGap = 10;
constexpr int iconGap = 10;
constexpr int boxGap = 20;
constexpr int errorGap = 5;
constexpr double iconDesignSize = 19;
constexpr double designHeight = 768;
constexpr int dialogPadding = 12;
constexpr int dialogRadius = 8;
constexpr int shadowBlur = 24;
constexpr int shadowOffset = 4;

const QString yearSuffix = QStringLiteral("_year");
const QString monthSuffix = QStringLiteral("_month");
const QString daySuffix = QStringLiteral("_day");

// The member pointer chooses year, month or day. A missing or invalid date gives no text, so the
// box starts empty.
std::optional<QString> partText(const std::optional<QDate>& date, int (QDate::*part)() const) {
  if (!date || !date->isValid()) return std::nullopt;
  return dateParts::boxText(((*date).*part)());
}

// A glyph button of the picker's title row.
class CloseButton : public QToolButton {
public:
  explicit CloseButton(QWidget* parent) : QToolButton(parent) {
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    paintGlyph(p, KitGlyph::clear, QRectF(rect()), formColors::slate);
  }
};

}  // namespace

CalendarButton::CalendarButton(QWidget* parent) : QAbstractButton(parent) {
  installKitAccessibility();
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleName(strings::pickDate);
}

QSize CalendarButton::sizeHint() const { return QSize(19, 19); }

void CalendarButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  formIcons::paint(p, QRectF(rect()), formIcons::Glyph::calendar, formColors::slate);
  if (hasFocus()) {
    p.setPen(QPen(formColors::blue, 1, Qt::DotLine));
    // A one-pixel pen draws the right and bottom edges just outside the given rectangle, so it is
    // made one pixel smaller to stay visible.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

DatePickerDialog::DatePickerDialog(const QString& label, DatePicker::Options options, double iconSize, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("datePickerDialog"));
  setFixedSize(side, side);
  // The dialog stands out of the page by its shadow (the barrier behind it is clear).
  auto* shadow = new QGraphicsDropShadowEffect(this);
  shadow->setBlurRadius(shadowBlur);
  shadow->setOffset(0, shadowOffset);
  shadow->setColor(dateFieldShadowColor);
  setGraphicsEffect(shadow);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(dialogPadding, dialogPadding, dialogPadding, dialogPadding);
  auto* titleRow = new QHBoxLayout;
  titleRow->addWidget(formBodyText(label, this), 1);
  close_ = new CloseButton(this);
  close_->setObjectName(QStringLiteral("datePickerDialog.close"));
  close_->setAccessibleName(strings::pickerCancel);
  // Adding 0.5 before the cut rounds to the nearest pixel. The size is settled when the dialog
  // opens and does not follow later changes of the window.
  close_->setFixedSize(int(iconSize + 0.5), int(iconSize + 0.5));
  titleRow->addWidget(close_);
  column->addLayout(titleRow);
  picker_ = new DatePicker(std::move(options), this);
  column->addWidget(picker_, 1);
  connect(close_, &QAbstractButton::clicked, this, [this] { emit closeRequested(); });
}

// The corners outside the rounded box stay unpainted, and the shadow effect follows the painted
// shape.
void DatePickerDialog::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(rect()), dialogRadius, dialogRadius);
}

AppDateField::AppDateField(Options options, QWidget* parent) : QWidget(parent), options_(std::move(options)) {
  // Names and values are read from options_ from here on, because the parameter has been moved
  // from.
  const QString& name = options_.name;
  FormKey form = options_.formKey;
  // The day rules start from the month of the date the field opens with.
  if (options_.initialValue && options_.initialValue->isValid()) dayRuleMonth_ = options_.initialValue->month();

  if (form) {
    FieldOptions field;
    if (options_.initialValue) field.initialValue = *options_.initialValue;
    field.validator = validators::compose({validators::validDate(), options_.validator});
    field_ = form->registerField(name, std::move(field), this);
    connect(field_, &FormFieldState::errorChanged, this, [this] { showError(); });
  }

  auto* label = formBodyText(options_.label, this, 400, primaryColor, Qt::AlignRight);
  label->setObjectName(name + QStringLiteral(".label"));
  calendar_ = new CalendarButton(this);
  calendar_->setObjectName(name + QStringLiteral(".pick"));
  connect(calendar_, &QAbstractButton::clicked, this, [this] { openPicker(); });

  // Read once at construction, so the year box's filters keep this year for the life of the field.
  const int currentYear = localDate(Timestamp::nowUtc()).year();
  // Shared recipe for the three boxes: the suffix makes the form name and the member pointer picks
  // the opening text. It captures locals by reference, so it must not be kept beyond the
  // constructor; the handlers passed to it capture this alone.
  const auto box = [&](const QString& suffix, const QString& labelText, int length, QList<EditFilter> filters,
                       int (QDate::*part)() const, std::function<void(const QString&)> onChanged) {
    return new AppTextField(form,
                            {.name = name + suffix,
                             .initialValue = partText(options_.initialValue, part),
                             .labelText = labelText,
                             .floatingLabelBehavior = FloatingLabelBehavior::auto_,
                             .fontSize = 12,
                             .inputFormatters = std::move(filters),
                             .maxLength = length,
                             .onChanged = std::move(onChanged)},
                            this);
  };
  // A half-typed year does not rebuild the date by itself; the year's handler waits for the full
  // length.
  year_ = box(yearSuffix, strings::yearLabel, dateParts::yearLength, dateParts::yearFilters(currentYear), &QDate::year,
              [this](const QString& text) {
                if (text.size() == dateParts::yearLength) updateField();
              });
  month_ = box(monthSuffix, strings::monthLabel, dateParts::monthLength, dateParts::monthFilters(), &QDate::month,
               [this](const QString& text) { onMonthChanged(text); });
  day_ = box(daySuffix, strings::dayLabel, dateParts::dayLength, dateParts::dayFilters(dayRuleMonth_), &QDate::day,
             [this](const QString&) { updateField(); });

  error_ = formBodyText(QString(), this, 400, formColors::red);
  error_->setObjectName(name + QStringLiteral(".error"));
  error_->hide();

  auto* inner = new QHBoxLayout;
  inner->setSpacing(0);
  inner->addWidget(calendar_, 0, Qt::AlignVCenter);
  inner->addSpacing(iconGap);
  inner->addWidget(year_, 1);
  inner->addSpacing(boxGap);
  inner->addWidget(month_, 1);
  inner->addSpacing(boxGap);
  inner->addWidget(day_, 1);
  auto* row = new QHBoxLayout;
  row->setSpacing(0);
  row->addWidget(label, 0, Qt::AlignVCenter);
  row->addSpacing(labelGap);
  row->addLayout(inner, 1);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addLayout(row);
  column->addSpacing(errorGap);
  column->addWidget(error_);
  // The error line now exists, so an error the field already has can be shown.
  showError();
}

// Converts to local time before cutting to the day, since the two can differ: 23:30 UTC is already
// the next day at UTC+2. Flooring also holds before 1970, where plain truncation would move one
// hour before the epoch to 1 January 1970.
QDate AppDateField::localDate(const Timestamp& t) const {
  const date::year_month_day ymd{date::floor<date::days>(t.toLocal())};
  return QDate(int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day())));
}

// Rebuilds the date at once, then goes on only for a month of full length, as "1" may still become
// "12". The steps after that have a fixed order: reset the day, switch its filters, rebuild the
// date. The first rebuild can destroy this widget, hence the check before any member is used
// again.
void AppDateField::onMonthChanged(const QString& text) {
  const QPointer<AppDateField> self(this);
  updateField();
  if (!self || text.size() != dateParts::monthLength) return;
  if (options_.formKey)
    if (FormFieldState* day = options_.formKey->field(options_.name + daySuffix)) day->reset();
  setDayRuleMonth(dateParts::dayRuleMonthOf(text));
  // The date follows the day the box shows now, not the one typed before the month.
  updateField();
}

void AppDateField::setDayRuleMonth(int month) {
  if (dayRuleMonth_ == month) return;
  dayRuleMonth_ = month;
  day_->setInputFormatters(dateParts::dayFilters(month));
}

// Reads the parts from the form rather than from the widgets, and leaves the stored date alone
// when one of them is missing.
void AppDateField::updateField() {
  AppForm* form = options_.formKey;
  if (!form) return;
  QStringList texts;
  // The order matters: dateOf takes the texts by position as year, month and day.
  for (const QString& suffix : {yearSuffix, monthSuffix, daySuffix}) {
    const FormFieldState* box = form->field(options_.name + suffix);
    if (!box || !box->hasValue() || box->value().toString().isEmpty()) return;
    texts << box->value().toString();
  }
  const std::optional<QDate> date = dateParts::dateOf(texts[0], texts[1], texts[2]);
  // No result means there is nothing to store yet. A complete but impossible date, such as
  // 2023-02-29, comes back as an invalid QDate and is stored, so that validation can report it.
  if (!date) return;
  if (FormFieldState* field = form->field(options_.name)) field->change(*date);
}

void AppDateField::openPicker() {
  // One dialog at a time. The pointer clears itself if the dialog is destroyed elsewhere, so the
  // picker can be opened again.
  if (dialog_) return;
  ModalHost* host = options_.dialogs ? options_.dialogs : modalHostOf(this);
  if (!host) return;
  const FieldValue current = field_ ? field_->value() : FieldValue();
  std::optional<QDate> selected;
  // An empty value or an invalid date opens the picker with nothing selected.
  if (current.typeId() == QMetaType::QDate && current.toDate().isValid()) selected = current.toDate();
  // The page shown first comes from the caller's display date, then a valid initial value, then 1
  // January 1990. A date typed since then sets the selection, not this.
  QDate display = options_.initialDisplayDate.value_or(
      options_.initialValue && options_.initialValue->isValid() ? *options_.initialValue : QDate(1990, 1, 1));
  const double iconSize = iconDesignSize * window()->height() / designHeight;
  dialog_ = new DatePickerDialog(options_.label,
                                 {.initialView = options_.initialView,
                                  .displayDate = display,
                                  .selected = selected,
                                  .minimum = localDate(options_.minDate),
                                  .maximum = localDate(options_.maxDate)},
                                 iconSize);
  dialogHost_ = host;
  // A press outside does not dismiss the dialog; it ends through the picker's accept or cancel, or
  // the close button.
  host->open(dialog_, ModalOptions{.barrierColor = Qt::transparent, .barrierDismissible = false});
  connect(dialog_->picker(), &DatePicker::accepted, this, [this](QDate date) { takePicked(date); });
  connect(dialog_->picker(), &DatePicker::cancelled, this, [this] { closePicker(); });
  connect(dialog_, &DatePickerDialog::closeRequested, this, [this] { closePicker(); });
}

// Writes the parts first and the whole date last. On the way from 1990-01-31 to 2001-02-15 a
// rebuild may briefly see 2001-02-31, and the final change settles the date on the one picked.
void AppDateField::takePicked(QDate date) {
  const QPointer<AppDateField> self(this);
  if (AppForm* form = options_.formKey) {
    // The day comes after the month: if the month's change runs onMonthChanged, which resets the
    // day box, a day written earlier would be lost.
    const std::pair<QString, int> parts[] = {
        {yearSuffix, date.year()}, {monthSuffix, date.month()}, {daySuffix, date.day()}};
    for (const auto& [suffix, number] : parts) {
      if (FormFieldState* box = form->field(options_.name + suffix)) box->change(dateParts::boxText(number));
      // Checked after each change, because a callback may have destroyed this widget and the next
      // step uses its members.
      if (!self) return;
    }
  }
  setDayRuleMonth(date.month());
  if (field_) field_->change(date);
  if (self) closePicker();
}

// Does nothing to a dialog or host that is already gone. Clearing the pointer lets openPicker
// start afresh, whenever the host disposes of the old dialog.
void AppDateField::closePicker() {
  if (dialog_ && dialogHost_) dialogHost_->close(dialog_);
  dialog_ = nullptr;
}

// Without a form field there is no error, and the line stays hidden.
void AppDateField::showError() {
  const std::optional<QString> error = field_ ? field_->errorText() : std::nullopt;
  error_->setText(error.value_or(QString()));
  error_->setVisible(error.has_value());
}

void AppDateField::sizeIcon() {
  if (!window()) return;
  // Scales with the window's height and rounds to the nearest pixel: at 1080 it is 19 * 1080 / 768
  // = 26.7, so 27.
  const int side = int(iconDesignSize * window()->height() / designHeight + 0.5);
  calendar_->setFixedSize(side, side);
}

void AppDateField::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  sizeIcon();
}

void AppDateField::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The window may not be known until the field is shown, so the icon is sized here as well as on
  // a resize.
  sizeIcon();
}

}  // namespace vx::views
