/*
 * Lays out and paints the frame around an editor: fill, border, floating label and an optional
 * suffix. Setters that affect sizes run layoutChildren, which also fixes the box's own height;
 * those that affect only looks ask for a repaint, and paintEvent derives border and label from the
 * stored flags and the editor's focus. The focus belongs to the editor, not the box, so the box
 * watches it through an event filter and passes changes on as focusChanged. FieldErrorText is a
 * label for an error message, limited in height to two lines.
 */
#include "views/shared/forms/input_box.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "utils/constants/colors.h"
#include "views/shared/forms/form_colors.h"
#include "views/shared/theme/theme.h"

namespace vx::views {
namespace {

// A floating label is drawn at this share of the label's size, and inset this far from the box's
// start.
constexpr double floatingScale = 0.75;
constexpr double floatingGap = 4;
constexpr int labelFontSize = 12;
constexpr int errorFontSize = 12;
constexpr int errorLines = 2;

}  // namespace

InputBox::InputBox(QWidget* parent) : QWidget(parent), borders_(AppFormStyling::inputBorders()) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void InputBox::setEditor(QWidget* editor) {
  if (editor_) editor_->removeEventFilter(this);
  editor_ = editor;
  if (editor_) {
    editor_->setParent(this);
    editor_->installEventFilter(this);
    // setParent hides a widget, so it has to be shown again.
    editor_->show();
  }
  layoutChildren();
}

void InputBox::setSuffix(QWidget* suffix) {
  suffix_ = suffix;
  if (suffix_) {
    suffix_->setParent(this);
    suffix_->show();
  }
  layoutChildren();
}

void InputBox::setContentPadding(const QMargins& padding) {
  padding_ = padding;
  layoutChildren();
}

void InputBox::setBorders(InputBorders borders) {
  borders_ = std::move(borders);
  update();
}

void InputBox::setBoxHeight(std::optional<int> height) {
  boxHeight_ = height;
  layoutChildren();
}

void InputBox::setFillColor(std::optional<QColor> color) {
  fill_ = std::move(color);
  update();
}

void InputBox::setLabelText(std::optional<QString> label, FloatingLabelBehavior behavior) {
  label_ = std::move(label);
  behavior_ = behavior;
  layoutChildren();
  update();
}

void InputBox::setHasContent(bool hasContent) {
  if (hasContent_ == hasContent) return;
  hasContent_ = hasContent;
  update();
}

void InputBox::setError(bool error) {
  if (error_ == error) return;
  error_ = error;
  update();
}

void InputBox::setEnabledState(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  update();
}

bool InputBox::isFocusedState() const { return editor_ && editor_->hasFocus(); }

// Focus counts only while the box is enabled; the error flag is passed on in either case.
InputBorderState InputBox::borderState() const { return {enabled_, enabled_ && isFocusedState(), error_}; }

bool InputBox::labelFloats() const {
  return label_ && behavior_ == FloatingLabelBehavior::auto_ && (hasContent_ || isFocusedState());
}

// The floating label straddles the top border, so half its height is kept free above the box,
// rounded to whole pixels: a height of 11 gives 6. The room is kept even while the label does not
// float, so gaining focus or content does not change the layout.
int InputBox::labelRoom() const {
  if (!label_ || behavior_ != FloatingLabelBehavior::auto_) return 0;
  return int(QFontMetricsF(theme::font(labelFontSize * floatingScale)).height() / 2 + 0.5);
}

QRectF InputBox::borderRect() const { return QRectF(rect()).adjusted(0, labelRoom(), 0, 0); }

void InputBox::layoutChildren() {
  const QRect content = rect().adjusted(0, labelRoom(), 0, 0).marginsRemoved(padding_);
  // QRect::right() is the last column inside the rectangle; one more gives the edge itself.
  int right = content.right() + 1;
  // isHidden rather than isVisible: before the window is shown a suffix is not visible yet, but
  // still needs its place.
  if (suffix_ && !suffix_->isHidden()) {
    // Equal minimum and maximum sizes mark a suffix of fixed size. Others go by their size hint,
    // which is invalid for a plain QWidget without a layout, hence the fallback of 20 by 20.
    const bool fixed = suffix_->minimumSize() == suffix_->maximumSize();
    QSize s = fixed ? suffix_->maximumSize() : suffix_->sizeHint();
    if (!s.isValid()) s = QSize(20, 20);
    suffix_->setGeometry(right - s.width(), content.top() + (content.height() - s.height()) / 2, s.width(), s.height());
    // Leaves a gap of 4 before the suffix: with the edge at 200 and a suffix 20 wide, the editor
    // ends at 176.
    right -= s.width() + 4;
  }
  if (!editor_) return;
  // An editor with a height limit is centred and cut to the room there is; one without fills the
  // content height.
  const bool fixedEditor = editor_->maximumHeight() < QWIDGETSIZE_MAX;
  const int h = fixedEditor ? std::min(editor_->maximumHeight(), content.height()) : content.height();
  editor_->setGeometry(content.left(), content.top() + (content.height() - h) / 2, std::max(0, right - content.left()),
                       h);
  // The box is as tall as its padded editor, unless the field gave it a height of its own.
  const int editorHeight = fixedEditor ? editor_->maximumHeight() : 18;
  // This can resize the box and so run layoutChildren again through resizeEvent. It settles
  // because the height does not depend on the box's current height. With padding of 10 above and
  // below, no label and an editor of 18, it is 38.
  setFixedHeight(boxHeight_.value_or(labelRoom() + padding_.top() + editorHeight + padding_.bottom()));
}

void InputBox::resizeEvent(QResizeEvent*) { layoutChildren(); }

bool InputBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == editor_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
    update();
    emit focusChanged(event->type() == QEvent::FocusIn);
  }
  // Puts the editor back in its place when something else resized it. Setting an unchanged
  // geometry sends no resize event, so this does not loop.
  if (watched == editor_ && event->type() == QEvent::Resize) layoutChildren();
  return QWidget::eventFilter(watched, event);
}

void InputBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRectF box = borderRect();
  if (fill_) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(*fill_);
    p.drawRoundedRect(box, 5, 5);
  }
  const OutlineBorder border = currentBorder();
  AppFormStyling::paintBorder(p, box, border);
  if (!labelFloats()) return;
  // The label sits on the top border, which leaves a gap for it.
  const QFont font = theme::font(labelFontSize * floatingScale);
  const QFontMetricsF metrics(font);
  const double textWidth = metrics.horizontalAdvance(*label_);
  // Painted after the border, which would otherwise run through the label. The gap reaches 2 past
  // the text on both sides: with padding of 12 and text 40 wide it spans 10 to 54.
  const QRectF gap(padding_.left() - floatingGap / 2, box.top() - border.width, textWidth + floatingGap,
                   2 * border.width + 1);
  p.fillRect(gap, fill_ ? *fill_ : QColor(Qt::white));
  p.setFont(font);
  p.setPen(error_ ? errorColor : formColors::slate);
  // drawText takes the baseline, so the ascent is added to the text's top edge, which lies half
  // its height above the border.
  p.drawText(QPointF(padding_.left(), box.top() - metrics.height() / 2 + metrics.ascent()), *label_);
}

FieldErrorText::FieldErrorText(QWidget* parent) : QLabel(parent) {
  setWordWrap(true);
  // Under its box: a row squeezed by a tight window cuts the message at the bottom rather than
  // drawing it over the box.
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setFont(theme::font(errorFontSize));
  QPalette pal = palette();
  pal.setColor(QPalette::WindowText, errorColor);
  setPalette(pal);
  setContentsMargins(0, theme::space::xs, 0, 0);
  const int lineHeight = QFontMetrics(font()).lineSpacing();
  // The top margin counts towards the label's height, so it is added to that of the two lines.
  setMaximumHeight(errorLines * lineHeight + theme::space::xs);
  hide();
}

void FieldErrorText::setError(const std::optional<QString>& error, bool hidden) {
  setText(error.value_or(QString()));
  // Presence decides, not the text: an error with an empty text still shows the label. With hidden
  // set, the text is stored but not shown.
  setVisible(error.has_value() && !hidden);
}

}  // namespace vx::views
