#pragma once

#include <QString>

#include "providers/extensions/settable_notifier.h"
#include "state/state.h"

namespace vx::providers {

// The column the patient list is sorted by: a column key, the key with a leading "-" for
// descending, or the empty text for the default order (most recently opened first).
class PatientSearchSortColumn : public SettableNotifier<QString> {
public:
  QString build(state::Ref) { return {}; }
};

inline const auto patientSearchSortColumnProvider =
    state::valueProvider<PatientSearchSortColumn>("patientSearchSortColumnProvider", state::Lifetime::released);

}  // namespace vx::providers
