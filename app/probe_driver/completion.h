#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "utils/clock.h"
#include "utils/spawn.h"

namespace vx::probe {

// A result that several coroutines can wait for: the first resolve or fail settles it, later
// ones are ignored. Held through shared_ptr so that a waiter keeps it alive.
template <typename T>
class Completion : public std::enable_shared_from_this<Completion<T>> {
public:
  bool isDone() const { return done_; }

  void resolve(T value) {
    if (done_) return;
    value_ = std::move(value);
    settle();
  }
  void fail(std::exception_ptr error) {
    if (done_) return;
    error_ = std::move(error);
    settle();
  }

  struct Awaiter {
    std::shared_ptr<Completion> self;
    bool await_ready() const noexcept { return self->done_; }
    void await_suspend(std::coroutine_handle<> h) { self->waiters_.push_back(h); }
    T await_resume() {
      if (self->error_) std::rethrow_exception(self->error_);
      return *self->value_;
    }
  };
  Awaiter wait() { return Awaiter{this->shared_from_this()}; }

private:
  void settle() {
    done_ = true;
    auto waiters = std::move(waiters_);
    waiters_.clear();
    auto keepAlive = this->shared_from_this();
    for (auto h : waiters) h.resume();
  }

  bool done_ = false;
  std::optional<T> value_;
  std::exception_ptr error_;
  std::vector<std::coroutine_handle<>> waiters_;
};

template <typename T>
std::shared_ptr<Completion<T>> makeCompletion() {
  return std::make_shared<Completion<T>>();
}

namespace detail {
template <typename T>
QCoro::Task<> feedCompletion(QCoro::Task<T> task, std::shared_ptr<Completion<std::optional<T>>> target) {
  try {
    T value = co_await std::move(task);
    target->resolve(std::optional<T>(std::move(value)));
  } catch (...) {
    target->fail(std::current_exception());
  }
}
inline QCoro::Task<> feedVoidCompletion(QCoro::Task<> task, std::shared_ptr<Completion<bool>> target) {
  try {
    co_await std::move(task);
    target->resolve(true);
  } catch (...) {
    target->fail(std::current_exception());
  }
}
}  // namespace detail

// Waits for `task` at most `limit` on the installed clock. Gives the task's value, or none when
// the limit passed first; the task is not cancelled and runs on. An error of the task before
// the limit is rethrown; one after it is dropped.
template <typename T>
QCoro::Task<std::optional<T>> withTimeout(QCoro::Task<T> task, milliseconds limit) {
  auto result = makeCompletion<std::optional<T>>();
  vx::spawn(detail::feedCompletion<T>(std::move(task), result));
  const auto timer = vx::clock().schedule(limit, nullptr, [result] { result->resolve(std::nullopt); });
  auto waiting = result->wait();
  std::optional<T> value = co_await waiting;
  vx::clock().cancel(timer);
  co_return value;
}

// The same for a task without a value: true when it finished within the limit.
inline QCoro::Task<bool> withTimeout(QCoro::Task<> task, milliseconds limit) {
  auto result = makeCompletion<bool>();
  vx::spawn(detail::feedVoidCompletion(std::move(task), result));
  const auto timer = vx::clock().schedule(limit, nullptr, [result] { result->resolve(false); });
  auto waiting = result->wait();
  const bool finished = co_await waiting;
  vx::clock().cancel(timer);
  co_return finished;
}

}  // namespace vx::probe
