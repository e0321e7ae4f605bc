#pragma once

#include "state/state.h"

namespace vx::providers {

// Whether the devices section of the preferences is playing a probe's test tone.
class PlayingProbeTonePref : public state::Notifier<bool> {
public:
  bool build(state::Ref) { return false; }
  void set(bool playing) { setState(playing); }
};

inline const auto playingProbeTonePrefProvider =
    state::valueProvider<PlayingProbeTonePref>("playingProbeTonePrefProvider", state::Lifetime::released);

}  // namespace vx::providers
