#pragma once

#include <QObject>
#include <chrono>

namespace vx::views {

// A value between 0 and 1 that moves over time on the installed clock (utils/clock.h), so that
// tests move animations with virtual time. The running animations of the application share one
// frame tick of about 60 per second. The value is linear in time; callers ease it when they read
// it.
class ClockAnimation : public QObject {
  Q_OBJECT
public:
  static constexpr std::chrono::milliseconds frameInterval{16};

  // `duration`: the time from 0 to 1.
  explicit ClockAnimation(std::chrono::milliseconds duration, double initial = 0.0, QObject* parent = nullptr);
  ~ClockAnimation() override;

  double value() const { return value_; }
  std::chrono::milliseconds duration() const { return duration_; }
  bool isAnimating() const { return running_; }
  bool isRepeating() const { return running_ && repeating_; }

  // Stops and jumps to `value`.
  void setValue(double value);
  // Moves from the current value to `target` at the speed of the full duration (half the way
  // takes half the time).
  void animateTo(double target);
  void forward() { animateTo(1.0); }
  void reverse() { animateTo(0.0); }
  // Runs from the current value to 1, then from 0 to 1 again and again.
  void repeat();
  // Stops where it is.
  void stop();

  // Sets the value from the time elapsed; the shared frame tick calls it.
  void tick();
  // The time until a running animation ends (a frame for one that repeats).
  std::chrono::milliseconds remaining() const;

signals:
  void valueChanged(double value);

private:
  void start();
  void publish(double value);

  std::chrono::milliseconds duration_;
  double value_;
  bool running_ = false;
  bool repeating_ = false;
  double from_ = 0.0;
  double to_ = 0.0;
  std::chrono::milliseconds startedAt_{0};
};

}  // namespace vx::views
