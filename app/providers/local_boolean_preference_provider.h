#pragma once

#include <QString>
#include <optional>

#include <qcoro/qcorotask.h>

#include "state/state.h"

namespace vx::providers {

// A flag of the per-machine store read as state (a family keyed by the store key): the stored
// flag, or none when it was never stored. The key in use is "preference_eam_enabled", which
// EamEnabled invalidates after storing a new value. A read failure (no store, a value that is not
// a flag) is the error state.
class LocalBooleanPreference : public state::AsyncNotifier<std::optional<bool>> {
public:
  QCoro::Task<std::optional<bool>> build(state::Ref ref, const QString& key);
};

inline const auto localBooleanPreferenceProvider =
    state::asyncFamily<LocalBooleanPreference, QString>("localBooleanPreferenceProvider", state::Lifetime::released);

}  // namespace vx::providers
