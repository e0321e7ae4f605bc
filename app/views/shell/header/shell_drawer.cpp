#include "views/shell/header/shell_drawer.h"

#include <QMouseEvent>
#include <QPainter>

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

constexpr double kSlideHeights = 4.0;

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
    p.setBrush(QColor(0, 0, 0, 20));
    p.drawEllipse(QRectF(rect()));
  }
  const double side = 24;
  paintGlyph(p, KitGlyph::clear, QRectF((width() - side) / 2, (height() - side) / 2, side, side), color_);
}

DrawerRowButton::DrawerRowButton(QWidget* parent) : QAbstractButton(parent) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_Hover);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void DrawerRowButton::paintEvent(QPaintEvent*) {
  if (!(underMouse() || hasFocus() || isDown())) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, isDown() ? 24 : 12));
  p.drawRoundedRect(QRectF(rect()), 5, 5);
}

ShellDrawer::ShellDrawer(Placement placement, bool panelTapCloses, std::function<void()> onDismiss, QWidget* parent)
    : QWidget(parent),
      placement_(std::move(placement)),
      panelTapCloses_(panelTapCloses),
      onDismiss_(std::move(onDismiss)) {
  setAttribute(Qt::WA_NoSystemBackground);
  panel_ = new DrawerPanel(this);
  panel_->installEventFilter(this);
  if (motion::enabled()) {
    // The slide belongs to the page and ends with it.
    slide_ = new QVariantAnimation(this);
    slide_->setObjectName(QStringLiteral("drawer.slide"));
    slide_->setDuration(int(motion::pageTransition.count()));
    slide_->setStartValue(kSlideHeights);
    slide_->setEndValue(0.0);
    slide_->setEasingCurve(QEasingCurve::OutCubic);
    slideOffset_ = kSlideHeights;
    connect(slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
      slideOffset_ = value.toDouble();
      placePanel();
    });
    slide_->start(QAbstractAnimation::DeleteWhenStopped);
  }
}

void ShellDrawer::dismiss() {
  if (onDismiss_) onDismiss_();
}

void ShellDrawer::placePanel() {
  QRect place = placement_(size());
  place.translate(0, -int(slideOffset_ * place.height()));
  panel_->setGeometry(place);
}

void ShellDrawer::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placePanel();
}

void ShellDrawer::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), scrimColor);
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
    return true;  // never on to the scrim
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace vx::views
