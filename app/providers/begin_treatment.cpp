/*
 * Sets the open section, then moves the navigator to the begin-treatment screen; without a
 * navigator the section is still set and only the move is skipped.
 */
#include "providers/begin_treatment.h"

#include "providers/current_section_provider.h"
#include "providers/route_names.h"
#include "utils/app_state_globals.h"

namespace vx::providers {

void beginTreatment(state::ProviderContainer& container, Navigator* navigator, BeginTreatmentMove move) {
  container.notifier(currentSectionProvider).set(section::patientRecords);
  if (!navigator) return;
  if (move == BeginTreatmentMove::go) navigator->goNamed(routes::beginTreatment);
  else navigator->pushNamed(routes::beginTreatment);
}

}  // namespace vx::providers
