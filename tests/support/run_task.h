#pragma once

// Running a coroutine to its end inside a test, with a watchdog: a task that does not finish in
// time fails the test where the runner was called instead of hanging it.

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <source_location>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>

#include <qcoro/qcorotask.h>

#include "utils/manual_clock.h"
#include "utils/spawn.h"

namespace vx::test {

using namespace std::chrono_literals;

// How time moves while a test waits for a task, and how much of it the task may take: the event
// loop runs on the wall clock, or a manual clock is advanced step by step (without the event loop).
struct Watchdog {
  std::chrono::milliseconds limit;
  ManualClock* clock = nullptr;
  std::chrono::milliseconds step{1};
};
inline Watchdog wallClock(std::chrono::milliseconds limit = 10s) { return {limit}; }
inline Watchdog virtualTime(ManualClock& clock, std::chrono::milliseconds limit = 60s,
                            std::chrono::milliseconds step = 1ms) {
  return {limit, &clock, step};
}

// Lets time move as `watchdog` says until `done` answers true; false when the limit was reached first.
bool waitUntil(const std::function<bool()>& done, const Watchdog& watchdog);

// Thrown by runTask after the watchdog fired (the test has already been failed).
class WatchdogFired : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// A started task: once `done`, either `value` (std::monostate for a task without value) or `error`.
template <class T>
struct TaskState {
  using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
  std::optional<Value> value;
  std::exception_ptr error;
  bool done = false;
};

namespace detail {

template <class T>
QCoro::Task<> capture(QCoro::Task<T> task, std::shared_ptr<TaskState<T>> state) {
  try {
    if constexpr (std::is_void_v<T>) {
      co_await std::move(task);
      state->value.emplace();
    } else {
      state->value.emplace(co_await std::move(task));
    }
  } catch (...) {
    state->error = std::current_exception();
  }
  state->done = true;
}

void failWatchdog(const Watchdog& watchdog, const std::source_location& where);

}  // namespace detail

// Starts `task` and returns at once; the state fills in when it ends. Its error, if any, is kept
// in the state rather than sent to the error handler.
template <class T>
std::shared_ptr<TaskState<T>> startTask(QCoro::Task<T> task) {
  auto state = std::make_shared<TaskState<T>>();
  vx::spawn(detail::capture(std::move(task), state));
  return state;
}

// Waits for a started task; when the watchdog fires, fails the test at the caller and returns false.
template <class T>
bool waitForTask(const std::shared_ptr<TaskState<T>>& state, const Watchdog& watchdog = wallClock(),
                 const std::source_location where = std::source_location::current()) {
  if (waitUntil([&] { return state->done; }, watchdog)) return true;
  detail::failWatchdog(watchdog, where);
  return false;
}

// Runs `task` to its end and returns what it ended with (value or error) without rethrowing; a
// task stopped by the watchdog (the test has failed) comes back not `done`.
template <class T>
TaskState<T> settleTask(QCoro::Task<T> task, const Watchdog& watchdog = wallClock(),
                        const std::source_location where = std::source_location::current()) {
  auto state = startTask(std::move(task));
  waitForTask(state, watchdog, where);
  return *state;
}

// Runs `task` to its end and returns its value or rethrows its error. When the watchdog fires, the
// test fails at the caller and WatchdogFired is thrown.
template <class T>
T runTask(QCoro::Task<T> task, const Watchdog& watchdog = wallClock(),
          const std::source_location where = std::source_location::current()) {
  auto state = startTask(std::move(task));
  if (!waitForTask(state, watchdog, where)) throw WatchdogFired("the task did not finish before the watchdog fired");
  if (state->error) std::rethrow_exception(state->error);
  if constexpr (!std::is_void_v<T>) return std::move(*state->value);
}

}  // namespace vx::test
