#pragma once

#include "state/state.h"

namespace vx::providers {

// Whether a pending desktop release has been found in this run: set by
// PendingDesktopRelease::getReleases, never back to false.
class NewUpdateNotified : public state::Notifier<bool> {
public:
  bool build(state::Ref) { return false; }
  void set(bool notified) { setState(notified); }
};

inline const auto newUpdateNotifiedProvider =
    state::valueProvider<NewUpdateNotified>("newUpdateNotifiedProvider", state::Lifetime::released);

}  // namespace vx::providers
