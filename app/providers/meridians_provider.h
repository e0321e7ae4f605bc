#pragma once

#include <memory>

#include <qcoro/qcorotask.h>

#include "data_layer/contracts/search_result.h"
#include "data_layer/models/meridian.h"
#include "state/state.h"

namespace vx::providers {

// The channels with their point functions: the whole first page, shared by every reader.
using MeridianPage = std::shared_ptr<const data::SearchResult<reference::Meridian>>;

// The reference channels (shared data, loaded once per run).
class Meridians : public state::AsyncNotifier<MeridianPage> {
public:
  QCoro::Task<MeridianPage> build(state::Ref ref);
};

inline const auto meridiansProvider = state::asyncProvider<Meridians>("meridiansProvider", state::Lifetime::kept);

}  // namespace vx::providers
