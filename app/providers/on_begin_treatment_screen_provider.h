#pragma once

#include "state/state.h"

namespace vx::providers {

// Whether the begin-treatment screen is open: it sets true after its first frame and false just
// before it leaves. The treatment-plan drawer and the settings panel read it when they close.
class OnBeginTreatmentScreen : public state::Notifier<bool> {
public:
  bool build(state::Ref) { return false; }
  void set(bool open) { setState(open); }
};

inline const auto onBeginTreatmentScreenProvider =
    state::valueProvider<OnBeginTreatmentScreen>("onBeginTreatmentScreenProvider", state::Lifetime::released);

}  // namespace vx::providers
