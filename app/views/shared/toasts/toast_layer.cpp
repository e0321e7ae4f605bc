#include "views/shared/toasts/toast_layer.h"

#include <QEnterEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>

#include "utils/app_state_globals.h"
#include "utils/constants/colors.h"
#include "views/shared/strings/kit_strings.h"
#include "views/shared/theme/motion.h"
#include "views/shared/theme/theme.h"

namespace vx::views {
namespace {

using std::chrono::milliseconds;

// The type's icon: a white ring with a tick (success) or an exclamation mark (error).
class ToastIcon final : public QWidget {
public:
  ToastIcon(bool error, QWidget* parent) : QWidget(parent), error_(error) {
    setFixedSize(theme::toastIconSize, theme::toastIconSize);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(r);
    const QPointF c = r.center();
    const double s = r.width() / 4;
    if (error_) {
      p.drawLine(QPointF(c.x(), c.y() - s * 1.2), QPointF(c.x(), c.y() + s * 0.3));
      p.drawPoint(QPointF(c.x(), c.y() + s * 1.1));
    } else {
      QPainterPath tick;
      tick.moveTo(c.x() - s * 1.1, c.y());
      tick.lineTo(c.x() - s * 0.2, c.y() + s * 0.9);
      tick.lineTo(c.x() + s * 1.2, c.y() - s * 0.8);
      p.drawPath(tick);
    }
  }

private:
  bool error_;
};

// The white close cross, 16 px with 4 px around it.
class ToastCloseButton final : public QAbstractButton {
public:
  explicit ToastCloseButton(QWidget* parent) : QAbstractButton(parent) {
    const int side = theme::toastCloseIconSize + 2 * theme::toastClosePadding;
    setFixedSize(side, side);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (isDown() || underMouse()) {
      p.setPen(Qt::NoPen);
      p.setBrush(toastCloseWashColor);
      p.drawEllipse(QRectF(rect()).center(), 12, 12);
    }
    const double m = theme::toastClosePadding + 4;
    p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(m, m), QPointF(width() - m, height() - m));
    p.drawLine(QPointF(width() - m, m), QPointF(m, height() - m));
  }
};

QMargins innerPadding(bool loggedIn) {
  return loggedIn ? QMargins(theme::space::sm, theme::space::sm, theme::space::sm, theme::space::sm)
                  : QMargins(theme::space::m, theme::space::sm, theme::space::xs, theme::space::sm);
}

const QMargins outerMargin(theme::toastOuterMarginX, theme::toastOuterMarginY, theme::toastOuterMarginX,
                           theme::toastOuterMarginY);

}  // namespace

Toast::Toast(const QString& message, Look look, milliseconds duration, QWidget* parent) : QWidget(parent), look_(look) {
  setObjectName(QStringLiteral("toast"));
  setAttribute(Qt::WA_Hover);
  setAccessibleName(message);
  setAccessibleDescription(look.error ? strings::toastTypeError : strings::toastTypeSuccess);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(outerMargin + innerPadding(look.loggedIn));
  row->setSpacing(0);
  auto* icon = new ToastIcon(look.error, this);
  icon->setObjectName(QStringLiteral("toast.icon"));
  row->addWidget(icon, 0, Qt::AlignVCenter);
  row->addSpacing(theme::toastIconGap);

  message_ = new QLabel(message, this);
  message_->setObjectName(QStringLiteral("toast.message"));
  message_->setWordWrap(true);
  message_->setFont(theme::font(theme::bodyFontSize));
  QPalette p = message_->palette();
  p.setColor(QPalette::WindowText, Qt::white);
  message_->setPalette(p);
  message_->setTextInteractionFlags(Qt::NoTextInteraction);
  row->addWidget(message_, 1, Qt::AlignVCenter);

  close_ = new ToastCloseButton(this);
  close_->setObjectName(QStringLiteral("toast.close"));
  close_->setAccessibleName(strings::closeToast);
  close_->setToolTip(strings::close);
  row->addWidget(close_, 0, Qt::AlignTop);
  connect(close_, &QAbstractButton::clicked, this, &Toast::dismiss);

  startTimer(duration);
}

