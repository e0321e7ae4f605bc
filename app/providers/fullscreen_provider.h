#pragma once

#include "state/state.h"

namespace vx::providers {

// Whether the main window is in full screen: the window service's answer when the provider is
// built, then true on each entry into full screen and false on each exit, from a window listener
// registered for exactly as long as the provider lives. Fails when there is no window service.
class Fullscreen : public state::StreamNotifier<bool> {
public:
  state::Stream<bool> build(state::Ref ref);
};

inline const auto fullscreenProvider =
    state::streamProvider<Fullscreen>("fullscreenProvider", state::Lifetime::released);

}  // namespace vx::providers
