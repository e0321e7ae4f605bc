#pragma once

#include <QtGlobal>

#include "providers/extensions/settable_notifier.h"
#include "state/state.h"

namespace vx::providers {

// The page of the patient search to fetch, from 1; the patients table sets it when it asks for
// a page, a new search text sets it back to 1.
class PatientSearchPage : public SettableNotifier<qint64> {
public:
  qint64 build(state::Ref) { return 1; }
};

inline const auto patientSearchPageProvider =
    state::valueProvider<PatientSearchPage>("patientSearchPageProvider", state::Lifetime::released);

}  // namespace vx::providers
