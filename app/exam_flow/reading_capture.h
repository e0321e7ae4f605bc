#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "probe_driver/sorvane_t7_device.h"
#include "state/state.h"
#include "utils/clock.h"
#include "utils/subscription.h"
#include "utils/after_frame.h"

namespace vx::exam {

// Turns the connected probe's readings into one accepted value for the focused field of the exam
// form. It takes in every reading notification of the probe once, in order: a publication of the
// device map counts when the probe's reading time changed (battery, signal and connection
// publications do not), or when the probe left or joined the map. While the probe touches the
// skin it keeps the reading and pressure histories of the exam state and writes the live value
// into the focused field; it accepts the point untimed, when the probe is lifted after a steady
// press inside the pressure window, or timed, when a countdown has run out with its last second
// held inside the window. Accepting stops read mode, writes the value, chimes and 1500 ms later
// moves on to the next field, the next split to retest, or the save.
//
// Lives as long as the exam's info bar shows it; the histories and the start time live in the
// exam state.
class ReadingCapture : public QObject {
  Q_OBJECT
public:
  static constexpr milliseconds kNextStepDelay{1500};
  // Untimed: readings a touch needs, and how long its pressure must stay in the window.
  static constexpr int kUntimedReadings = 11;
  static constexpr milliseconds kUntimedHold{1000};

  // `save` is the exam screen's save (called without arguments).
  ReadingCapture(state::ProviderContainer& container, std::function<void()> save, QObject* parent = nullptr);
  ~ReadingCapture() override;

  // --- what the view shows
  // The value in large digits: the live reading in timed mode, the last logical reading untimed;
  // halved unless at full scale.
  int displayValue() const;
  // A countdown is in force (the mode's timed seconds are above 0).
  bool timed() const;
  int timedSeconds() const;
  // The countdown's seconds left, the full time while it has not started.
  int remainingSeconds() const;
  // Percent of the countdown elapsed, capped at 100; the frozen value while the pressure left the
  // window during the last second.
  double progress() const;

  // The two slices of the countdown dial, drawn from the top: the part left in the good-pressure
  // green, then the elapsed part in grey.
  struct Slice {
    QColor color;
    double value;
  };
  static std::array<Slice, 2> graphData(double progress);

signals:
  // A notification was taken in (the shown value or the dial may have changed).
  void changed();

private:
  struct Notification {
    bool present = false;  // the connected probe is in the device map
    int resistance = 0;
    int pressure = 0;
  };
  void onDevices(const probe::DeviceMap& devices);
  void takeQueued();
  void take(const Notification& notification);
  void contact(const Notification& notification, int heldReadings);
  void release(int heldReadings);
  QCoro::Task<> finishMeasurement(bool timed, int reading);
  double progressAt(TimePoint now) const;

  state::ProviderContainer& container_;
  std::function<void()> save_;
  SubscriptionPtr devices_;
  SubscriptionPtr keepPreferences_;
  // The reading time last seen: unset before the first map, none while the probe is not in it.
  std::optional<std::optional<std::int64_t>> lastStamp_;
  QList<Notification> queue_;
  FrameRequest frame_;

  bool resetPending_ = false;
  bool finished_ = false;
  // The countdown stopped at the start of its last second while the pressure is out of the window;
  // `heldProgress_` is what the dial shows meanwhile.
  bool frozen_ = false;
  double heldProgress_ = 0;
  std::optional<TimePoint> goodSince_;
  bool previouslyInWindow_ = false;
};

}  // namespace vx::exam
