/*
 * Combines a text box for typing with a menu of choices and writes the result to a form field. A
 * menu pick is stored at once, while typed text is matched against the labels when the box loses
 * focus. Because a click on the menu also takes the focus, a filter on the whole application
 * tracks pressed pointers, and the commit waits until the last one is released. Changes to the
 * field state come back through showValue(), which leaves the text alone while the user is in the
 * box.
 */
#include "views/shared/forms/app_searchable_dropdown_field.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <QTouchEvent>
#include <QVBoxLayout>

#include "views/shared/forms/form_colors.h"
#include "views/shared/forms/form_icons.h"
#include "views/shared/forms/form_text.h"
#include "views/shared/forms/input_box.h"
#include "views/shared/theme/theme.h"

namespace vx::views {
namespace {

constexpr int lineHeight = 18;
constexpr int arrowRoom = 38;
constexpr int arrowInset = 8;
constexpr int arrowSize = 20;
constexpr int labelGap = 10;
// Touch points get identifiers of their own, apart from the mouse buttons.
constexpr int touchPointerBase = 1 << 16;

QString choicesKeyOf(const AppSearchableDropdownField::Choices& choices) {
  QStringList entries;
  // A choice without a value contributes an empty part before the bar, so "All" becomes "|All".
  for (const auto& [value, text] : choices) entries << value.value_or(QString()) + QLatin1Char('|') + text;
  return entries.join(QChar(0x1F));
}

// Focus moves that are not the user's: the window went to the background or a popup opened.
bool windowFocusChange(const QFocusEvent* event) {
  return event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
}

}  // namespace

AppSearchableDropdownField::AppSearchableDropdownField(FormKey form, Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  label_ = formBodyText(options_.label, this, 400, primaryColor, Qt::AlignRight);
  label_->setObjectName(options_.name + QStringLiteral(".label"));

  box_ = new QLineEdit;
  box_->setObjectName(options_.name);
  box_->setAccessibleName(options_.label.isEmpty() ? options_.name : options_.label);
  box_->setFrame(false);
  box_->setFixedHeight(lineHeight);
  box_->setFont(theme::font(theme::bodyFontSize, 400));
  QPalette pal = box_->palette();
  // All three groups get the same colours, so the text does not change its look when the window is
  // inactive or the box disabled.
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    pal.setColor(group, QPalette::Text, formColors::text);
    pal.setColor(group, QPalette::Base, Qt::transparent);
    pal.setColor(group, QPalette::PlaceholderText, formColors::disabledBlue);
  }
  box_->setPalette(pal);

  frame_ = new InputBox;
  frame_->setObjectName(options_.name + QStringLiteral(".box"));
  QMargins padding = options_.contentPadding;
  // The arrow lies over the frame instead of in its layout, so the text has to keep clear of it: 8
  // of inset and 20 of arrow take 28 of the 38, leaving 10 between them.
  padding.setRight(arrowRoom);
  frame_->setContentPadding(padding);
  frame_->setBorders(AppFormStyling::inputBorders(true));
  frame_->setEditor(box_);
  frame_->setFixedWidth(int(options_.width));
  frame_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  arrow_ = new formIcons::GlyphView(formIcons::Glyph::arrowDropDown, formColors::slate, frame_);
  arrow_->setObjectName(options_.name + QStringLiteral(".arrow"));
  // The frame's resize is what tells placeArrow() to move the arrow.
  frame_->installEventFilter(this);

  error_ = new FieldErrorText;
  error_->setObjectName(options_.name + QStringLiteral(".error"));
  auto* holder = new QWidget;
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(frame_);
  column->addWidget(error_);
  holder->setFixedWidth(int(options_.width));
  holder->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  addAligned(row, options_.alignment, {label_, holder}, labelGap);

  menu_ = new DropdownMenuWithEntry(box_, frame_);
  menu_->setMenuWidth(int(options_.width));
  menu_->setMenuHeight(int(options_.menuHeight));
  // Has to come before the registration below, which looks up the initial value in the choice list
  // built here.
  setChoices(options_.options);

  if (form) {
    // The initial value stays "none" unless it equals the value of a listed choice.
    FieldOptions field;
    for (const MenuChoice& c : choiceList_)
      if (options_.initialValue && c.value == *options_.initialValue) field.initialValue = c.value;
    if (options_.onChanged)
      field.onChanged = [onChanged = options_.onChanged](const FieldValue& v) {
        // Translates the form's invalid value into the empty optional that the screen's callback
        // expects.
        onChanged(v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt);
      };
    field_ = form->registerField(options_.name, std::move(field), this);
    connect(field_, &FormFieldState::valueChanged, this, [this](const QVariant& v) { showValue(v); });
    connect(field_, &FormFieldState::errorChanged, this, [this] { showError(); });
  }
  menu_->onSelected = [this](const std::optional<QString>& value) { onSelected(value); };
  // Runs before the text signal is connected, so the first text does not schedule a sync().
  showValue(field_ ? field_->value() : FieldValue());
  showError();

