#pragma once

#include <memory>

#include <qcoro/qcorotask.h>

#include "data_layer/models/office_visit.h"
#include "state/state.h"

namespace vx::providers {

using OfficeVisitRecord = std::shared_ptr<const vx::OfficeVisit>;

// The office-visit history of the open patient (its items grouped by day). Watches the current
// patient, so every replaced patient record, also a local change of the same patient, fetches
// again.
class OfficeVisit : public state::AsyncNotifier<OfficeVisitRecord> {
public:
  // Without an open patient (no id) a record without items, at once and without a request.
  QCoro::Task<OfficeVisitRecord> build(state::Ref ref);
};

inline const auto officeVisitProvider =
    state::asyncProvider<OfficeVisit>("officeVisitProvider", state::Lifetime::released);

}  // namespace vx::providers
