#pragma once

#include "providers/extensions/settable_notifier.h"
#include "state/state.h"

namespace vx::providers {

// Whether the begin-treatment screen is open: it sets true after its first frame and false just
// before it leaves. The treatment-plan drawer and the settings panel read it when they close.
class OnBeginTreatmentScreen : public SettableNotifier<bool> {
public:
  bool build(state::Ref) { return false; }
};

inline const auto onBeginTreatmentScreenProvider =
    state::valueProvider<OnBeginTreatmentScreen>("onBeginTreatmentScreenProvider", state::Lifetime::released);

}  // namespace vx::providers
