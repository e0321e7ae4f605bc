#pragma once

#include "providers/extensions/settable_notifier.h"
#include "state/state.h"

namespace vx::providers {

// Whether the devices section of the preferences is playing a probe's test tone. Kept for the
// whole run: the flag outlives its watchers (the section may go while the tone plays).
class PlayingProbeTonePref : public SettableNotifier<bool> {
public:
  bool build(state::Ref) { return false; }
};

inline const auto playingProbeTonePrefProvider =
    state::valueProvider<PlayingProbeTonePref>("playingProbeTonePrefProvider", state::Lifetime::kept);

}  // namespace vx::providers
