/*
 * Moves virtual time from one due timer to the next, so a callback sees the moment it was due at,
 * not the end of the advance.
 */
#include "utils/manual_clock.h"

namespace vx {

Clock::TimerId ManualClock::schedule(milliseconds delay, QObject* context, std::function<void()> fn) {
  const TimerId id = ++next_;
  const milliseconds due = elapsed_ + std::max(milliseconds(0), delay);
  timers_.emplace(std::pair{due, id}, Timer{due, id, context != nullptr, QPointer<QObject>(context), std::move(fn)});
  return id;
}

void ManualClock::cancel(TimerId id) {
  for (auto it = timers_.begin(); it != timers_.end(); ++it)
    if (it->second.id == id) {
      timers_.erase(it);
      return;
    }
}

void ManualClock::advance(milliseconds d) {
  const milliseconds target = elapsed_ + d;
  while (!timers_.empty() && timers_.begin()->first.first <= target) {
    // Taken out of the map before it fires, so the callback may schedule or cancel freely.
    auto node = timers_.extract(timers_.begin());
    Timer& t = node.mapped();
    now_ += std::chrono::duration_cast<std::chrono::microseconds>(t.due - elapsed_);
    elapsed_ = t.due;
    // A null context is ambiguous; guarded tells a destroyed object, whose timer is dropped, from
    // none given.
    if (!t.guarded || t.context) t.fn();
  }
  now_ += std::chrono::duration_cast<std::chrono::microseconds>(target - elapsed_);
  elapsed_ = target;
}

}  // namespace vx
