#pragma once

#include <QString>

#include "providers/extensions/settable_notifier.h"
#include "state/state.h"
#include "utils/app_state_globals.h"

namespace vx::providers {

// The section the exam screen was opened from ("Patient Records" at first): opening an exam sets
// it, leaving the exam screen goes back there and puts "Patient Records" back.
class GraphingOpenedOn : public SettableNotifier<QString> {
public:
  QString build(state::Ref) { return section::patientRecords; }
};

inline const auto graphingOpenedOnProvider =
    state::valueProvider<GraphingOpenedOn>("graphingOpenedOnProvider", state::Lifetime::kept);

}  // namespace vx::providers
