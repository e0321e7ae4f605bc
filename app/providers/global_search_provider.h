#pragma once

#include <memory>

#include <qcoro/qcorotask.h>

#include "data_layer/models/global_search.h"
#include "state/state.h"

namespace vx::providers {

// The result of the global search for the current query text: empty at once for an empty text;
// otherwise the service's reply, asked for once the text stayed unchanged for 500 ms (a change
// of the text cancels the request in flight).
class GlobalSearch : public state::AsyncNotifier<std::shared_ptr<const vx::GlobalSearch>> {
public:
  QCoro::Task<std::shared_ptr<const vx::GlobalSearch>> build(state::Ref ref);
};

inline const auto globalSearchProvider =
    state::asyncProvider<GlobalSearch>("globalSearchProvider", state::Lifetime::kept);

}  // namespace vx::providers
