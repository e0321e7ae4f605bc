#pragma once

#include "providers/extensions/settable_notifier.h"
#include "state/state.h"

namespace vx::providers {

// True while the firmware dialog opened by the alert flow runs an update that has not ended; the
// flow's cancel path does nothing while it holds. Kept for the whole run; writing the value it
// holds tells nobody.
class ProbeFirmwareUpgradeInProgress : public SettableNotifier<bool> {
public:
  bool build(state::Ref) { return false; }
};

inline const auto probeFirmwareUpgradeInProgressProvider = state::valueProvider<ProbeFirmwareUpgradeInProgress>(
    "probeFirmwareUpgradeInProgressProvider", state::Lifetime::kept);

}  // namespace vx::providers
