#pragma once

#include <QObject>
#include <chrono>
#include <memory>
#include <optional>

#include "state/state.h"
#include "utils/clock.h"

namespace vx::views {

// The running periodic update check (one object per period started).
struct RunningUpdateTimer {
  std::chrono::milliseconds period;
};
using UpdateTimerState = std::shared_ptr<const RunningUpdateTimer>;

// The periodic update check: every 6 hours while the application is shown. Hiding the window
// stops the count; showing it again starts a fresh period. A tick checks without waiting, and
// prompts only while the open section is "Select Patient". Timers run on the application clock.
class UpdateTimer : public state::Notifier<UpdateTimerState> {
public:
  static constexpr std::chrono::milliseconds period{std::chrono::hours(6)};

  ~UpdateTimer() override;
  UpdateTimerState build(state::Ref) { return nullptr; }
  // Starts the periodic check (the main header calls it after its first frame); once only.
  void start();
  // Stops it and drops the life-cycle listener.
  void stop();
  bool started() const { return started_; }

private:
  void resume();
  void scheduleNext();
  void pause();
  void tick();
  void cancelTimer();

  bool started_ = false;
  std::optional<Clock::TimerId> timer_;
  std::unique_ptr<QObject> listener_;  // receives the life-cycle changes while it lives
};

inline const auto updateTimerProvider =
    state::valueProvider<UpdateTimer>("updateTimerProvider", state::Lifetime::released);

}  // namespace vx::views
