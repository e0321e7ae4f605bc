#pragma once

#include "providers/extensions/settable_notifier.h"
#include "state/state.h"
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

}  // namespace vx::providers
