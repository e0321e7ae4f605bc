#pragma once

#include "providers/extensions/probe_firmware_alert_host.h"
#include "state/state.h"

namespace vx::providers {

// The host of the probe firmware alert flow's alerts and dialog in this container's window (not
// owned), nullptr while there is none: the window sets it when it is built and clears it when it
// goes, a test sets a recording host. Without a host the flow has nowhere to show anything and
// counts every view as gone. Kept for the whole run; nobody watches it.
class ProbeFirmwareAlertHostHolder : public state::Notifier<ProbeFirmwareAlertHost*> {
public:
  ProbeFirmwareAlertHost* build(state::Ref) { return nullptr; }
  void set(ProbeFirmwareAlertHost* host) { setState(host); }
};

inline const auto probeFirmwareAlertHostProvider =
    state::valueProvider<ProbeFirmwareAlertHostHolder>("probeFirmwareAlertHostProvider", state::Lifetime::kept);

}  // namespace vx::providers
