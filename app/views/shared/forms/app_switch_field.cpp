#include "views/shared/forms/app_switch_field.h"

#include <QHBoxLayout>
#include <QPainter>
#include <algorithm>

#include "views/shared/accessibility/kit_accessible.h"
#include "views/shared/forms/form_colors.h"
#include "views/shared/forms/form_text.h"
#include "views/shared/forms/tap_area.h"

namespace vx::views {
namespace {

constexpr int marginX = 10;
constexpr int marginY = 2;
constexpr double borderWidth = 0.5;
constexpr double trackRadius = 30;
constexpr std::chrono::milliseconds frame{16};

}  // namespace

QSize switchTrackSize(SwitchSize size) { return size == SwitchSize::large ? QSize(50, 26) : QSize(35, 18); }

SwitchTrack::SwitchTrack(QSize trackSize, QWidget* parent) : QAbstractButton(parent), track_(trackSize) {
  installKitAccessibility();
  setCheckable(true);
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  setFixedSize(sizeHint());
}

QSize SwitchTrack::sizeHint() const { return track_ + QSize(2 * marginX, 2 * marginY); }

// A press asks the field; the field sets the checked state from the value it keeps.
void SwitchTrack::nextCheckState() { emit tapped(); }

void SwitchTrack::moveKnob(bool right) {
  const double target = right ? 1 : 0;
  if (target == to_ && (timer_ != 0 || knob_ == target)) return;
  clock().cancel(timer_);
  timer_ = 0;
  from_ = knob_;
  to_ = target;
  startedAt_ = clock().elapsed();
  if (!isVisible()) {
    knob_ = target;
    update();
    return;
  }
  step();
}

void SwitchTrack::step() {
  const double t =
      std::clamp(double((clock().elapsed() - startedAt_).count()) / double(animationTime.count()), 0.0, 1.0);
  knob_ = from_ + (to_ - from_) * t;
  update();
  timer_ = t < 1 ? clock().schedule(frame, this, [this] { step(); }) : 0;
}

void SwitchTrack::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF track(marginX, marginY, track_.width(), track_.height());
  const double radius = std::min(trackRadius, track.height() / 2);
  p.setPen(QPen(formColors::blue, borderWidth));
  p.setBrush(formColors::blue);
  p.drawRoundedRect(track.adjusted(borderWidth / 2, borderWidth / 2, -borderWidth / 2, -borderWidth / 2), radius,
                    radius);
  const QRectF inner = track.adjusted(borderWidth, borderWidth, -borderWidth, -borderWidth);
  const double diameter = inner.height();
  const double x = inner.left() + knob_ * (inner.width() - diameter);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(QRectF(x, inner.top(), diameter, diameter));
  if (hasFocus()) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(formColors::text, 1, Qt::DotLine));
    p.drawRoundedRect(track.adjusted(-2, -1.5, 2, 1.5), radius + 2, radius + 2);
  }
}

AppSwitchField::AppSwitchField(FormKey form, Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  QWidget* offView = options_.offLabel;
  if (!offView) offView = offText_ = formBodyText(options_.offText, nullptr);
  QWidget* onView = options_.onLabel;
  if (!onView) onView = onText_ = formBodyText(options_.onText, nullptr);
  off_ = new TapArea(offView, this);
  off_->setObjectName(options_.name + QStringLiteral(".off"));
  on_ = new TapArea(onView, this);
  on_->setObjectName(options_.name + QStringLiteral(".on"));
  track_ = new SwitchTrack(switchTrackSize(options_.switchSize), this);
  track_->setObjectName(options_.name);
  track_->setAccessibleName(options_.name);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  addAligned(row, options_.alignment, {off_, track_, on_}, 0);

  if (form) {
    FieldOptions field;
    if (options_.initialValue) field.initialValue = *options_.initialValue;
    if (options_.onChanged)
      field.onChanged = [onChanged = options_.onChanged](const FieldValue& v) { onChanged(v.toBool()); };
    field_ = form->registerField(options_.name, std::move(field), this);
    connect(field_, &FormFieldState::valueChanged, this, [this] { showValue(); });
  }
  connect(track_, &SwitchTrack::tapped, this, [this] { request(!value().value_or(false)); });
  connect(off_, &TapArea::tapped, this, [this] {
    if (value() == true) request(false);
  });
  connect(on_, &TapArea::tapped, this, [this] {
    if (value() == false) request(true);
  });
  showValue();
}

std::optional<bool> AppSwitchField::value() const {
  if (!field_ || !field_->hasValue()) return std::nullopt;
  return field_->value().toBool();
}

void AppSwitchField::request(bool next) {
  if (options_.beforeChange && !options_.beforeChange(next)) return;
  if (field_) field_->change(next);
}

void AppSwitchField::showValue() {
  const bool on = value().value_or(false);
  track_->setChecked(on);
  track_->moveKnob(on);
  if (options_.textColorStyle != SwitchTextColorStyle::colorized) return;
  // The side that holds the value reads heavier.
  const int offWeight = on ? 500 : 600;
  const int onWeight = on ? 600 : 500;
  if (offText_ && offText_->style().fontWeight != offWeight) {
    offText_ = formBodyText(options_.offText, nullptr, offWeight);
    off_->setChild(offText_);
  }
  if (onText_ && onText_->style().fontWeight != onWeight) {
    onText_ = formBodyText(options_.onText, nullptr, onWeight);
    on_->setChild(onText_);
  }
}

}  // namespace vx::views
