#include "views/shared/forms/app_text_field.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTimer>
#include <algorithm>

#include "utils/constants/colors.h"
#include "views/shared/forms/form_colors.h"
#include "views/shared/forms/form_text.h"
#include "views/shared/theme/theme.h"

namespace vx::views {
namespace {

// The height of one line of entered text.
constexpr int singleLineHeight = 18;
constexpr int labelGap = 10;
constexpr double readOnlyOpacity = 0.7;

void styleEditor(QWidget* editor, const AppTextField::Options& o) {
  editor->setFont(theme::font(o.fontSize));
  QPalette pal = editor->palette();
  QColor text = o.readOnly ? formColors::slate : formColors::text;
  if (o.readOnly) text.setAlphaF(readOnlyOpacity);
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    pal.setColor(group, QPalette::Text, text);
    pal.setColor(group, QPalette::Base, Qt::transparent);
    pal.setColor(group, QPalette::PlaceholderText, formColors::slate);
  }
  pal.setColor(QPalette::Disabled, QPalette::Text, formColors::disabledBlue);
  editor->setPalette(pal);
  editor->setAutoFillBackground(false);
}

}  // namespace

AppTextField::AppTextField(FormKey form, Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  filters_ = options_.inputFormatters;
  if (options_.maxLength) filters_ << editFilters::lengthLimit(*options_.maxLength);

  const bool oneLine = options_.minLines <= 1 && options_.maxLines <= 1;
  QWidget* editor;
  if (oneLine) {
    line_ = new QLineEdit;
    line_->setFrame(false);
    line_->setAlignment(options_.textAlign | Qt::AlignVCenter);
    line_->setReadOnly(options_.readOnly);
    line_->setFixedHeight(singleLineHeight);
    if (options_.obscureText) {
      line_->setEchoMode(QLineEdit::Password);
      line_->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 8226; }"));
    }
    editor = line_;
  } else {
    plain_ = new QPlainTextEdit;
    plain_->setFrameShape(QFrame::NoFrame);
    plain_->setReadOnly(options_.readOnly);
    plain_->document()->setDocumentMargin(0);
    plain_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    plain_->viewport()->setAutoFillBackground(false);
    editor = plain_;
  }
  styleEditor(editor, options_);
  editor->setObjectName(options_.name);
  editor->setAccessibleName(options_.label.value_or(options_.labelText.value_or(options_.name)));
  editor->setEnabled(!options_.disabled);
  editor->installEventFilter(this);

  box_ = new InputBox;
  box_->setObjectName(options_.name + QStringLiteral(".box"));
  box_->setContentPadding(options_.contentPadding);
  box_->setBorders(AppFormStyling::inputBorders(options_.enableErrorBorder));
  box_->setFillColor(options_.fillColor);
  box_->setLabelText(options_.labelText, options_.floatingLabelBehavior);
  box_->setEnabledState(!options_.disabled);
  box_->setEditor(editor);
  if (options_.suffixIcon) box_->setSuffix(options_.suffixIcon);
  if (options_.width) box_->setFixedWidth(int(*options_.width));
  if (options_.height) box_->setBoxHeight(int(*options_.height));
  if (options_.width) box_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

  error_ = new FieldErrorText;
  error_->setObjectName(options_.name + QStringLiteral(".error"));

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(0);
  grid->setVerticalSpacing(0);
  int column = 0;
  if (options_.label) {
    sideLabel_ = formBodyText(*options_.label, this, options_.boldLabel ? 600 : 400, primaryColor, Qt::AlignRight);
    sideLabel_->setObjectName(options_.name + QStringLiteral(".label"));
    if (options_.labelWidth) sideLabel_->setFixedWidth(int(*options_.labelWidth));
    grid->addWidget(sideLabel_, 0, 0, Qt::AlignVCenter);
    grid->setColumnMinimumWidth(1, labelGap);
    column = 2;
  }
  const Qt::Alignment boxAlign = options_.alignment == RowAlignment::end                        ? Qt::AlignRight
                                 : options_.alignment == RowAlignment::center && options_.width ? Qt::AlignHCenter
                                                                                                : Qt::Alignment();
  grid->addWidget(box_, 0, column, boxAlign);
  grid->addWidget(error_, 1, column);
  grid->setColumnStretch(column, 1);

  if (form) {
    FieldOptions field;
    if (options_.initialValue) field.initialValue = *options_.initialValue;
    field.validator = options_.validator;
    if (options_.onChanged)
      field.onChanged = [onChanged = options_.onChanged](const FieldValue& v) { onChanged(v.toString()); };
    field.enabled = !options_.disabled;
    field.autovalidateMode = options_.autovalidateMode;
    state_ = form->registerField(options_.name, std::move(field), this);
    connect(state_, &FormFieldState::valueChanged, this, [this](const QVariant& v) { showValue(v); });
    connect(state_, &FormFieldState::errorChanged, this, [this] { showError(); });
  }

  if (line_) {
    connect(line_, &QLineEdit::textEdited, this, [this] { onEdited(); });
    connect(line_, &QLineEdit::cursorPositionChanged, this, [this] { rememberSelection(); });
    connect(line_, &QLineEdit::selectionChanged, this, [this] { rememberSelection(); });
    connect(line_, &QLineEdit::returnPressed, this, [this] {
      const QString text = line_->text();
      const QPointer<AppTextField> self(this);
      if (options_.onEditingComplete) options_.onEditingComplete();
      if (self && options_.onSubmitted) options_.onSubmitted(text);
    });
  } else {
    connect(plain_, &QPlainTextEdit::textChanged, this, [this] {
      if (!applying_) onEdited();
    });
    connect(plain_, &QPlainTextEdit::cursorPositionChanged, this, [this] { rememberSelection(); });
  }
  connect(box_, &InputBox::focusChanged, this, [this] { updatePlaceholder(); });

  showValue(state_ ? state_->value() : (options_.initialValue ? QVariant(*options_.initialValue) : QVariant()));
  showError();
  updateLines();
}

