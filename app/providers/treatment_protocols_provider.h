#pragma once

#include <qcoro/qcorotask.h>

#include "data_layer/models/treatment_protocol.h"
#include "providers/extensions/shared_list.h"
#include "state/state.h"

namespace vx::providers {

// The built-in treatment protocols (shared data, loaded once per run).
class TreatmentProtocols : public state::AsyncNotifier<SharedList<reference::TreatmentProtocol>> {
public:
  QCoro::Task<SharedList<reference::TreatmentProtocol>> build(state::Ref ref);
};

inline const auto treatmentProtocolsProvider =
    state::asyncProvider<TreatmentProtocols>("treatmentProtocolsProvider", state::Lifetime::kept);

}  // namespace vx::providers
