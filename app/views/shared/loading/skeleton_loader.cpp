/*
 * Draws a placeholder whose size is settled once in the constructor and whose light band is
 * repainted from a repeating animation. shapeSize computes the box, and paintShapes draws into
 * that box with the same constants, so the two must change together. Each paint draws the shapes
 * into an image, lays the band over them and copies the result to the widget. The animation runs
 * only between the show and hide events.
 */
#include "views/shared/loading/skeleton_loader.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <stdexcept>

#include "utils/constants/colors.h"
#include "views/shared/animation/clock_animation.h"
#include "views/shared/animation/easing.h"
#include "views/shared/icons/status_icon.h"
#include "views/shared/loading/load_indicator.h"

namespace vx::views {
namespace {

QSizeF shapeSize(const SkeletonLoader::Options& o) {
  using S = SkeletonLoader;
  const double width = o.width.value_or(S::defaultLength);
  switch (o.type) {
    case SkeletonType::singleLine: return {width, o.height.value_or(S::lineHeight)};
    case SkeletonType::multiLine: {
      // A count of 2.7 gives 2 bars and a height of 2 x 30 = 60; a negative count gives none.
      const double bars = std::max(0.0, std::trunc(*o.count));
      return {width, bars * (S::lineHeight + S::lineGap)};
    }
    case SkeletonType::iconLine:
      // With the default width this is 7.5 + 19 + 12 + 200 = 238.5.
      return {S::iconLineLead + S::iconLineSquare + S::iconLineGap + width, S::iconLineSquare};
    case SkeletonType::loadingCircle: {
      // One given side serves for both, so a width of 30 alone makes a 30 by 30 box.
      const double s = o.width.value_or(o.height.value_or(S::circleDefaultSide));
      return {o.width.value_or(s), o.height.value_or(s)};
    }
    case SkeletonType::image:
    case SkeletonType::translucent: return {width, o.height.value_or(S::defaultLength)};
  }
  return {};
}

void roundedRect(QPainter& p, const QRectF& r, const QColor& color) {
  p.setBrush(color);
  p.drawRoundedRect(r, SkeletonLoader::cornerRadius, SkeletonLoader::cornerRadius);
}

}  // namespace

SkeletonLoader::SkeletonLoader(Options options, QWidget* parent) : QWidget(parent), options_(options) {
  // This must precede shapeSize, which dereferences the count without a check.
  if (options_.type == SkeletonType::multiLine && !options_.count)
    throw std::invalid_argument("a multi-line skeleton needs a count");
  setObjectName(QStringLiteral("skeletonLoader"));
  setAttribute(Qt::WA_TranslucentBackground);
  box_ = shapeSize(options_);
  // Rounded up so that a fractional box is not cut off: 238.5 becomes 239. box_ keeps the exact
  // size for painting.
  setFixedSize(int(std::ceil(box_.width())), int(std::ceil(box_.height())));
  shimmer_ = new ClockAnimation(std::chrono::milliseconds(shimmerPeriodMs), 0.0, this);
  connect(shimmer_, &ClockAnimation::valueChanged, this, [this] { update(); });

  if (options_.type == SkeletonType::loadingCircle) {
    const double s = options_.width.value_or(options_.height.value_or(circleDefaultSide));
    // The default side of 20 gives 20 x 0.45 = 9 pixels.
    const int side = int(std::lround(s * circleSpinnerShare));
    auto* spinner = new LoadIndicator(circleSpinnerStroke, this);
    spinner->setObjectName(QStringLiteral("skeletonLoader.spinner"));
    spinner->setFixedSize(side, side);
  } else if (options_.type == SkeletonType::image) {
    const double side = options_.width ? *options_.width * imageIconShare : imageIconDefault;
    auto* icon = new StatusIcon(StatusGlyph::image, side, iconGreyColor, this);
    icon->setObjectName(QStringLiteral("skeletonLoader.icon"));
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  const bool holdsChild = options_.type == SkeletonType::singleLine || options_.type == SkeletonType::translucent;
  if (options_.child) {
    if (holdsChild) {
      child_ = options_.child;
      child_->setParent(this);
    } else {
      // The loader owns the child it is given in every case, so a shape that cannot hold one
      // disposes of it.
      options_.child->deleteLater();
    }
    // From here child_ is the only reference; as a QPointer it turns null if the child is deleted
    // elsewhere.
    options_.child = nullptr;
  }
  placeChildren();
}

SkeletonLoader::~SkeletonLoader() = default;

double SkeletonLoader::shimmerValue() const { return shimmer_->value(); }

void SkeletonLoader::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A band already sweeping is left alone rather than started again.
  if (!shimmer_->isAnimating()) shimmer_->repeat();
}

void SkeletonLoader::hideEvent(QHideEvent* event) {
  shimmer_->stop();
  QWidget::hideEvent(event);
}

void SkeletonLoader::placeChildren() {
  // Direct children only, so that widgets nested inside the given child keep their own places.
  for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    const QSize s = w->size();
    if (w == child_) w->setGeometry(QRect(QPoint(0, 0), box_.toSize()));
    else w->move((width() - s.width()) / 2, (height() - s.height()) / 2);
  }
}

