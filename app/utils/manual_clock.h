#pragma once

#include <map>
#include <memory>
#include <optional>

#include "utils/clock.h"

namespace vx {

// Virtual time for tests: nothing moves until `advance` is called, and timers fire in time order
// (timers scheduled by a firing timer fire within the same advance when they fall due). Install
// it with ManualClock::Scope.
class ManualClock final : public Clock {
public:
  explicit ManualClock(TimePoint start = TimePoint(std::chrono::seconds(1767225600)))  // 2026-01-01
      : now_(start) {}
  TimePoint now() const override { return now_; }
  milliseconds elapsed() const override { return elapsed_; }
  TimerId schedule(milliseconds delay, QObject* context, std::function<void()> fn) override;
  void cancel(TimerId id) override;

  // Moves time forward by `d`, firing every timer that falls due on the way.
  void advance(milliseconds d);
  // Sets the wall clock without moving the monotonic clock or firing timers.
  void setNow(TimePoint t) { now_ = t; }
  std::size_t pendingTimers() const { return timers_.size(); }
  // When the earliest pending timer falls due (on the monotonic clock), if any.
  std::optional<milliseconds> nextDue() const {
    if (timers_.empty()) return std::nullopt;
    return timers_.begin()->first.first;
  }

  // Installs the clock for the lifetime of the scope, then the clock that was installed before.
  class Scope {
  public:
    explicit Scope(ManualClock& c) : previous_(installedClock()) { setClock(&c); }
    ~Scope() { setClock(previous_); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

  private:
    Clock* previous_;
  };

private:
  struct Timer {
    milliseconds due;
    TimerId id;
    bool guarded;
    QPointer<QObject> context;
    std::function<void()> fn;
  };
  TimePoint now_;
  milliseconds elapsed_{0};
  TimerId next_ = 0;
  std::map<std::pair<milliseconds, TimerId>, Timer> timers_;  // by due time, then creation order
};

}  // namespace vx
