#pragma once

#include "state/state.h"

namespace vx::providers {

// Whether the graphing screen is zoomed to the whole window; the window's full screen follows it.
class GraphingZoom : public state::Notifier<bool> {
public:
  bool build(state::Ref) { return false; }
  // Sets the state to `zoomed` (the same flag again tells nobody), then asks the window service
  // to enter full screen (true) or leave it (false), each time, without waiting.
  void set(bool zoomed);
};

inline const auto graphingZoomProvider =
    state::valueProvider<GraphingZoom>("graphingZoomProvider", state::Lifetime::released);

}  // namespace vx::providers
