#pragma once

#include <QObject>
#include <QPointer>
#include <chrono>
#include <coroutine>
#include <cstdint>
#include <functional>

// Time for the whole application: the wall clock (UTC, microseconds), a monotonic clock and
// one-shot timers on the UI thread. Production uses the system clock and QTimer; tests install a
// ManualClock and move virtual time by hand.
namespace vx {

using TimePoint = std::chrono::sys_time<std::chrono::microseconds>;
using std::chrono::milliseconds;

class Clock {
public:
  using TimerId = std::uint64_t;
  virtual ~Clock() = default;
  // The wall clock, UTC.
  virtual TimePoint now() const = 0;
  // A monotonic clock from an arbitrary origin.
  virtual milliseconds elapsed() const = 0;
  // Runs `fn` once, `delay` from now, unless cancelled first or `context` (when given) is gone.
  virtual TimerId schedule(milliseconds delay, QObject* context, std::function<void()> fn) = 0;
  // Cancelling a timer that has fired or was cancelled does nothing.
  virtual void cancel(TimerId id) = 0;
};

// The installed clock (the system clock unless a test installed another).
Clock& clock();
// Installs `c` (not owned); nullptr goes back to the system clock.
void setClock(Clock* c);
// The clock installed with setClock, or nullptr while the system clock is in use.
Clock* installedClock();

// co_await vx::delay(500ms): resumes the coroutine after the delay on the installed clock.
struct DelayAwaiter {
  milliseconds duration;
  bool await_ready() const noexcept { return duration.count() <= 0; }
  void await_suspend(std::coroutine_handle<> h) const {
    clock().schedule(duration, nullptr, [h] { h.resume(); });
  }
  void await_resume() const noexcept {}
};
inline DelayAwaiter delay(milliseconds duration) { return DelayAwaiter{duration}; }

}  // namespace vx