void SkeletonLoader::paintShapes(QPainter& p) const {
  p.setPen(Qt::NoPen);
  const double width = options_.width.value_or(defaultLength);
  switch (options_.type) {
    case SkeletonType::singleLine:
    case SkeletonType::image: roundedRect(p, QRectF(QPointF(0, 0), box_), skeletonColor); break;
    case SkeletonType::multiLine:
      // Retraces the bar count from the height: a box 60 high takes bars at 0 and 30, and the one
      // at 60 would end at 80, so the loop stops.
      for (double y = 0; y + lineHeight <= box_.height(); y += lineHeight + lineGap)
        roundedRect(p, QRectF(0, y, width, lineHeight), skeletonColor);
      break;
    case SkeletonType::iconLine:
      roundedRect(p, QRectF(iconLineLead, 0, iconLineSquare, iconLineSquare), skeletonColor);
      roundedRect(p, QRectF(iconLineLead + iconLineSquare + iconLineGap, 0, width, iconLineSquare), skeletonColor);
      break;
    case SkeletonType::loadingCircle: {
      QColor navy = primaryColor;
      navy.setAlphaF(0.35);
      p.setBrush(navy);
      // In a box that is not square, the circle takes the shorter side and sits in the middle.
      const double d = std::min(box_.width(), box_.height());
      p.drawEllipse(QRectF((box_.width() - d) / 2, (box_.height() - d) / 2, d, d));
      break;
    }
    case SkeletonType::translucent: {
      QColor white(Qt::white);
      white.setAlphaF(0.5);
      roundedRect(p, QRectF(QPointF(0, 0), box_), white);
      break;
    }
  }
}

void SkeletonLoader::paintEvent(QPaintEvent*) {
  // The shapes go into a layer first, so that the band lights only what the shapes cover.
  const qreal dpr = devicePixelRatioF();
  // The layer is sized in device pixels, 400 by 40 for a 200 by 20 widget at ratio 2, to stay
  // sharp. Setting the ratio on it lets the painting below go on in logical pixels.
  QImage layer(size() * dpr, QImage::Format_ARGB32_Premultiplied);
  layer.setDevicePixelRatio(dpr);
  layer.fill(Qt::transparent);
  {
    QPainter lp(&layer);
    lp.setRenderHint(QPainter::Antialiasing);
    paintShapes(lp);
    // The band: a soft white stripe a third of the width wide, crossing from beyond the left edge
    // to beyond the right edge once per period.
    const double band = std::max(40.0, box_.width() / 3);
    // For a box 200 wide the band is about 66.7 wide, and x runs from -66.7 to 266.7 as the eased
    // value goes from 0 to 1. The band is outside the box at both ends, so the restart shows no
    // jump. Boxes narrower than 120 get the minimum band of 40.
    const double x = -band + easeIn(shimmer_->value()) * (box_.width() + 2 * band);
    QLinearGradient light(QPointF(x, 0), QPointF(x + band, 0));
    light.setColorAt(0, shimmerClearColor);
    light.setColorAt(0.5, shimmerBandColor);
    light.setColorAt(1, shimmerClearColor);
    // SourceAtop paints only where the layer already has colour and keeps its alpha, so the gaps
    // between shapes stay clear.
    lp.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    lp.fillRect(QRectF(QPointF(0, 0), box_), light);
  }
  // The layer's painter has ended with its scope by now, so the image is complete before it is
  // drawn.
  QPainter p(this);
  p.drawImage(QPointF(0, 0), layer);
}

}  // namespace vx::views
