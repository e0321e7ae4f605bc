#pragma once

#include "providers/extensions/settable_notifier.h"
#include "state/state.h"

namespace vx::providers {

// Whether the connected probe has been fully set up for the exam: true once the exam screen, the
// probe picker or the reconnection after a firmware upgrade finished setting it up, false when
// it is dropped. Released with the exam screen, which brings it back to false.
class ProbeFinishedProvisioning : public SettableNotifier<bool> {
public:
  bool build(state::Ref) { return false; }
};

inline const auto probeFinishedProvisioningProvider =
    state::valueProvider<ProbeFinishedProvisioning>("probeFinishedProvisioningProvider", state::Lifetime::released);

}  // namespace vx::providers
