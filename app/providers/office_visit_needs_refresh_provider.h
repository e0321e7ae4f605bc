#pragma once

#include "providers/extensions/settable_notifier.h"
#include "state/state.h"

namespace vx::providers {

// Whether the office-visit page must reload: raised after a change of today's plan or a saved
// drawer record, lowered by the drawer or panel that then shows the page again. Falls back to
// false when nothing watches it.
class OfficeVisitNeedsRefresh : public SettableNotifier<bool> {
public:
  bool build(state::Ref) { return false; }
};

inline const auto officeVisitNeedsRefreshProvider =
    state::valueProvider<OfficeVisitNeedsRefresh>("officeVisitNeedsRefreshProvider", state::Lifetime::released);

// Raises the flag through the container itself, so that an operation whose own provider was
// released meanwhile still tells the office-visit page.
inline void raiseOfficeVisitRefresh(state::ProviderContainer& container) {
  container.notifier(officeVisitNeedsRefreshProvider).set(true);
}

}  // namespace vx::providers
