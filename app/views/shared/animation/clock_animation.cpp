#include "views/shared/animation/clock_animation.h"

#include <QPointer>
#include <algorithm>
#include <cmath>
#include <vector>

#include "utils/clock.h"
#include "views/shared/animation/easing.h"

namespace vx::views {
namespace {

using std::chrono::milliseconds;

// The one frame tick of every running animation: one timer on the installed clock while any
// animation runs. A tick that belongs to an earlier chain (a clock that was replaced, as tests do)
// is ignored when it still fires.
class FrameTicker {
public:
  void add(ClockAnimation* a) {
    if (std::find(running_.begin(), running_.end(), a) == running_.end()) running_.push_back(a);
    if (!pending_ || scheduledOn_ != &clock()) scheduleNext();
  }
  void remove(ClockAnimation* a) { running_.erase(std::remove(running_.begin(), running_.end(), a), running_.end()); }

private:
  void scheduleNext() {
    const quint64 chain = ++chain_;
    scheduledOn_ = &clock();
    pending_ = true;
    scheduledOn_->schedule(nextDelay(), nullptr, [this, chain] { fire(chain); });
  }
  void fire(quint64 chain) {
    if (chain != chain_) return;
    pending_ = false;
    // An animation that ends, or a listener that stops or deletes another, changes the list.
    std::vector<QPointer<ClockAnimation>> now;
    for (ClockAnimation* a : running_) now.emplace_back(a);
    for (const auto& a : now)
      if (a) a->tick();
    if (!running_.empty()) scheduleNext();
  }
  // The next frame, or sooner when an animation ends before it, so that each ends on time.
  milliseconds nextDelay() const {
    milliseconds delay = ClockAnimation::frameInterval;
    for (ClockAnimation* a : running_) delay = std::min(delay, a->remaining());
    return std::max(delay, milliseconds(1));
  }

  std::vector<ClockAnimation*> running_;
  Clock* scheduledOn_ = nullptr;
  bool pending_ = false;
  quint64 chain_ = 0;
};

// Never destroyed: animations that live until the process ends still remove themselves.
FrameTicker& ticker() {
  static FrameTicker* t = new FrameTicker;
  return *t;
}

}  // namespace

ClockAnimation::ClockAnimation(milliseconds duration, double initial, QObject* parent)
    : QObject(parent), duration_(std::max(duration, milliseconds(1))), value_(clampUnit(initial)) {}

ClockAnimation::~ClockAnimation() { ticker().remove(this); }

void ClockAnimation::setValue(double value) {
  stop();
  publish(clampUnit(value));
}

void ClockAnimation::animateTo(double target) {
  target = clampUnit(target);
  repeating_ = false;
  if (target == value_) {
    stop();
    return;
  }
  from_ = value_;
  to_ = target;
  start();
}

void ClockAnimation::repeat() {
  repeating_ = true;
  from_ = value_ >= 1.0 ? 0.0 : value_;
  to_ = 1.0;
  start();
}

void ClockAnimation::stop() {
  running_ = false;
  ticker().remove(this);
}

void ClockAnimation::start() {
  startedAt_ = clock().elapsed();
  running_ = true;
  ticker().add(this);
}

milliseconds ClockAnimation::remaining() const {
  if (!running_ || repeating_) return frameInterval;
  const double left =
      std::abs(to_ - from_) * double(duration_.count()) - double((clock().elapsed() - startedAt_).count());
  return milliseconds(std::max<milliseconds::rep>(0, milliseconds::rep(std::ceil(left))));
}

void ClockAnimation::tick() {
  if (!running_) return;
  const double progress = double((clock().elapsed() - startedAt_).count()) / double(duration_.count());
  if (repeating_) {
    publish(std::fmod(from_ + progress, 1.0));
    return;
  }
  const double span = std::abs(to_ - from_);
  if (progress >= span) {
    stop();
    publish(to_);
    return;
  }
  publish(from_ + (to_ > from_ ? progress : -progress));
}

void ClockAnimation::publish(double value) {
  if (value == value_) return;
  value_ = value;
  emit valueChanged(value_);
}

}  // namespace vx::views
