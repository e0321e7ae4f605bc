#pragma once

#include <memory>

#include <qcoro/qcorotask.h>

#include "data_layer/contracts/search_result.h"
#include "data_layer/models/patient.h"
#include "state/state.h"

namespace vx::providers {

using PatientPage = std::shared_ptr<const data::SearchResult<Patient>>;

// One page of the clinic's patients whose names match the search text, sorted by the chosen
// column (most recently opened first by default). Asked for once the text, the page, the sort
// column and the list flag stayed unchanged for 500 ms; a change cancels the request in flight.
// A search with exactly one match while the list is shown opens that patient.
class PatientSearch : public state::AsyncNotifier<PatientPage> {
public:
  QCoro::Task<PatientPage> build(state::Ref ref);
};

inline const auto patientSearchProvider =
    state::asyncProvider<PatientSearch>("patientSearchProvider", state::Lifetime::released);

}  // namespace vx::providers
