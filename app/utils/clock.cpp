/*
 * Provides the system clock, with one-shot timers built on QTimer, and the pointer that lets
 * another clock take its place. Each call of clock() chooses afresh, so a timer id must be
 * cancelled on the clock that gave it.
 */
#include "utils/clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <unordered_map>

namespace vx {
namespace {

class SystemClock final : public Clock {
public:
  SystemClock() { monotonic_.start(); }
  TimePoint now() const override {
    return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
  }
  milliseconds elapsed() const override { return milliseconds(monotonic_.elapsed()); }
  TimerId schedule(milliseconds delay, QObject* context, std::function<void()> fn) override {
    const TimerId id = ++next_;
    // Owned by the application object, so a timer still pending when the process ends goes with it.
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    // A null guard could mean that no context was given or that it has been destroyed; this flag
    // tells them apart, so a callback without context still runs.
    const bool guarded = context != nullptr;
    QPointer<QObject> guard(context);
    QObject::connect(timer, &QTimer::timeout, timer, [this, id, timer, guarded, guard, fn = std::move(fn)] {
      // Forgotten before the callback runs, so cancelling its own id from inside does nothing.
      // Deletion is deferred because the timer is still emitting its signal.
      timers_.erase(id);
      timer->deleteLater();
      if (!guarded || guard) fn();
    });
    timers_.emplace(id, timer);
    timer->start(std::max<milliseconds::rep>(0, delay.count()));
    return id;
  }
  void cancel(TimerId id) override {
    auto it = timers_.find(id);
    if (it == timers_.end()) return;
    it->second->stop();
    it->second->deleteLater();
    timers_.erase(it);
  }

private:
  QElapsedTimer monotonic_;
  TimerId next_ = 0;
  std::unordered_map<TimerId, QTimer*> timers_;
};

Clock* installed = nullptr;

}  // namespace

Clock& clock() {
  static SystemClock system;
  return installed ? *installed : system;
}

void setClock(Clock* c) { installed = c; }
Clock* installedClock() { return installed; }

}  // namespace vx
