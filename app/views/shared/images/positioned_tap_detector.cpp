/*
 * Watches the child's mouse events through an event filter and turns a left press and release into
 * one tap callback. The press stores a position and a time, a move past the slop clears the
 * position, and the release reports only if the position is still there, the hold was short and
 * the pointer is still over the child. The child handles the events as well, because the filter
 * passes them on.
 */
#include "views/shared/images/positioned_tap_detector.h"

#include <QMouseEvent>

#include "utils/clock.h"

namespace vx::views {
namespace {
// A tap that moves further than this is a drag.
constexpr double kSlop = 18;
}  // namespace

PositionedTapDetector::PositionedTapDetector(QWidget* child, std::function<void(const TapPosition&)> onTap,
                                             QWidget* parent)
    : QWidget(parent), child_(child), onTap_(std::move(onTap)) {
  child_->setParent(this);
  child_->installEventFilter(this);
}

void PositionedTapDetector::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  child_->setGeometry(rect());
}

bool PositionedTapDetector::eventFilter(QObject* watched, QEvent* event) {
  if (watched != child_) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* e = static_cast<QMouseEvent*>(event);
      if (e->button() != Qt::LeftButton) break;
      // Window coordinates keep the distance right even if the child itself moves during the
      // press.
      down_ = child_->mapTo(window(), e->position());
      pressedAt_ = clock().elapsed();
      break;
    }
    case QEvent::MouseMove:
      // The distance is the sum of both axes: 10 across and 9 down make 19, a drag, while exactly
      // 18 is still a tap.
      if (down_ &&
          (child_->mapTo(window(), static_cast<QMouseEvent*>(event)->position()) - *down_).manhattanLength() > kSlop)
        down_.reset();
      break;
    case QEvent::MouseButtonRelease: {
      auto* e = static_cast<QMouseEvent*>(event);
      if (e->button() != Qt::LeftButton || !down_) break;
      const bool longPress = clock().elapsed() - pressedAt_ >= std::chrono::milliseconds(longPressMs);
      const QPointF global = child_->mapTo(window(), e->position());
      down_.reset();
      if (longPress || !child_->rect().contains(e->position().toPoint())) break;
      TapPosition tap{global, std::nullopt};
      // The view's top-left corner in the window, once it is laid out.
      if (testAttribute(Qt::WA_WState_Created) && isVisible())
        tap.relative = global - QPointF(mapTo(window(), QPoint(0, 0)));
      // The filter goes on using this object and the child after the callback, so the callback
      // must not delete either directly; deleteLater is fine.
      if (onTap_) onTap_(tap);
      break;
    }
    default: break;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace vx::views
