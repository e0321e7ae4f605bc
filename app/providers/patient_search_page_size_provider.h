#pragma once

#include <QtGlobal>

#include "providers/extensions/settable_notifier.h"
#include "state/state.h"

namespace vx::providers {

// The page size the service reported for the last patient search, 0 before the first reply.
class PatientSearchPageSize : public SettableNotifier<qint64> {
public:
  qint64 build(state::Ref) { return 0; }
};

inline const auto patientSearchPageSizeProvider =
    state::valueProvider<PatientSearchPageSize>("patientSearchPageSizeProvider", state::Lifetime::released);

}  // namespace vx::providers
