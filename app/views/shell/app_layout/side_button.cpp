/*
 * Lays the tabs out in the coordinates of a flat, unturned button: sizeHint() swaps the flat width
 * and height, and paintEvent() turns the painter before it draws. flatSize() and paintEvent() each
 * add up the same paddings, gaps and text width, so a change to one needs the same change in the
 * other. The treatment plan tab joins in through faceMargins(), trailingWidth(), paintTrailing()
 * and faceScale(). Its rebuild() turns the watched patient and plan into pill_ and count_, which
 * the next paint reads.
 */
#include "views/shell/app_layout/side_button.h"

#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

#include "providers/current_patient_provider.h"
#include "providers/current_treatment_plan_provider.h"
#include "utils/clock.h"
#include "utils/constants/colors.h"
#include "utils/app_state_globals.h"
#include "utils/sqlite/database_settings.h"
#include "views/shared/accessibility/kit_accessible.h"
#include "views/shared/animation/clock_animation.h"
#include "views/shared/animation/easing.h"
#include "views/shell/app_layout/app_layout_strings.h"
#include "views/shared/text/app_text_style.h"

namespace vx::views {
namespace {

constexpr int kTallWindow = 700;
constexpr int kBoldWindow = 800;

// The face: the two corners of its bottom edge rounded, the top ones square.
QPainterPath facePath(const QRectF& r, double radius) {
  // The control point of each curve is the square corner itself. For a face from (0, 0) to (100,
  // 30) and a radius of 8, the right side runs down to (100, 22) and curves to (92, 30).
  QPainterPath path;
  path.moveTo(r.topLeft());
  path.lineTo(r.topRight());
  path.lineTo(r.right(), r.bottom() - radius);
  path.quadTo(r.bottomRight(), QPointF(r.right() - radius, r.bottom()));
  path.lineTo(r.left() + radius, r.bottom());
  path.quadTo(r.bottomLeft(), QPointF(r.left(), r.bottom() - radius));
  path.closeSubpath();
  return path;
}

}  // namespace

SideButtonLook SideButtonLook::forWindowHeight(int height) {
  // Both limits are inclusive and independent: 750 gives 15 icons with gaps but weight 500, and
  // 800 adds weight 700.
  const bool tall = height >= kTallWindow;
  return SideButtonLook{.iconSize = tall ? 15 : 11,
                        .iconGap = tall ? 6 : 0,
                        .labelGap = tall ? 10 : 0,
                        .labelWeight = height >= kBoldWindow ? 700 : 500};
}

SideButton::SideButton(QString label, QColor color, QString iconAsset, std::function<void()> onPressed, QWidget* parent)
    : QAbstractButton(parent),
      label_(std::move(label)),
      color_(color),
      icon_(std::make_unique<QSvgRenderer>(assetFilePath(iconAsset))),
      onPressed_(std::move(onPressed)) {
  installKitAccessibility();
  setAccessibleName(label_);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  // With a fixed policy layouts go by sizeHint(), so whatever changes flatSize() has to call
  // updateGeometry().
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (onPressed_) onPressed_();
  });
}

// Defined here because unique_ptr needs the complete QSvgRenderer to delete it, and the header
// only declares that class.
SideButton::~SideButton() = default;

void SideButton::setWindowHeight(int height) {
  const SideButtonLook look = SideButtonLook::forWindowHeight(height);
  // Heights with the same look, such as 820 and 900, cause no new layout or repaint.
  if (look == look_) return;
  look_ = look;
  updateGeometry();
  update();
}

QFont SideButton::labelFont() const { return AppTextStyle::h3({.fontWeight = look_.labelWeight}).font(); }

QSize SideButton::flatSize() const {
  const QFontMetrics metrics(labelFont());
  const QMargins m = faceMargins();
  // In a window 700 high, a label 60 wide with nothing after it gives 6 + 15 + 4 + 60 + 10 = 95,
  // and 111 with the padding at both ends. The treatment plan's pill adds 25.
  const int content = look_.iconGap + look_.iconSize + iconLabelSpacing + metrics.horizontalAdvance(label_) +
                      look_.labelGap + trailingWidth();
  const int face = std::max(look_.iconSize, metrics.height());
  return QSize(m.left() + padding + content + padding + m.right(), m.top() + padding + face + padding + m.bottom());
}

QSize SideButton::sizeHint() const { return flatSize().transposed(); }

void SideButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // A quarter turn clockwise: the flat button's top edge lies along the widget's right edge.
  p.translate(width(), 0);
  // With the shift before it, this puts a flat point (x, y) at (width() - y, x). Without the shift
  // the turned tab would fall to the left of the widget and be clipped.
  p.rotate(90);
  const QSize flat = flatSize();
  const QMargins m = faceMargins();
  QRectF face(m.left(), m.top(), flat.width() - m.left() - m.right(), flat.height() - m.top() - m.bottom());
  if (const double scale = faceScale(); scale != 1.0) {
    // Only the painting grows: sizeHint() ignores the scale, so a bounce does not disturb the
    // layout.
    p.translate(face.center());
    p.scale(scale, scale);
    p.translate(-face.center());
  }
  QColor fill = color_;
  // Pressed is tested first, since a tab pressed with the mouse is also hovered and would
  // otherwise get the weaker shade.
  if (isDown()) fill = fill.darker(110);
  else if (underMouse() || hasFocus()) fill = fill.darker(104);
  p.fillPath(facePath(face, cornerRadius), fill);

  double x = face.left() + padding + look_.iconGap;
  const QRectF iconBox(x, face.center().y() - look_.iconSize / 2.0, look_.iconSize, look_.iconSize);
  {
    // Turned back, so that the icon stands upright on screen.
    p.save();
    // The box is square, so a turn about its centre keeps the icon within it.
    p.translate(iconBox.center());
    p.rotate(-90);
    p.translate(-iconBox.center());
    icon_->render(&p, iconBox);
    p.restore();
  }
  x += look_.iconSize + iconLabelSpacing;
  const QFont font = labelFont();
  const QFontMetrics metrics(font);
  p.setFont(font);
  p.setPen(primaryColor);
  const QRectF labelBox(x, face.top(), metrics.horizontalAdvance(label_), face.height());
  p.drawText(labelBox, Qt::AlignVCenter | Qt::AlignLeft, label_);
  x += labelBox.width() + look_.labelGap;
  if (const int trailing = trailingWidth(); trailing > 0)
    paintTrailing(p, QRectF(x, face.top(), trailing, face.height()));
}

TreatmentPlanButton::TreatmentPlanButton(ScreenContext context, std::function<void()> onPressed, QWidget* parent)
    : SideButton(app_layout_strings::treatmentPlan, lightGreyColor, app_layout_strings::treatmentPlanIcon,
                 std::move(onPressed), parent),
      watcher_(*context.container, this, [this] { rebuild(); }) {
  setObjectName(AppConstant::treatmentPlanButtonKey);
  // Has to exist before the first paint, because faceScale() reads it without a null check.
  bounce_ = new ClockAnimation(bounceDuration, 0.0, this);
  connect(bounce_, &ClockAnimation::valueChanged, this, qOverload<>(&QWidget::update));
  watcher_.rebuildNow();
}

void TreatmentPlanButton::rebuild() {
  const providers::CurrentPatientRecord patient = watcher_.watch(providers::currentPatientProvider);
  const bool open = patient && patient->id;
  Pill pill = Pill::none;
  int count = 0;
  if (open) {
    const auto plan = watcher_.watch(providers::currentTreatmentPlanProvider(*patient->id));
    // Loading comes first, so the spinner shows even if a value is held at the same time.
    if (plan.isLoading()) pill = Pill::loading;
    else if (const auto* held = plan.valueOrNull(); held && !plan.hasError() && *held && (*held)->points) {
      pill = Pill::count;
      count = (*held)->pointsCount();
    }
  }
  // The spinner and the count take the same 25 of width, so only a pill that appears or goes
  // changes the size. A count going from 9 to 10 needs just a repaint.
  const bool resized = (pill == Pill::none) != (pill_ == Pill::none);
  pill_ = pill;
  count_ = count;
  setVisible(open);
  if (resized) updateGeometry();
  update();
}

void TreatmentPlanButton::paintTrailing(QPainter& p, const QRectF& area) {
  const QRectF pill(area.left() + pillGap, area.center().y() - pillHeight / 2.0, pillWidth, pillHeight);
  p.setPen(Qt::NoPen);
  p.setBrush(primaryColor);
  p.drawRoundedRect(pill, pillRadius, pillRadius);
  // paintEvent() calls this only for a trailing width above 0, so anything but count is loading
  // here.
  if (pill_ == Pill::count) {
    p.setPen(Qt::white);
    p.setFont(AppTextStyle::caption({.color = QColor(Qt::white)}).font());
    p.drawText(pill, Qt::AlignCenter, QString::number(count_));
  } else {
    // The spinner of a plan on its way: a white arc of 10 with a stroke of 1.
    const QRectF ring(pill.center().x() - 5, pill.center().y() - 5, 10, 10);
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, and a negative span runs clockwise: three
    // quarters of a circle, starting at the flat button's top.
    p.drawArc(ring, 90 * 16, -270 * 16);
  }
}

// An eased value of 0.5 gives 1 + 0.15 * 0.5 = 1.075.
double TreatmentPlanButton::faceScale() const { return 1.0 + bounceGrowth * easeOut(bounce_->value()); }

// Static and holding a QPointer, because the tab can be deleted during a wait; self is tested
// again before it is used after one. A full run takes 150 + 150 = 300 ms.
QCoro::Task<> TreatmentPlanButton::bounce(QPointer<TreatmentPlanButton> self) {
  if (!self) co_return;
  self->bounce_->forward();
  co_await delay(bounceDuration);
  if (!self) co_return;
  self->bounce_->reverse();
  co_await delay(bounceDuration);
}

}  // namespace vx::views