  // The wiring: every pointer and key of the application, the text and the focus of the box.
  qApp->installEventFilter(this);
  connect(box_, &QLineEdit::textChanged, this, [this] { sync(); });
  commitReference_ = [this] { commitBlur(); };
  built_ = true;
}

// Removed before the members and child widgets go, so the application passes no further events to
// an object being torn down.
AppSearchableDropdownField::~AppSearchableDropdownField() { qApp->removeEventFilter(this); }

void AppSearchableDropdownField::setChoices(Choices choices) {
  const QString key = choicesKeyOf(choices);
  options_.options = std::move(choices);
  QString hint;
  // The first choice without a value serves as the placeholder and does not enter the menu list.
  for (const auto& [value, text] : options_.options)
    if (!value) {
      hint = text;
      break;
    }
  box_->setPlaceholderText(hint);
  // The build count lets the first call through whatever its key, so the menu is given its list
  // even when there are no choices.
  if (choiceListBuilds_ > 0 && key == choicesKey_) return;
  choicesKey_ = key;
  choiceList_.clear();
  for (const auto& [value, text] : options_.options)
    if (value) choiceList_ << MenuChoice{*value, text};
  ++choiceListBuilds_;
  menu_->setChoices(choiceList_);
}

QString AppSearchableDropdownField::labelFor(const std::optional<QString>& value) const {
  if (!value) return QString();
  for (const auto& [v, text] : options_.options)
    if (v == value) return text;
  // A value without a matching choice is shown as its raw text instead of disappearing.
  return *value;
}

std::optional<QString> AppSearchableDropdownField::value() const {
  if (!field_ || !field_->hasValue()) return std::nullopt;
  return field_->value().toString();
}

void AppSearchableDropdownField::setMenuOpen(bool open) {
  // Only the remembered state and the arrow change here; opening or closing the menu is done
  // elsewhere.
  menuOpen_ = open;
  arrow_->setGlyph(open ? formIcons::Glyph::arrowDropUp : formIcons::Glyph::arrowDropDown);
}

// What depends on a step of the toolkit (the menu's state after a key or a click, the focus
// after Enter) runs once the event loop has finished the current turn.
void AppSearchableDropdownField::afterNextFrame(std::function<void()> fn) {
  // The timer is bound to this widget, so a pending call is dropped if the widget is destroyed
  // first.
  QTimer::singleShot(0, this, std::move(fn));
}

void AppSearchableDropdownField::sync() {
  // The filter sees an event before its target does, so the menu's state is read a turn later,
  // when the key or click has taken effect.
  afterNextFrame([this] { setMenuOpen(menu_->isOpen()); });
}

void AppSearchableDropdownField::onKey(QKeyEvent* event) {
  // Auto-repeat leaves the flag as the first press set it. Any other key clears it, as does Enter
  // pressed while another widget has the focus.
  if (!event->isAutoRepeat())
    enterPressed_ = box_->hasFocus() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter);
  sync();
}

void AppSearchableDropdownField::onPointerDown(int pointer) {
  // A press after Enter means that the next loss of focus comes from the pointer, so it must not
  // be treated as a pick by Enter.
  enterPressed_ = false;
  pressedPointers_.insert(pointer);
}

void AppSearchableDropdownField::onPointerUp(int pointer) {
  pressedPointers_.remove(pointer);
  sync();
  // With two pointers down, the first release leaves the commit pending and the second lets it go.
  if (pendingCommit_ && pressedPointers_.isEmpty()) {
    std::function<void()> commit = std::move(pendingCommit_);
    // A moved-from std::function has no specified content, so it is emptied explicitly; otherwise
    // the test above could run the commit twice.
    pendingCommit_ = nullptr;
    // The release has not reached its target yet; waiting a turn lets a clicked choice be stored
    // before the text is judged.
    afterNextFrame(std::move(commit));
  }
}

void AppSearchableDropdownField::onFocusChange(bool focused) {
  if (focused) {
    // Coming back to the box cancels a commit that was waiting for a release.
    pendingCommit_ = nullptr;
    // Selecting a turn later keeps the click that gave the focus from undoing the selection by
    // placing the cursor. The focus is tested again because it may have moved on by then.
    afterNextFrame([this] {
      if (box_->hasFocus()) box_->selectAll();
    });
    return;
  }
  if (enterPressed_ && pressedPointers_.isEmpty()) {
    // The toolkit took the focus away for the Enter that picked a choice: give it back, commit
    // nothing (the pick came through the selection handler).
    enterPressed_ = false;
    setMenuOpen(false);
    afterNextFrame([this] { box_->setFocus(Qt::OtherFocusReason); });
    return;
  }
  if (!pressedPointers_.isEmpty()) {
    // A click elsewhere, maybe on a choice of the menu: commit once every button is up, so the
    // choice is taken first.
    pendingCommit_ = [this] {
      if (commitReference_) commitReference_();
    };
    return;
  }
  if (commitReference_) commitReference_();
}

