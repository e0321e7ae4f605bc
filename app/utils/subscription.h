#pragma once

#include <functional>
#include <memory>

namespace vx {

// A cancellable registration: a value listener, a watch, a poll. Cancelling runs the cancel
// action once; cancelling again does nothing.
class Subscription {
public:
  explicit Subscription(std::function<void()> onCancel) : onCancel_(std::move(onCancel)) {}
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() = default;

  void cancel() {
    if (cancelled_) return;
    cancelled_ = true;
    auto fn = std::move(onCancel_);
    onCancel_ = nullptr;
    if (fn) fn();
  }
  bool isCancelled() const { return cancelled_; }

private:
  std::function<void()> onCancel_;
  bool cancelled_ = false;
};
using SubscriptionPtr = std::shared_ptr<Subscription>;

}  // namespace vx