QWidget* AppTextField::editor() const {
  if (line_) return line_;
  return plain_;
}

QString AppTextField::text() const { return line_ ? line_->text() : plain_->toPlainText(); }

void AppTextField::setInputFormatters(QList<EditFilter> filters) {
  filters_ = std::move(filters);
  if (options_.maxLength) filters_ << editFilters::lengthLimit(*options_.maxLength);
}

// The selection before the next edit. An edit may move the cursor before it reports the new
// text; that move belongs to the edit and is not remembered here.
void AppTextField::rememberSelection() {
  if (applying_) return;
  const EditingValue now = editorValue();
  if (now.text == last_.text) last_ = now;
}

EditingValue AppTextField::editorValue() const {
  if (line_) {
    if (line_->hasSelectedText()) {
      const int start = line_->selectionStart();
      return {line_->text(), start, start + int(line_->selectedText().size())};
    }
    return {line_->text(), line_->cursorPosition(), line_->cursorPosition()};
  }
  const QTextCursor c = plain_->textCursor();
  return {plain_->toPlainText(), c.anchor(), c.position()};
}

void AppTextField::setEditorValue(const EditingValue& value) {
  applying_ = true;
  const int end = value.selectionEnd < 0 ? int(value.text.size()) : value.selectionEnd;
  const int start = value.selectionStart < 0 ? end : value.selectionStart;
  if (line_) {
    if (line_->text() != value.text) line_->setText(value.text);
    if (start == end) line_->setCursorPosition(end);
    else line_->setSelection(start, end - start);
  } else {
    if (plain_->toPlainText() != value.text) plain_->setPlainText(value.text);
    QTextCursor c = plain_->textCursor();
    c.setPosition(std::clamp(start, 0, int(value.text.size())));
    c.setPosition(std::clamp(end, 0, int(value.text.size())), QTextCursor::KeepAnchor);
    plain_->setTextCursor(c);
    updateLines();
  }
  applying_ = false;
}

void AppTextField::onEdited() {
  const EditingValue edited = editorValue();
  const EditingValue kept = editFilters::apply(filters_, last_, edited);
  if (kept != edited) setEditorValue(kept);
  const bool changed = kept.text != last_.text;
  last_ = kept;
  if (plain_) updateLines();
  box_->setHasContent(!kept.text.isEmpty());
  updatePlaceholder();
  if (changed && state_) state_->change(kept.text);
}

void AppTextField::showValue(const FieldValue& value) {
  const QString text = value.isValid() ? value.toString() : QString();
  if (text != this->text()) setEditorValue({text, int(text.size()), int(text.size())});
  last_ = editorValue();
  box_->setHasContent(!text.isEmpty());
  updatePlaceholder();
}

void AppTextField::showError() {
  const std::optional<QString> error = state_ ? state_->errorText() : std::nullopt;
  box_->setError(error.has_value());
  error_->setError(error, options_.hideErrorText);
  // A box of fixed width keeps its whole message under it, however tight the page is.
  error_->setMinimumHeight(options_.width && error_->isVisibleTo(this) ? error_->heightForWidth(int(*options_.width))
                                                                       : 0);
}

void AppTextField::updateLines() {
  if (!plain_) return;
  const int lineHeight = QFontMetrics(plain_->font()).lineSpacing();
  const int contentLines = int(plain_->document()->documentLayout()->documentSize().height() + 0.5);
  const int maxLines = std::max(options_.minLines, options_.maxLines);
  const int lines = std::clamp(contentLines, std::max(1, options_.minLines), maxLines);
  // A scroll bar only once the text is taller than the most lines the box grows to.
  plain_->setVerticalScrollBarPolicy(contentLines > maxLines ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  const int height = lines * lineHeight + 2;
  if (plain_->maximumHeight() != height) plain_->setFixedHeight(height);
}

void AppTextField::updatePlaceholder() {
  if (!options_.labelText) return;
  const bool floats = box_->labelFloats();
  const QString placeholder = floats ? QString() : *options_.labelText;
  if (line_ && line_->placeholderText() != placeholder) line_->setPlaceholderText(placeholder);
  if (plain_ && plain_->placeholderText() != placeholder) plain_->setPlaceholderText(placeholder);
}

bool AppTextField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == editor()) {
    if (event->type() == QEvent::FocusOut && options_.completeOnBlur && options_.onEditingComplete)
      options_.onEditingComplete();
    else if (event->type() == QEvent::MouseButtonPress && options_.onTap) options_.onTap();
  }
  return QWidget::eventFilter(watched, event);
}

void AppTextField::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (plain_) updateLines();
  if (options_.autofocus && !focusedOnce_) {
    focusedOnce_ = true;
    QTimer::singleShot(0, editor(), [e = QPointer<QWidget>(editor())] {
      if (e) e->setFocus(Qt::OtherFocusReason);
    });
  }
}

}  // namespace vx::views
