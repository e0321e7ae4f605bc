#pragma once

#include "providers/extensions/settable_notifier.h"
#include "state/state.h"
#include <date/date.h>

#include "utils/timestamp.h"

namespace vx::providers {

// The day the visit drawers record for. Until a drawer sets a day (today's local midnight, or the
// calendar day of an office-visit entry) it holds the moment of its first use, in UTC.
class TodaysVisitDate : public SettableNotifier<Timestamp> {
public:
  Timestamp build(state::Ref) { return Timestamp::nowUtc(); }
};

inline const auto todaysVisitDateProvider =
    state::valueProvider<TodaysVisitDate>("todaysVisitDateProvider", state::Lifetime::kept);

// Today's local date with the time of day stripped: the day the side tabs open the drawers for.
inline Timestamp startOfToday() {
  const auto now = Timestamp::nowUtc().toLocal();
  return Timestamp::local(LocalTimePoint(std::chrono::floor<date::days>(now)));
}

// Whether `day`'s local date lies before today's.
inline bool beforeToday(const Timestamp& day) {
  return std::chrono::floor<date::days>(day.toLocal()) < std::chrono::floor<date::days>(Timestamp::nowUtc().toLocal());
}

}  // namespace vx::providers
