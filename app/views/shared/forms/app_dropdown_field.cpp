/*
 * Shows one form field as a dropdown whose picked value is held by the field's state in the form,
 * not by the combo box. A pick runs from the button to the state's change(), and the state's
 * valueChanged signal then brings the value back through showValue(), so picks, resets and changes
 * made by code share one display path. Error changes travel the same way into showError(). The
 * choice list has to exist before any value is shown, because showing a value searches that list.
 */
#include "views/shared/forms/app_dropdown_field.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "views/shared/forms/form_colors.h"
#include "views/shared/forms/form_icons.h"
#include "views/shared/forms/form_text.h"
#include "views/shared/forms/input_box.h"
#include "views/shared/theme/theme.h"

namespace vx::views {
namespace {

constexpr int lineHeight = 18;
constexpr int arrowSize = 20;
constexpr int labelGap = 10;

// An invalid value counts as absent even if an entry of the list holds one.
bool hasValue(const AppDropdownField::Items& items, const FieldValue& value) {
  if (!value.isValid()) return false;
  for (const auto& [v, text] : items)
    if (v == value) return true;
  return false;
}

}  // namespace

// Replaces the combo box's own painting entirely, so no native frame or arrow appears. With no
// current index the text is empty and the button stays blank.
void DropdownButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setFont(font());
  p.setPen(isEnabled() ? formColors::text : formColors::slate);
  const QString text = currentIndex() >= 0 ? currentText() : QString();
  p.setClipRect(rect());
  p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

AppDropdownField::AppDropdownField(FormKey form, Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  button_ = new DropdownButton;
  button_->setObjectName(options_.name);
  button_->setAccessibleName(options_.label.value_or(options_.name));
  button_->setFont(theme::font(theme::bodyFontSize, 400));
  button_->setFixedHeight(lineHeight);
  button_->setFrame(false);
  button_->setFocusPolicy(Qt::StrongFocus);
  button_->setEnabled(!options_.readOnly);
  // Together with the minimum length of 1 this keeps the size hint independent of the longest
  // choice, so a long text is clipped instead of widening the field.
  button_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  button_->setMinimumContentsLength(1);

  arrow_ = new formIcons::GlyphView(formIcons::Glyph::arrowDropDown, formColors::slate, nullptr);
  arrow_->setObjectName(options_.name + QStringLiteral(".arrow"));
  // A read-only field gives the suffix a size of 0 as well as hiding it, so it claims no width.
  const int arrowSide = options_.readOnly ? 0 : arrowSize;
  arrow_->setFixedSize(arrowSide, arrowSide);
  arrow_->setVisible(!options_.readOnly);

  box_ = new InputBox;
  box_->setObjectName(options_.name + QStringLiteral(".box"));
  box_->setContentPadding(options_.contentPadding);
  box_->setBorders(AppFormStyling::inputBorders(true));
  box_->setEnabledState(!options_.readOnly);
  box_->setEditor(button_);
  box_->setSuffix(arrow_);
  if (options_.width) {
    // The fraction is cut off, not rounded: 120.8 becomes 120.
    box_->setFixedWidth(int(*options_.width));
    box_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  }

  error_ = new FieldErrorText;
  error_->setObjectName(options_.name + QStringLiteral(".error"));
  auto* boxColumn = new QVBoxLayout;
  boxColumn->setContentsMargins(0, 0, 0, 0);
  boxColumn->setSpacing(0);
  boxColumn->addWidget(box_);
  boxColumn->addWidget(error_);
  auto* boxHolder = new QWidget;
  // The box and the error line were created without a parent; installing the layout makes them
  // children of the holder.
  boxHolder->setLayout(boxColumn);
  // Taking over the box's policy stops the outer layout from stretching the holder of a
  // fixed-width box.
  boxHolder->setSizePolicy(box_->sizePolicy());

  if (options_.label) {
    label_ = options_.boldLabel ? formBodyText(*options_.label, this, 500)
                                : formBodyText(*options_.label, this, 400, primaryColor, Qt::AlignRight);
    label_->setObjectName(options_.name + QStringLiteral(".label"));
  }
  // A field without a label takes the column branch even when labelBeside is true.
  if (label_ && options_.labelBeside) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    addAligned(row, options_.alignment, {label_, boxHolder}, labelGap);
  } else {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (label_) column->addWidget(label_, 0, Qt::AlignLeft);
    // The empty alignment lets a field without a set width fill the column.
    column->addWidget(boxHolder, 0, options_.width ? Qt::AlignLeft : Qt::Alignment());
  }

  setItems(options_.items);

  if (form) {
    FieldOptions field;
    // An initial value outside the items is dropped here, so a later reset() also goes back to
    // "none".
    if (hasValue(options_.items, options_.initialValue)) field.initialValue = options_.initialValue;
    field.validator = options_.validator;
    if (options_.onChanged && !options_.readOnly) field.onChanged = options_.onChanged;
    state_ = form->registerField(options_.name, std::move(field), this);
    connect(state_, &FormFieldState::valueChanged, this, [this](const QVariant& v) { showValue(v); });
    connect(state_, &FormFieldState::errorChanged, this, [this] { showError(); });
  }
  // Qt emits activated for user picks only, and also when the current choice is picked again; such
  // a repeat still runs change() and marks the field changed.
  connect(button_, &QComboBox::activated, this, [this](int index) {
    if (options_.readOnly || !state_ || index < 0 || index >= choices_->entries.size()) return;
    state_->change(choices_->entries[index].first);
  });
  // The state may already hold a value or an error from its construction, before the connections
  // above existed, so both are read once by hand.
  showValue(state_ ? state_->value() : FieldValue());
  showError();
}

QString AppDropdownField::choicesKey(const Items& items) {
  QStringList entries;
  // The items (1, "One") and (2, "Two") give "1|One" and "2|Two" around the separator.
  for (const auto& [value, text] : items) entries << value.toString() + QLatin1Char('|') + text;
  return entries.join(QChar(0x1F));
}

void AppDropdownField::setItems(Items items) {
  const QString key = choicesKey(items);
  options_.items = std::move(items);
  if (choices_ && key == choicesKey_) return;
  choicesKey_ = key;
  // A new list is built instead of editing the old one, so whoever still holds an earlier
  // choices() pointer keeps an unchanged list.
  choices_ = std::make_shared<const DropdownChoices>(DropdownChoices{options_.items});
  rebuildMenu();
}

void AppDropdownField::rebuildMenu() {
  // Clearing and refilling moves the current index, and the first item added to an empty combo box
  // becomes current. Signals stay blocked until showValue() has put the real selection back.
  const QSignalBlocker block(button_);
  button_->clear();
  for (const auto& [value, text] : choices_->entries) button_->addItem(text, value);
  showValue(state_ ? state_->value() : FieldValue());
}

void AppDropdownField::showValue(const FieldValue& value) {
  const QSignalBlocker block(button_);
  // Stays -1, a blank button, for "none" and for a value that is not among the choices; the state
  // keeps its value either way.
  int index = -1;
  if (value.isValid())
    for (int i = 0; i < choices_->entries.size(); ++i)
      if (choices_->entries[i].first == value) {
        // With duplicate values the first entry is the one shown.
        index = i;
        break;
      }
  button_->setCurrentIndex(index);
  button_->update();
}

void AppDropdownField::showError() {
  const std::optional<QString> error = state_ ? state_->errorText() : std::nullopt;
  box_->setError(error.has_value());
  error_->setError(error);
}

}  // namespace vx::views
