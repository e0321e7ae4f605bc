#pragma once

#include <QString>

#include "providers/extensions/settable_notifier.h"
#include "state/state.h"

namespace vx::providers {

// The text typed into the global search, initially empty; `set` replaces it.
class GlobalSearchQuery : public SettableNotifier<QString> {
public:
  QString build(state::Ref) { return {}; }
};

inline const auto globalSearchQueryProvider =
    state::valueProvider<GlobalSearchQuery>("globalSearchQueryProvider", state::Lifetime::kept);

}  // namespace vx::providers
