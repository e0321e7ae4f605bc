#pragma once

#include <QObject>
#include <functional>
#include <optional>
#include <utility>

#include "utils/clock.h"

namespace vx::exam {

// One frame of the screen. What the exam does "after the frame" runs this long after the change
// that asked for it, on the installed clock, so tests move it with virtual time and a chain of
// reactions can never spin within one instant.
inline constexpr milliseconds kFrame{16};

// Runs `fn` after the current frame unless `context` is gone by then.
inline Clock::TimerId afterFrame(QObject* context, std::function<void()> fn) {
  return vx::clock().schedule(kFrame, context, std::move(fn));
}

// Coalesces requests into one run per frame: every request made before the frame runs is answered
// by that one run.
class FrameRequest {
public:
  FrameRequest(QObject* context, std::function<void()> onFrame) : context_(context), onFrame_(std::move(onFrame)) {}
  ~FrameRequest() { cancel(); }
  FrameRequest(const FrameRequest&) = delete;
  FrameRequest& operator=(const FrameRequest&) = delete;

  void request() {
    if (timer_) return;
    timer_ = afterFrame(context_, [this] {
      timer_ = 0;
      onFrame_();
    });
  }
  void cancel() {
    if (timer_) vx::clock().cancel(std::exchange(timer_, 0));
  }

private:
  QObject* context_;
  std::function<void()> onFrame_;
  Clock::TimerId timer_ = 0;
};

// A reaction that runs when its inputs differ from those of its last run (the first time always).
template <class Inputs>
class Effect {
public:
  // True when `inputs` differ from the last ones; they become the last ones.
  bool changed(const Inputs& inputs) {
    if (last_ && *last_ == inputs) return false;
    last_ = inputs;
    return true;
  }
  void reset() { last_.reset(); }

private:
  std::optional<Inputs> last_;
};

}  // namespace vx::exam
