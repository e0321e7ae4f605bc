#pragma once

#include <chrono>
#include <optional>

#include "state/state.h"
#include "utils/clock.h"

namespace vx::providers {

// Until when automatic update prompts stay away after "Remind Me Later"; none until then. Lives
// for the run only: a new start of the application prompts again.
class UpdateReminderSnooze : public state::Notifier<std::optional<TimePoint>> {
public:
  static constexpr std::chrono::seconds snoozeLength{86400};
  std::optional<TimePoint> build(state::Ref) { return std::nullopt; }
  // Now plus 24 hours.
  void snooze() { setState(clock().now() + snoozeLength); }
};

inline const auto updateReminderSnoozeProvider =
    state::valueProvider<UpdateReminderSnooze>("updateReminderSnoozeProvider", state::Lifetime::kept);

// Whether a time is given and now is before it.
inline bool isUpdateReminderSnoozed(const std::optional<TimePoint>& until) { return until && clock().now() < *until; }

}  // namespace vx::providers
