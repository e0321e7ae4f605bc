#pragma once

#include "providers/extensions/settable_notifier.h"
#include "state/state.h"

namespace vx::providers {

// Whether a point picture of the body reference is being looked up: the image canvas draws no
// picture while it is true. True until the first point selection has finished; each lookup sets
// it at its start and clears it when it ends (BodyReference::selectPointNumber).
class BodyReferenceLoading : public SettableNotifier<bool> {
public:
  bool build(state::Ref) { return true; }
};

inline const auto bodyReferenceLoadingProvider =
    state::valueProvider<BodyReferenceLoading>("bodyReferenceLoadingProvider", state::Lifetime::released);

}  // namespace vx::providers
