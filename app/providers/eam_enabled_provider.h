#pragma once

#include <qcoro/qcorotask.h>

#include "state/state.h"

namespace vx::providers {

// Whether this machine shows the graphs in EAM mode: the per-machine flag
// "preference_eam_enabled", false when it was never stored, as the analysis and the suggested
// points count the unset flag (so the legend switch and the settings show what the graphs do).
// The analysis applies EAM only together with the tenant's treatment philosophy.
class EamEnabled : public state::AsyncNotifier<bool> {
public:
  QCoro::Task<bool> build(state::Ref ref);

  // Stores the flag, then (while this provider is current) publishes it, then makes the raw flag
  // provider (localBooleanPreferenceProvider of the key) read it again. A store that refuses the
  // write fails with PreferenceError before anything changed.
  QCoro::Task<> set(bool enabled);
  // `set` with the opposite of the loaded value; does nothing while no value is loaded.
  QCoro::Task<> toggle();
};

inline const auto eamEnabledProvider =
    state::asyncProvider<EamEnabled>("eamEnabledProvider", state::Lifetime::released);

}  // namespace vx::providers
