#include "utils/after_frame.h"

#include <QEvent>
#include <QMetaObject>

namespace vx {

namespace {

// Watches the paints of its parent until one counts, then hands `fn` to the next event-loop turn
// and goes away.
class FirstPaintWatch : public QObject {
public:
  FirstPaintWatch(QObject* widget, std::function<void()> fn, std::function<bool()> counts)
      : QObject(widget), fn_(std::move(fn)), counts_(std::move(counts)) {
    widget->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != parent() || event->type() != QEvent::Paint || done_) return false;
    if (counts_ && !counts_()) return false;
    done_ = true;
    watched->removeEventFilter(this);
    // After the paint itself: queued behind the event being delivered.
    QMetaObject::invokeMethod(watched, std::move(fn_), Qt::QueuedConnection);
    deleteLater();
    return false;
  }

private:
  std::function<void()> fn_;
  std::function<bool()> counts_;
  bool done_ = false;
};

}  // namespace

void afterFirstPaint(QObject* widget, std::function<void()> fn, std::function<bool()> counts) {
  new FirstPaintWatch(widget, std::move(fn), std::move(counts));
}

}  // namespace vx
