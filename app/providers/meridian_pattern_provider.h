#pragma once

#include <qcoro/qcorotask.h>

#include "data_layer/models/meridian_pattern.h"
#include "providers/extensions/shared_list.h"
#include "state/state.h"

namespace vx::providers {

// The channel patterns with their channel, pattern and symptoms (shared data, loaded once per
// run). Their foods are not included.
class MeridianPattern : public state::AsyncNotifier<SharedList<reference::MeridianPattern>> {
public:
  QCoro::Task<SharedList<reference::MeridianPattern>> build(state::Ref ref);
};

inline const auto meridianPatternProvider =
    state::asyncProvider<MeridianPattern>("meridianPatternProvider", state::Lifetime::kept);

}  // namespace vx::providers
