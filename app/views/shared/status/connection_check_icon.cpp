/*
 * Paints the connection picture from two numbers, a loop value and a restore value, and lets two
 * clock animations move them. Each value change requests a repaint, and paintEvent passes both
 * values to a painting function that keeps no state of its own. That function blends the scanning,
 * lost and restored pictures by opacity. The icon's restored flag, its visibility and the reduced
 * motion setting together decide which animation runs. While the icon is hidden, changes are only
 * recorded, and the next show event catches up with them.
 */
#include "views/shared/status/connection_check_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "utils/constants/colors.h"
#include "views/shared/animation/clock_animation.h"
#include "views/shared/animation/easing.h"
#include "views/shared/animation/reduced_motion.h"
#include "views/shared/strings/kit_strings.h"

namespace vx::views {
namespace {

// Multiplies the colour's own alpha instead of replacing it, so a half transparent colour at
// opacity 0.5 ends at about 0.25. Opacities outside 0..1 are clamped first.
QColor faded(QColor color, double opacity) {
  color.setAlphaF(float(clampUnit(opacity) * color.alphaF()));
  return color;
}

// Angles in degrees, clockwise from the rightward horizontal (y grows downwards).
void strokeArc(QPainter& p, QPointF centre, double radius, double start, double sweep, double width,
               const QColor& color) {
  if (sweep <= 0) return;
  const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
  QPainterPath path;
  // The painter counts angles counter-clockwise.
  path.arcMoveTo(box, -start);
  // Both signs flip because of the painter's direction: start -140 becomes 140, the upper left,
  // and sweep 100 becomes -100, which ends at 40, the upper right.
  path.arcTo(box, -start, -sweep);
  p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
}

void fillDisc(QPainter& p, QPointF centre, double radius, const QColor& color) {
  if (radius <= 0) return;
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawEllipse(centre, radius, radius);
}

// -140 + 100 = -40, so the middle of the arc is -90, straight up. The lost picture relies on this
// symmetry when it splits each arc into two halves of 50 degrees.
constexpr double arcStart = -140;
constexpr double arcSweep = 100;

}  // namespace

// For example 0.71 is halfway up the rise and gives easeOut(0.5). Both ends of the loop give 0, so
// the red does not jump when the loop starts over.
double connectionCheckRedAmount(double v) {
  if (v < 0.66) return 0;
  if (v < 0.76) return easeOut((v - 0.66) / 0.1);
  if (v < 0.9) return 1;
  if (v < 1) return 1 - easeIn((v - 0.9) / 0.1);
  return 0;
}

void paintConnectionCheck(QPainter& p, QSizeF size, double v, double r, const QColor& background) {
  const double s = std::min(size.width(), size.height());
  if (s <= 0) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  // The picture grows upwards from this point, hence the shift down. In a square it lies at 0.8 s,
  // the outer arc's edge reaches up to 0.8 - 0.58 - 0.045 = 0.175 s and the dot's lower edge to
  // 0.875 s, so the drawing stays about centred.
  const QPointF c(size.width() / 2, size.height() / 2 + 0.3 * s);
  const double radii[3] = {0.22 * s, 0.40 * s, 0.58 * s};
  const double w = 0.09 * s;
  const double dot = 0.075 * s;
  r = clampUnit(r);
  const double restored = easeOut(r);
  const double red = connectionCheckRedAmount(v);

  // Scanning.
  const double scan = (1 - red) * (1 - restored);
  // The three pictures share one unit of opacity: (1 - red)(1 - restored) for scanning, red(1 -
  // restored) for lost and restored for the green one add up to 1. Changing one weight alone makes
  // the blend too strong or too faint.
  if (scan > 0) {
    for (int i = 0; i < 3; ++i) {
      strokeArc(p, c, radii[i], arcStart, arcSweep, w, faded(primaryColor, 0.14 * scan));
      // The arcs start to light at 0.08, 0.22 and 0.36 and are full 0.1 later. The second factor
      // puts them all out between 0.6 and 0.66, exactly where the red begins. The faint arc drawn
      // before at 14 percent stays as the track.
      const double lit = easeOut(clampUnit((v - (0.08 + 0.14 * i)) / 0.1)) * (1 - clampUnit((v - 0.6) / 0.06));
      if (lit > 0) strokeArc(p, c, radii[i], arcStart, arcSweep, w, faded(primaryColor, lit * scan));
    }
    fillDisc(p, c, dot, faded(primaryColor, scan));
  }

  // No connection: the arcs broken by a gap 0.26 s wide around the vertical, an exclamation mark
  // in it.
  const double lost = red * (1 - restored);
  if (lost > 0) {
    const QColor color = faded(errorRedColor, lost);
    for (double m : radii) {
      // Half the gap as an angle on this radius. For the outer arc asin(0.13 / 0.58) is about 13
      // degrees, so each half sweeps about 37; for the inner one it is about 36, leaving about 14.
      // The limit of 1 keeps asin within its domain.
      const double gap = std::asin(std::min(0.13 * s / m, 1.0)) * 180 / std::numbers::pi;
      strokeArc(p, c, m, arcStart, 50 - gap, w, color);
      strokeArc(p, c, m, -90 + gap, 50 - gap, w, color);
    }
    const double pop = easeOutBack(clampUnit(lost));
    const double k = 0.85 + 0.15 * pop;
    const double top = c.y() - 0.58 * s - 0.3 * w;
    const double bottom = c.y() - 0.2 * s;
    const double middle = (top + bottom) / 2;
    // The mark is scaled about its middle, so it grows at both ends alike.
    const double half = (bottom - top) / 2 * k;
    p.setPen(QPen(color, 0.105 * s, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(c.x(), middle - half), QPointF(c.x(), middle + half));
    fillDisc(p, c, dot * pop, color);
  }

  // Restored: the green arcs and dot, and a badge with a tick.
  if (restored > 0) {
    const QColor green = faded(restoredGreenColor, restored);
    for (double m : radii) strokeArc(p, c, m, arcStart, arcSweep, w, green);
    fillDisc(p, c, dot, green);
    // Clamped to 0 for the first quarter of the restore, then stretched over the rest: r = 0.625
    // gives 0.5 before easing.
    const double badge = easeOutBack(clampUnit((r - 0.25) / 0.75));
    if (badge > 0) {
      const QPointF b(c.x() + 0.3 * s, c.y() - 0.04 * s);
      const double q = 0.15 * s * badge;
      // The order matters: the disc in the page colour is 0.035 s wider than the badge and leaves
      // a ring that separates it from the arcs already painted below.
      fillDisc(p, b, 0.035 * s + q, background);
      fillDisc(p, b, q, restoredGreenColor);
      QPainterPath tick;
      // The tick's points and pen width are multiples of the badge's radius q, so it grows with
      // the badge.
      tick.moveTo(b + QPointF(-0.45 * q, 0.02 * q));
      tick.lineTo(b + QPointF(-0.1 * q, 0.36 * q));
      tick.lineTo(b + QPointF(0.48 * q, -0.3 * q));
      p.setPen(QPen(Qt::white, 0.24 * q, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.setBrush(Qt::NoBrush);
      p.drawPath(tick);
    }
  }
  p.restore();
}

ConnectionCheckIcon::ConnectionCheckIcon(double size, bool restored, QWidget* parent)
    : QWidget(parent), size_(size), restored_(restored) {
  setObjectName(QStringLiteral("connectionCheckIcon"));
  const int side = int(std::ceil(size));
  setFixedSize(side, side);
  loop_ = new ClockAnimation(std::chrono::milliseconds(loopMs), 0.0, this);
  // An icon created as restored starts at the end of this animation and is green from its first
  // paint.
  restore_ = new ClockAnimation(std::chrono::milliseconds(restoreMs), restored ? 1.0 : 0.0, this);
  for (ClockAnimation* a : {loop_, restore_}) connect(a, &ClockAnimation::valueChanged, this, [this] { update(); });
  setAccessibleName(restored_ ? strings::connectionRestoredLabel : strings::checkingConnectionLabel);
  motion_ = reducedMotion().listenToChanges(this, [this](bool) {
    if (isVisible()) follow();
  });
}

ConnectionCheckIcon::~ConnectionCheckIcon() {
  if (motion_) motion_->cancel();
}

double ConnectionCheckIcon::loopValue() const { return loop_->value(); }
double ConnectionCheckIcon::restoreValue() const { return restore_->value(); }

// A repeated flag returns early, so it cannot disturb a running animation.
void ConnectionCheckIcon::setRestored(bool restored) {
  if (restored == restored_) return;
  restored_ = restored;
  setAccessibleName(restored_ ? strings::connectionRestoredLabel : strings::checkingConnectionLabel);
  if (isVisible()) follow();
}

// Brings both animations in line with the flag and the motion setting. With reduced motion the
// values are set directly; 0.76 lies in the range where the red amount is exactly 1.
void ConnectionCheckIcon::follow() {
  const bool still = reducedMotion().value();
  if (restored_) {
    loop_->stop();
    if (still) restore_->setValue(1);
    else restore_->forward();
  } else {
    if (still) restore_->setValue(0);
    else restore_->reverse();
    if (still) loop_->setValue(reducedMotionLoop);
    else loop_->repeat();
  }
  update();
}

void ConnectionCheckIcon::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  follow();
}

void ConnectionCheckIcon::hideEvent(QHideEvent* event) {
  loop_->stop();
  // Jumps to the end of the restore, so an icon hidden halfway through does not resume a stale
  // change when shown again.
  restore_->setValue(restored_ ? 1.0 : 0.0);
  QWidget::hideEvent(event);
}

void ConnectionCheckIcon::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintConnectionCheck(p, QSizeF(size()), loop_->value(), restore_->value(), palette().color(QPalette::Window));
}

}  // namespace vx::views
