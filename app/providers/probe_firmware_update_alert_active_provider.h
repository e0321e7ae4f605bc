#pragma once

#include "state/state.h"

namespace vx::providers {

// True while the probe firmware alert flow is deciding whether to offer an update, or one of its
// alerts or the firmware dialog is up. The exam screen and its probe picker watch it. Kept for the
// whole run; writing the value it holds tells nobody.
class ProbeFirmwareUpdateAlertActive : public state::Notifier<bool> {
public:
  bool build(state::Ref) { return false; }
  void set(bool active) { setState(active); }
  // Alive for as long as the container holds this kept provider: the alert flow checks it after
  // each wait before it writes state through the container again.
  state::Ref aliveToken() const { return ref(); }
};

inline const auto probeFirmwareUpdateAlertActiveProvider = state::valueProvider<ProbeFirmwareUpdateAlertActive>(
    "probeFirmwareUpdateAlertActiveProvider", state::Lifetime::kept);

}  // namespace vx::providers
