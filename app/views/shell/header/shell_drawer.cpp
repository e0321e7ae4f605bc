/*
 * Provides the page behind the shell's drawers: it paints the scrim and glow, holds the white
 * panel and moves it into place. The panel's position is computed in placePanel() from the page
 * size and the state of the slide, and is computed again on each resize and animation step.
 * Drawers from above use slideOffset_, which runs from 4 to 0; the others use sideSlide_, which
 * runs from 0 to 1. Taps on the scrim and on the panel's free space end in dismiss(), which leaves
 * the closing itself to the owner's callback.
 */
#include "views/shell/header/shell_drawer.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "utils/constants/colors.h"
#include "views/shared/animation/clock_animation.h"
#include "views/shared/icons/kit_icon.h"
#include "views/shared/theme/motion.h"

namespace vx::views {
namespace {

// The panel: white, drawn by itself so that the scrim does not show through.
class DrawerPanel : public QWidget {
public:
  explicit DrawerPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("drawer.panel"));
    setAutoFillBackground(false);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
  }
};

// The glow around a side drawer's panel: white at 30 %, blurred over 10 and spread by 5,
// 2 lower than the panel.
constexpr int kGlowSpread = 5;
constexpr int kGlowBlur = 10;
constexpr int kGlowOffsetY = 2;
constexpr int kGlowAlpha = 77;

}  // namespace

DrawerCloseButton::DrawerCloseButton(QColor color, QWidget* parent) : QAbstractButton(parent), color_(color) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setFixedSize(sizeHint());
}

void DrawerCloseButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (underMouse() || hasFocus()) {
    p.setPen(Qt::NoPen);
    p.setBrush(hoverWashColor);
    p.drawEllipse(QRectF(rect()));
  }
  const double side = 24;
  paintGlyph(p, KitGlyph::clear, QRectF((width() - side) / 2, (height() - side) / 2, side, side), color_);
}

DrawerRowButton::DrawerRowButton(QWidget* parent) : QAbstractButton(parent) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  // Makes Qt repaint the row when the pointer enters or leaves, which the wash in paintEvent()
  // depends on.
  setAttribute(Qt::WA_Hover);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void DrawerRowButton::paintEvent(QPaintEvent*) {
  if (!(underMouse() || hasFocus() || isDown())) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  // A pressed row is usually under the pointer too, so the pressed state is tested first.
  p.setBrush(isDown() ? drawerButtonPressedWashColor : faintWashColor);
  p.drawRoundedRect(QRectF(rect()), 5, 5);
}

ShellDrawer::ShellDrawer(Placement placement, bool panelTapCloses, std::function<void()> onDismiss, QWidget* parent,
                         SlideFrom slideFrom)
    : QWidget(parent),
      placement_(std::move(placement)),
      panelTapCloses_(panelTapCloses),
      onDismiss_(std::move(onDismiss)),
      slideFrom_(slideFrom) {
  // Without a background fill by Qt, the pages beneath stay visible through the half-clear scrim.
  setAttribute(Qt::WA_NoSystemBackground);
  panel_ = new DrawerPanel(this);
  panel_->installEventFilter(this);
  if (slideFrom != SlideFrom::above) {
    // On the clock, so that the slide keeps its 300 ms in every run, tests included.
    sideSlide_ = new ClockAnimation(sideSlideDuration, 0.0, this);
    sideSlide_->setObjectName(QStringLiteral("drawer.sideSlide"));
    connect(sideSlide_, &ClockAnimation::valueChanged, this, [this] {
      placePanel();
      // The glow is painted by this page around the panel, so the page must be repainted whenever
      // the panel moves.
      update();
    });
    // A side slide runs even when animations are off; a drawer from above then skips its slide
    // and, with slideOffset_ still 0, stands in place at once.
    sideSlide_->forward();
  } else if (motion::enabled()) {
    // The slide belongs to the page and ends with it.
    slide_ = new QVariantAnimation(this);
    slide_->setObjectName(QStringLiteral("drawer.slide"));
    slide_->setDuration(int(motion::pageTransition.count()));
    slide_->setStartValue(slideDistance);
    slide_->setEndValue(0.0);
    slide_->setEasingCurve(QEasingCurve::OutCubic);
    // Set before the start, so that a placement ahead of the first animation step already puts the
    // panel out of sight.
    slideOffset_ = slideDistance;
    connect(slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
      slideOffset_ = value.toDouble();
      placePanel();
    });
    // The animation deletes itself at the end, and the QPointer slide_ then turns null.
    slide_->start(QAbstractAnimation::DeleteWhenStopped);
  }
}