void AppSearchableDropdownField::onSelected(const std::optional<QString>& value) {
  // An empty selection while text remains is ignored, so text that matches nothing does not clear
  // the field here; commitBlur() decides about it. With an empty box it does clear the value.
  if (!value && !box_->text().trimmed().isEmpty()) return;
  setMenuOpen(false);
  if (field_) field_->change(value ? FieldValue(*value) : FieldValue());
}

void AppSearchableDropdownField::commitBlur() {
  // A delayed commit can arrive after the focus has returned, and the user is then still editing.
  if (!built_ || box_->hasFocus()) return;
  if (menu_->isOpen()) menu_->close();
  setMenuOpen(false);
  // Spaces at the ends and letter case are ignored: " ALPHA " matches the label "Alpha".
  const QString typed = box_->text().trimmed().toLower();
  // Each change() below may run a screen callback that destroys this widget, so the guard is
  // checked before the box is touched again.
  const QPointer<AppSearchableDropdownField> self(this);
  if (typed.isEmpty()) {
    // Clearing only an existing value keeps a visit to an empty field from marking it changed.
    if (value() && field_) field_->change(FieldValue());
    return;
  }
  QString text;
  const MenuChoice* found = nullptr;
  for (const MenuChoice& c : choiceList_)
    if (c.label.toLower() == typed) {
      found = &c;
      break;
    }
  if (found) {
    // Copied because a callback of change() may set new choices, which clears the list that found
    // points into.
    const MenuChoice choice = *found;
    // Leaving the box with the stored choice still in it does not call change(), so the form does
    // not become dirty.
    if (value() != choice.value && field_) field_->change(choice.value);
    text = choice.label;
  } else {
    // Text that matches no label is thrown away: with "Alpha" stored, typing "alx" brings "Alpha"
    // back, and with nothing stored the box becomes empty.
    text = labelFor(value());
  }
  if (!self) return;
  box_->setText(text);
  box_->deselect();
}

void AppSearchableDropdownField::showValue(const FieldValue& v) {
  const std::optional<QString> value = v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt;
  menu_->setInitialSelection(value);
  // While the box has the focus its text is left as typed, though the menu selection above is
  // already updated.
  if (!box_->hasFocus() && box_->text() != labelFor(value)) box_->setText(labelFor(value));
}

void AppSearchableDropdownField::showError() {
  const std::optional<QString> error = field_ ? field_->errorText() : std::nullopt;
  frame_->setError(error.has_value());
  error_->setError(error);
}

void AppSearchableDropdownField::placeArrow() {
  const int height = int(_fieldHeight(options_.contentPadding));
  // For a frame 200 wide the arrow starts at 200 - 8 - 20 = 172.
  arrow_->setGeometry(frame_->width() - arrowInset - arrowSize, 0, arrowSize, height);
}

void AppSearchableDropdownField::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeArrow();
}

bool AppSearchableDropdownField::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
      // The filter sees the whole application, so focus events count only when they concern this
      // box, whereas pointers and keys count wherever they land.
      if (watched == box_ && !windowFocusChange(static_cast<QFocusEvent*>(event)))
        onFocusChange(event->type() == QEvent::FocusIn);
      break;
    case QEvent::MouseButtonPress:
    // Qt sends a double-click event in place of the second press, so it has to count as a press to
    // pair with the release that follows.
    case QEvent::MouseButtonDblClick: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // Mouse events synthesized from touch are skipped, since the touch cases below already count
      // those contacts.
      if (mouse->source() == Qt::MouseEventNotSynthesized) onPointerDown(int(mouse->button()));
      break;
    }
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->source() == Qt::MouseEventNotSynthesized) onPointerUp(int(mouse->button()));
      break;
    }
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
      for (const QEventPoint& point : static_cast<QTouchEvent*>(event)->points()) {
        const int id = touchPointerBase + point.id();
        // A cancelled sequence releases all its points whatever their state; otherwise a leftover
        // id would hold back a pending commit.
        if (event->type() == QEvent::TouchCancel || point.state() == QEventPoint::Released) onPointerUp(id);
        else if (point.state() == QEventPoint::Pressed) onPointerDown(id);
      }
      break;
    case QEvent::KeyPress: onKey(static_cast<QKeyEvent*>(event)); break;
    case QEvent::Resize:
      if (watched == frame_) placeArrow();
      break;
    default: break;
  }
  // The filter only observes; returning false lets the event go on to its target.
  return false;
}

}  // namespace vx::views
