#include "views/shared/forms/app_slider_field.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "views/shared/accessibility/kit_accessible.h"
#include "views/shared/forms/form_colors.h"
#include "views/shared/forms/form_text.h"
#include "views/shared/theme/theme.h"

namespace vx::views {
namespace {

constexpr double thumbRadius = 10;
constexpr double activeTrack = 6;
constexpr double inactiveTrack = 4;
constexpr double tooltipRoom = 28;
constexpr double tickLength = 8;
constexpr double labelGap = 4;
constexpr int labelFontSize = 12;
constexpr int labelPadding = 20;
constexpr int preferredWidth = 200;

}  // namespace

SliderTrack::SliderTrack(QWidget* parent) : QAbstractSlider(parent) {
  installKitAccessibility();
  setOrientation(Qt::Horizontal);
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFont(theme::font(labelFontSize));
}

void SliderTrack::setInterval(int interval) {
  interval_ = std::max(1, interval);
  update();
}

void SliderTrack::setRightToLeft(bool rightToLeft) {
  setInvertedAppearance(rightToLeft);
  setInvertedControls(rightToLeft);
  update();
}

void SliderTrack::setShowTicks(bool show) {
  showTicks_ = show;
  updateGeometry();
  update();
}

void SliderTrack::setLabelText(std::function<QString(double, const QString&)> text) { labelText_ = std::move(text); }
void SliderTrack::setTooltipText(std::function<QString(double, const QString&)> text) {
  tooltipText_ = std::move(text);
}

QSize SliderTrack::sizeHint() const {
  const double labels = QFontMetricsF(font()).height();
  const double h = tooltipRoom + 2 * thumbRadius + (showTicks_ ? tickLength : 0) + labelGap + labels;
  return QSize(preferredWidth, int(std::ceil(h)));
}

QSize SliderTrack::minimumSizeHint() const { return QSize(int(4 * thumbRadius), sizeHint().height()); }

double SliderTrack::trackLeft() const { return thumbRadius + 1; }
double SliderTrack::trackRight() const { return width() - thumbRadius - 1; }

double SliderTrack::xOf(double value) const {
  const double start = rightToLeft() ? trackRight() : trackLeft();
  if (maximum() == minimum()) return start;
  const double along = (value - minimum()) / double(maximum() - minimum()) * (trackRight() - trackLeft());
  return rightToLeft() ? start - along : start + along;
}

void SliderTrack::moveTo(double position) {
  position = std::clamp(position, double(minimum()), double(maximum()));
  emit moved(position);
  emit released(position);
}

double SliderTrack::positionAt(double x) const {
  const double span = trackRight() - trackLeft();
  double t = span <= 0 ? 0 : std::clamp((x - trackLeft()) / span, 0.0, 1.0);
  if (rightToLeft()) t = 1 - t;
  return minimum() + t * (maximum() - minimum());
}

QList<int> SliderTrack::ticks() const {
  QList<int> out;
  for (int v = minimum(); v <= maximum(); v += interval_) out << v;
  return out;
}

QString SliderTrack::tickLabel(int tick) const {
  const QString plain = QString::number(tick);
  return labelText_ ? labelText_(tick, plain) : plain;
}

QString SliderTrack::tooltip() const {
  const QString plain = QString::number(value());
  return tooltipText_ ? tooltipText_(value(), plain) : plain;
}

void SliderTrack::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QAbstractSlider::mousePressEvent(event);
  dragging_ = true;
  setSliderDown(true);
  emit moved(positionAt(event->position().x()));
  update();
}

void SliderTrack::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return QAbstractSlider::mouseMoveEvent(event);
  emit moved(positionAt(event->position().x()));
}

void SliderTrack::mouseReleaseEvent(QMouseEvent* event) {
  if (!dragging_ || event->button() != Qt::LeftButton) return QAbstractSlider::mouseReleaseEvent(event);
  dragging_ = false;
  setSliderDown(false);
  emit released(positionAt(event->position().x()));
  update();
}

void SliderTrack::wheelEvent(QWheelEvent* event) { event->ignore(); }

