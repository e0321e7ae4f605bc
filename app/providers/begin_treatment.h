#pragma once

// The one road to the begin-treatment screen, taken by the BEGIN TREATMENT buttons of the
// treatment-plan drawer's tabs and of the body-reference screen. Nothing here knows a widget.

#include "providers/ui_ports.h"
#include "state/provider_container.h"

namespace vx::providers {

// How the begin-treatment screen is reached.
enum class BeginTreatmentMove {
  // Laid over the page below, to which the screen's exit returns (the plan's points tab, the
  // body-reference screen).
  push,
  // Replacing the page stack, the drawer with it (the plan's recommendations tab).
  go,
};

// Makes "Patient Records" the open section, then opens "begin-treatment" by `move`. Without a
// navigator nothing moves.
void beginTreatment(state::ProviderContainer& container, Navigator* navigator,
                    BeginTreatmentMove move = BeginTreatmentMove::push);

}  // namespace vx::providers
