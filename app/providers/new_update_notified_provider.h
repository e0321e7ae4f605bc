#pragma once

#include "providers/extensions/settable_notifier.h"
#include "state/state.h"

namespace vx::providers {

// Whether a pending desktop release has been found in this run: set by
// PendingDesktopRelease::getReleases, never back to false.
class NewUpdateNotified : public SettableNotifier<bool> {
public:
  bool build(state::Ref) { return false; }
};

inline const auto newUpdateNotifiedProvider =
    state::valueProvider<NewUpdateNotified>("newUpdateNotifiedProvider", state::Lifetime::released);

}  // namespace vx::providers
