#pragma once

#include <QList>

#include <qcoro/qcorotask.h>

#include "data_layer/models/treatment_type.h"
#include "state/state.h"

namespace vx::providers {

// The clinic's treatment types (the first page of up to 100), read by the begin-treatment screen.
class TreatmentTypes : public state::AsyncNotifier<QList<TreatmentType>> {
public:
  QCoro::Task<QList<TreatmentType>> build(state::Ref ref);
};

inline const auto treatmentTypesProvider =
    state::asyncProvider<TreatmentTypes>("treatmentTypesProvider", state::Lifetime::released);

}  // namespace vx::providers
