#pragma once

#include <QString>
#include <optional>

#include "providers/extensions/settable_notifier.h"
#include "state/state.h"

namespace vx::providers {

// The serial number of the last probe that finished loading in the probe picker, or none.
class ProbePrevSerialNumber : public SettableNotifier<std::optional<QString>> {
public:
  std::optional<QString> build(state::Ref) { return std::nullopt; }
};

inline const auto probePrevSerialNumberProvider =
    state::valueProvider<ProbePrevSerialNumber>("probePrevSerialNumberProvider", state::Lifetime::released);

}  // namespace vx::providers