void ShellDrawer::dismiss() {
  if (onDismiss_) onDismiss_();
}

// Only plays the animations backwards and does not call the dismiss callback. For a drawer from
// above without a fading scrim it does nothing.
void ShellDrawer::slideOut() {
  if (sideSlide_) sideSlide_->reverse();
  if (scrimFade_) scrimFade_->reverse();
}

void ShellDrawer::fadeScrimIn() {
  if (!scrimFade_) {
    scrimFade_ = new ClockAnimation(scrimFadeDuration, 0.0, this);
    scrimFade_->setObjectName(QStringLiteral("drawer.scrimFade"));
    connect(scrimFade_, &ClockAnimation::valueChanged, this, qOverload<>(&QWidget::update));
  }
  // A repeated call reuses the animation, so it is set back to clear before it runs again.
  scrimFade_->setValue(0.0);
  scrimFade_->forward();
  update();
}

void ShellDrawer::placePanel() {
  QRect place = placement_(size());
  // The distance is in panel sizes: at a slide value of 0.75 the panel is (1 - 0.75) * 4 = 1 whole
  // width or height away. From above, an offset of 0.5 lifts a panel 460 high by 230.
  const double away = sideSlide_ ? (1.0 - sideSlide_->value()) * slideDistance : 0.0;
  if (slideFrom_ == SlideFrom::right) place.translate(int(std::lround(away * place.width())), 0);
  else if (slideFrom_ == SlideFrom::below) place.translate(0, int(std::lround(away * place.height())));
  else place.translate(0, -int(slideOffset_ * place.height()));
  panel_->setGeometry(place);
}

void ShellDrawer::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placePanel();
}

void ShellDrawer::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QColor scrim = scrimColor;
  if (scrimFade_) scrim.setAlphaF(scrimColor.alphaF() * float(scrimFade_->value()));
  p.fillRect(rect(), scrim);
  if (!sideSlide_) return;
  // The glow fades outwards in rings over the blur, around the panel grown by the spread.
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(Qt::NoBrush);
  // With the shift of 2, the glow's solid part reaches 5 past the panel at the sides, 3 at the top
  // and 7 at the bottom.
  const QRectF glow = QRectF(panel_->geometry())
                          .adjusted(-kGlowSpread, -kGlowSpread + kGlowOffsetY, kGlowSpread, kGlowSpread + kGlowOffsetY);
  for (int ring = 0; ring < kGlowBlur; ++ring) {
    QColor color = Qt::white;
    // The integer division gives an alpha of 77 for ring 0, 38 for ring 5 and 7 for ring 9, the
    // outermost.
    color.setAlpha(kGlowAlpha * (kGlowBlur - ring) / kGlowBlur);
    p.setPen(QPen(color, 1));
    p.drawRect(glow.adjusted(-ring - 0.5, -ring - 0.5, ring + 0.5, ring + 0.5));
  }
  // This also fills the area behind the panel, but the panel is a child and is painted over it, so
  // just the border shows.
  p.fillRect(glow, drawerGlowColor);
}

void ShellDrawer::mousePressEvent(QMouseEvent* event) {
  // Taps that reach the page itself fell on the scrim.
  if (event->button() == Qt::LeftButton) {
    event->accept();
    dismiss();
  }
}

bool ShellDrawer::eventFilter(QObject* watched, QEvent* event) {
  // A tap on the panel that no control of it took: the drawer decides whether it closes.
  if (watched == panel_ && event->type() == QEvent::MouseButtonPress) {
    if (panelTapCloses_ && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) dismiss();
    // Holds for every mouse button. An unhandled press would travel up to mousePressEvent() and
    // close the drawer even when panelTapCloses_ is false.
    return true;  // never on to the scrim
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace vx::views