Toast::~Toast() { stopTimer(); }

QColor Toast::background() const { return look_.error ? errorToastColor : primaryColor; }

milliseconds Toast::remaining() const {
  if (paused_) return remainingWhilePaused_;
  if (!timerRunning_) return milliseconds{0};
  return std::max(milliseconds{0}, dueAt_ - clock().elapsed());
}

QSize Toast::sizeFor(int available) const {
  const QMargins m = layout()->contentsMargins();
  const QFontMetrics fm(message_->font());
  int textWidth = 0;
  for (const QString& line : message_->text().split(QLatin1Char('\n')))
    textWidth = std::max(textWidth, fm.horizontalAdvance(line));
  const int fixed = m.left() + m.right() + theme::toastIconSize + theme::toastIconGap + close_->width();
  const int widest = std::min(look_.maxWidth + outerMargin.left() + outerMargin.right(), available);
  const int width = std::max(fixed + 1, std::min(widest, fixed + textWidth + 2));
  return QSize(width, layout()->totalHeightForWidth(width));
}

void Toast::fade(qreal from, qreal to, std::function<void()> done) {
  auto* effect = new QGraphicsOpacityEffect(this);
  effect->setOpacity(from);
  setGraphicsEffect(effect);
  auto* animation = new QVariantAnimation(this);
  animation->setObjectName(QStringLiteral("toastTransition"));
  animation->setDuration(int(motion::toastTransition.count()));
  animation->setStartValue(from);
  animation->setEndValue(to);
  animation->setEasingCurve(QEasingCurve::OutCubic);
  connect(animation, &QVariantAnimation::valueChanged, effect,
          [effect](const QVariant& value) { effect->setOpacity(value.toReal()); });
  connect(animation, &QVariantAnimation::finished, this, std::move(done));
  animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void Toast::appear() {
  if (!motion::enabled()) return;
  fade(0.0, 1.0, [this] {
    if (!gone_) setGraphicsEffect(nullptr);
  });
}

void Toast::dismiss(bool animated) {
  if (gone_) return;
  gone_ = true;
  stopTimer();
  if (animated && motion::enabled() && isVisible()) {
    // It keeps its place while it fades, and takes no more input.
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    const qreal from = graphicsEffect() ? static_cast<QGraphicsOpacityEffect*>(graphicsEffect())->opacity() : 1.0;
    for (auto* running :
         findChildren<QVariantAnimation*>(QStringLiteral("toastTransition"), Qt::FindDirectChildrenOnly))
      delete running;
    fade(from, 0.0, [this] { finish(); });
    return;
  }
  finish();
}

void Toast::finish() {
  hide();
  emit dismissed(this);
  deleteLater();
}

void Toast::startTimer(milliseconds delay) {
  stopTimer();
  dueAt_ = clock().elapsed() + delay;
  timerRunning_ = true;
  timer_ = clock().schedule(delay, this, [this] {
    timerRunning_ = false;
    dismiss();
  });
}

void Toast::stopTimer() {
  if (!timerRunning_) return;
  clock().cancel(timer_);
  timerRunning_ = false;
}

void Toast::enterEvent(QEnterEvent* event) {
  if (!paused_ && timerRunning_) {
    remainingWhilePaused_ = remaining();
    stopTimer();
    paused_ = true;
  }
  QWidget::enterEvent(event);
}

void Toast::leaveEvent(QEvent* event) {
  if (paused_ && !gone_) {
    paused_ = false;
    startTimer(remainingWhilePaused_);
  }
  QWidget::leaveEvent(event);
}

void Toast::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    dragFrom_ = event->globalPosition().toPoint();
    homePos_ = pos();
  }
  QWidget::mousePressEvent(event);
}

void Toast::mouseMoveEvent(QMouseEvent* event) {
  if (dragFrom_) move(homePos_ + QPoint(event->globalPosition().toPoint().x() - dragFrom_->x(), 0));
  QWidget::mouseMoveEvent(event);
}