void SliderTrack::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const double cy = tooltipRoom + thumbRadius;
  const double thumbX = xOf(value());
  QColor inactive = formColors::inactiveGrey;
  QColor active = formColors::blue;
  if (!isEnabled()) active = formColors::disabledBlue;
  p.setPen(Qt::NoPen);
  p.setBrush(inactive);
  p.drawRoundedRect(QRectF(trackLeft(), cy - inactiveTrack / 2, trackRight() - trackLeft(), inactiveTrack),
                    inactiveTrack / 2, inactiveTrack / 2);
  p.setBrush(active);
  const double activeFrom = rightToLeft() ? thumbX : trackLeft();
  const double activeTo = rightToLeft() ? trackRight() : thumbX;
  p.drawRoundedRect(QRectF(activeFrom, cy - activeTrack / 2, activeTo - activeFrom, activeTrack), activeTrack / 2,
                    activeTrack / 2);

  const QFontMetricsF metrics(font());
  const double tickTop = cy + thumbRadius;
  for (int tick : ticks()) {
    const double x = xOf(tick);
    if (showTicks_) {
      p.setPen(QPen(tick <= value() ? active : inactive, 1));
      p.drawLine(QPointF(x, tickTop), QPointF(x, tickTop + tickLength));
    }
    const QString text = tickLabel(tick);
    if (text.isEmpty()) continue;
    // Labels at the ends move inwards so they stay on the slider.
    const double w = metrics.horizontalAdvance(text);
    const double left = std::clamp(x - w / 2, 0.0, std::max(0.0, width() - w));
    const double top = tickTop + (showTicks_ ? tickLength : 0) + labelGap;
    p.setPen(formColors::text);
    p.drawText(QPointF(left, top + metrics.ascent()), text);
  }

  p.setPen(Qt::NoPen);
  p.setBrush(active);
  p.drawEllipse(QPointF(thumbX, cy), thumbRadius, thumbRadius);
  if (hasFocus()) {
    QColor halo = active;
    halo.setAlphaF(0.16);
    p.setBrush(halo);
    p.drawEllipse(QPointF(thumbX, cy), thumbRadius + 4, thumbRadius + 4);
  }

  if (dragging_) {
    const QString text = tooltip();
    const double w = metrics.horizontalAdvance(text) + 12;
    const double h = metrics.height() + 6;
    const double left = std::clamp(thumbX - w / 2, 0.0, std::max(0.0, width() - w));
    const QRectF bubble(left, cy - thumbRadius - h - 4, w, h);
    p.setBrush(active);
    p.drawRoundedRect(bubble, 4, 4);
    p.setPen(Qt::white);
    p.drawText(bubble, Qt::AlignCenter, text);
  }
}

int AppSliderField::wholeNumber(double position) { return int(std::trunc(position)); }

QString AppSliderField::defaultText(double value) {
  QString text = QString::number(value, 'f', 2);
  while (text.contains(QLatin1Char('.')) && (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.'))))
    text.chop(1);
  return text;
}

QString AppSliderField::_formatLabel(double value, const QString& defaultText) const {
  if (!options_.labelFormatter) return defaultText;
  return options_.labelFormatter(value, defaultText).value_or(defaultText);
}

AppSliderField::AppSliderField(FormKey form, Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  if (options_.label) {
    label_ = formBodyText(*options_.label, this, 400, primaryColor, Qt::AlignRight);
    label_->setObjectName(options_.name + QStringLiteral(".label"));
    auto* padded = new QHBoxLayout;
    padded->setContentsMargins(labelPadding, 0, labelPadding, 0);
    padded->addWidget(label_, 0, Qt::AlignLeft);
    column->addLayout(padded);
  }
  slider_ = new SliderTrack(this);
  slider_->setObjectName(options_.name);
  slider_->setAccessibleName(options_.label.value_or(options_.name));
  slider_->setRange(options_.min, options_.max);
  slider_->setSingleStep(1);
  slider_->setPageStep(std::max(1, options_.interval));
  slider_->setInterval(options_.interval);
  slider_->setShowTicks(options_.showTicks);
  slider_->setRightToLeft(options_.rightToLeft);
  slider_->setLabelText([this](double v, const QString& d) { return _formatLabel(v, d); });
  slider_->setTooltipText([this](double v, const QString& d) {
    const QString text = _formatLabel(v, d);
    return text.isEmpty() ? d : text;
  });
  column->addWidget(slider_);

  if (form) {
    FieldOptions field;
    field.initialValue = options_.initialValue;
    if (options_.onChanged)
      field.onChanged = [onChanged = options_.onChanged](const FieldValue& v) { onChanged(v.toInt()); };
    field_ = form->registerField(options_.name, std::move(field), this);
    connect(field_, &FormFieldState::valueChanged, this, [this] { showValue(); });
  }
  connect(slider_, &SliderTrack::moved, this, [this](double position) { take(position); });
  connect(slider_, &SliderTrack::released, this, [this](double position) {
    if (options_.onChangeEnd) options_.onChangeEnd(wholeNumber(position));
  });
  // The keyboard's steps: each one is a whole change.
  connect(slider_, &QAbstractSlider::actionTriggered, this, [this] {
    QMetaObject::invokeMethod(
        this,
        [this] {
          take(slider_->sliderPosition());
          if (options_.onChangeEnd) options_.onChangeEnd(slider_->sliderPosition());
        },
        Qt::QueuedConnection);
  });
  showValue();
}

void AppSliderField::take(double position) {
  const int number = std::clamp(wholeNumber(position), options_.min, options_.max);
  if (field_) field_->change(number);
  else slider_->setValue(number);
}

void AppSliderField::showValue() {
  const QSignalBlocker block(slider_);
  slider_->setValue(field_ && field_->hasValue() ? field_->value().toInt() : options_.initialValue);
  slider_->update();
}

}  // namespace vx::views
