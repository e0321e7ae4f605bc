/*
 * Draws a checkbox with a label and ties both to one form field. A tap on either goes to toggle,
 * which changes the form's value; the field's valueChanged signal then leads to showValue, which
 * sets the tick. The box does not flip itself, so the tick follows the form. Separately, an event
 * filter on the window keeps the drawn size in step with the window's height.
 */
#include "views/shared/forms/app_checkbox_field.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

#include "views/shared/accessibility/kit_accessible.h"
#include "views/shared/forms/form_colors.h"
#include "views/shared/forms/form_icons.h"
#include "views/shared/forms/form_text.h"
#include "views/shared/forms/tap_area.h"

namespace vx::views {
namespace {

// The box and the room around it (the toolkit's checkbox at compact density).
constexpr int boxSide = 18;
// The widget keeps this fixed size at both scales; scaling changes the painting, not the layout or
// the area that takes clicks.
constexpr int tapSide = 32;
constexpr double outline = 1.5;
constexpr double cornerRadius = 1;

}  // namespace

PaintedCheckbox::PaintedCheckbox(QWidget* parent) : QCheckBox(parent) {
  installKitAccessibility();
  setFocusPolicy(Qt::StrongFocus);
  setFixedSize(sizeHint());
}

QSize PaintedCheckbox::sizeHint() const { return QSize(tapSide, tapSide); }

void PaintedCheckbox::setScale(double scale) {
  if (scale_ == scale) return;
  scale_ = scale;
  update();
}

// QAbstractButton calls this on a click, and the inherited version would flip the check state.
// Emitting a signal instead leaves the decision to the owner, so a read-only box stays as it is.
void PaintedCheckbox::nextCheckState() { emit tapped(); }

// The whole square takes the press, not just the part the style regards as the indicator and its
// text.
bool PaintedCheckbox::hitButton(const QPoint& pos) const { return rect().contains(pos); }

void PaintedCheckbox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const double side = boxSide * scale_;
  // Centred in the widget: at scale 0.8 the side is 14.4, which leaves (32 - 14.4) / 2 = 8.8 on
  // each side.
  const QRectF box((width() - side) / 2, (height() - side) / 2, side, side);
  const double w = outline * scale_;
  if (isChecked()) {
    p.setPen(Qt::NoPen);
    p.setBrush(formColors::slate);
    p.drawRoundedRect(box, cornerRadius * scale_, cornerRadius * scale_);
    formIcons::paintCheckMark(p, box, Qt::white, 2 * scale_);
  } else {
    p.setPen(QPen(formColors::slate, w));
    p.setBrush(Qt::NoBrush);
    // A pen is drawn half on each side of its path, so the path moves in by half the width. The
    // outline then ends where the filled box would.
    p.drawRoundedRect(box.adjusted(w / 2, w / 2, -w / 2, -w / 2), cornerRadius * scale_, cornerRadius * scale_);
  }
  if (hasFocus()) {
    p.setPen(Qt::NoPen);
    QColor halo = formColors::slate;
    halo.setAlphaF(0.12);
    p.setBrush(halo);
    p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
  }
}

AppCheckboxField::AppCheckboxField(FormKey form, Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  box_ = new PaintedCheckbox(this);
  box_->setObjectName(options_.name);
  box_->setAccessibleName(options_.label.value_or(options_.name));
  const bool gray = options_.type == CheckboxType::gray;
  label_ = formBodyText(options_.label.value_or(options_.name), nullptr, gray ? 400 : 500,
                        gray ? formColors::slate : formColors::text);
  labelArea_ = new TapArea(label_, this);
  labelArea_->setObjectName(options_.name + QStringLiteral(".label"));
  labelArea_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  const Qt::CursorShape cursor = options_.readOnly ? Qt::ArrowCursor : Qt::PointingHandCursor;
  box_->setCursor(cursor);
  labelArea_->setCursor(cursor);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(box_, 0, Qt::AlignVCenter);
  row->addWidget(labelArea_, 1, Qt::AlignVCenter);

  // Without a form there is no field: the box stays unticked and toggle does nothing.
  if (form) {
    FieldOptions field;
    if (options_.initialValue) field.initialValue = *options_.initialValue;
    if (options_.onChanged && !options_.readOnly)
      field.onChanged = [onChanged = options_.onChanged](const FieldValue& v) { onChanged(v.toBool()); };
    field_ = form->registerField(options_.name, std::move(field), this);
    connect(field_, &FormFieldState::valueChanged, this, [this] { showValue(); });
  }
  connect(box_, &PaintedCheckbox::tapped, this, [this] { toggle(); });
  connect(labelArea_, &TapArea::tapped, this, [this] { toggle(); });
  // The field may hold its initial value before valueChanged was connected, so the first tick is
  // set by hand.
  showValue();
  followWindowHeight();
}

void AppCheckboxField::toggle() {
  if (options_.readOnly || !field_) return;
  const bool current = field_->hasValue() && field_->value().toBool();
  field_->change(!current);
}

void AppCheckboxField::showValue() { box_->setChecked(field_ && field_->hasValue() && field_->value().toBool()); }

// Moves the event filter to the current window and picks the scale, such as 0.8 at a height of
// 1099 and 1.0 at 1100. A field that is itself the window has nothing to watch and counts as
// height 0, so it gets the small scale.
void AppCheckboxField::followWindowHeight() {
  QWidget* w = window() == this ? nullptr : window();
  if (w != watchedWindow_) {
    if (watchedWindow_) watchedWindow_->removeEventFilter(this);
    watchedWindow_ = w;
    if (watchedWindow_) watchedWindow_->installEventFilter(this);
  }
  const int height = w ? w->height() : 0;
  box_->setScale(height >= fullScaleWindowHeight ? 1.0 : smallScale);
}

bool AppCheckboxField::event(QEvent* event) {
  // ParentChange reaches the widget whose own parent changed. When an ancestor moves to another
  // window, Show is what brings the field up to date.
  if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) followWindowHeight();
  return QWidget::event(event);
}

bool AppCheckboxField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == watchedWindow_ && event->type() == QEvent::Resize) followWindowHeight();
  return QWidget::eventFilter(watched, event);
}

}  // namespace vx::views
