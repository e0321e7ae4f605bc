#pragma once

#include <QObject>
#include <functional>
#include <utility>

#include "utils/clock.h"

// What runs "after the frame": the next frame of a change, and the first frame of a page.
namespace vx {

// One frame of the screen. What runs "after the frame" runs this long after the change that asked
// for it, on the installed clock, so tests move it with virtual time and a chain of reactions can
// never spin within one instant.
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

// Runs `fn` once, in the event-loop turn after the first paint of `widget` that counts, unless
// `widget` is gone by then. Every paint counts when `counts` is empty; a page that must be on
// screen passes a check of its window, so that a frame drawn off screen (an image rendered before
// the window shows) does not count. `widget` is any object that receives paint events.
void afterFirstPaint(QObject* widget, std::function<void()> fn, std::function<bool()> counts = {});

}  // namespace vx
