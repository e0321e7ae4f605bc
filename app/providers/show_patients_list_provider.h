#pragma once

#include "providers/extensions/settable_notifier.h"
#include "state/state.h"

namespace vx::providers {

// Whether the patient list is revealed; hidden (false) until the user shows it.
class ShowPatientsList : public SettableNotifier<bool> {
public:
  bool build(state::Ref) { return false; }
};

inline const auto showPatientsListProvider =
    state::valueProvider<ShowPatientsList>("showPatientsListProvider", state::Lifetime::released);

}  // namespace vx::providers