void Toast::mouseReleaseEvent(QMouseEvent* event) {
  if (dragFrom_) {
    const int moved = std::abs(event->globalPosition().toPoint().x() - dragFrom_->x());
    dragFrom_.reset();
    if (moved * 3 > width()) {
      dismiss();
      return;
    }
    move(homePos_);
  }
  QWidget::mouseReleaseEvent(event);
}

void Toast::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).marginsRemoved(QMarginsF(outerMargin));
  // The soft shadow below the box, as far as the outer margin lets it show.
  p.setPen(Qt::NoPen);
  for (int i = theme::toastShadowBlur / 2; i > 0; i -= 2) {
    QColor shade = toastShadowColor;
    p.setBrush(shade);
    p.drawRoundedRect(box.translated(0, theme::toastShadowOffsetY / 4.0).adjusted(-i / 2.0, 0, i / 2.0, i / 2.0),
                      theme::toastRadius + i / 2.0, theme::toastRadius + i / 2.0);
  }
  p.setBrush(background());
  p.drawRoundedRect(box, theme::toastRadius, theme::toastRadius);
}

namespace {
QList<ToastLayer*>& layers() {
  static QList<ToastLayer*> list;
  return list;
}
}  // namespace

ToastLayer::ToastLayer(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("toastLayer"));
  setAttribute(Qt::WA_NoSystemBackground);
  setAttribute(Qt::WA_TranslucentBackground);
  layers().append(this);
  QWidget::hide();
}

ToastLayer::~ToastLayer() { layers().removeAll(this); }

QList<ToastLayer*> ToastLayer::all() { return layers(); }

ToastLayer* ToastLayer::of(const QWidget* context) {
  if (!context) return nullptr;
  const QWidget* top = context->window();
  for (ToastLayer* layer : layers())
    if (layer->window() == top) return layer;
  return nullptr;
}

Toast* ToastLayer::showToast(const QString& message, bool error, milliseconds duration) {
  const bool in = vx::loggedIn();
  Toast::Look look{.error = error,
                   .placement = in ? Toast::Placement::topLeft : Toast::Placement::bottomCenter,
                   .maxWidth = in ? theme::toastMaxWidthLoggedIn : theme::toastMaxWidthLoggedOut,
                   .loggedIn = in};
  auto* toast = new Toast(message, look, duration, this);
  connect(toast, &Toast::dismissed, this, [this](Toast* gone) {
    toasts_.removeAll(gone);
    relayout();
  });
  toasts_.append(toast);
  toast->show();
  relayout();
  toast->appear();
  return toast;
}

void ToastLayer::closeAll() {
  // At once: a window that changes shape next must not carry a fading toast along.
  const auto open = toasts_;
  for (const auto& toast : open)
    if (toast) toast->dismiss(false);
}

QList<Toast*> ToastLayer::toasts() const {
  QList<Toast*> list;
  for (const auto& toast : toasts_)
    if (toast) list << toast;
  return list;
}

void ToastLayer::relayout() {
  const bool in = vx::loggedIn();
  const int left = in ? theme::toastMarginLeftLoggedIn : 0;
  const int top = in ? theme::toastMarginTopLoggedIn : 0;
  int topY = top;
  int bottomY = height();
  QRegion taken;
  for (Toast* toast : toasts()) {
    if (toast->look().placement == Toast::Placement::topLeft) {
      const QSize size = toast->sizeFor(width() - left);
      toast->setGeometry(QRect(QPoint(left, topY), size));
      topY += size.height();
    } else {
      const QSize size = toast->sizeFor(width());
      bottomY -= size.height();
      toast->setGeometry(QRect(QPoint((width() - size.width()) / 2, bottomY), size));
    }
    taken += toast->geometry();
  }
  if (taken.isEmpty()) {
    clearMask();
    QWidget::hide();
    return;
  }
  setMask(taken);
  QWidget::show();
}

void ToastLayer::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  relayout();
}

}  // namespace vx::views
