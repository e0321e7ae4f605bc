#pragma once

#include <memory>

#include <qcoro/qcorotask.h>

#include "probe_driver/ble_types.h"
#include "probe_driver/sorvane_t7_device.h"
#include "probe_driver/sorvane_t7_manager.h"
#include "state/state.h"

namespace vx::providers {

// The probe driver of the whole run (the driver's probe::SorvaneT7Manager), made at the first
// read of its provider on the computer's Bluetooth adapter, or on the simulated probe when the
// per-machine setting asks for it (or the computer has no adapter). Screens call the driver's
// operations on the state. The driver is disposed when the provider is released, which for this
// kept provider means when the container ends.
class SorvaneT7Manager : public state::Notifier<std::shared_ptr<probe::SorvaneT7Manager>> {
public:
  std::shared_ptr<probe::SorvaneT7Manager> build(state::Ref ref);

  // Called when the user leaves the graphing section: stops read mode of the connected probe and,
  // unless the tenant setting "persistent_probe_connection" is exactly "false", leaves the probe
  // connected. When it is "false", disconnects the probe (the driver's connected one, else the
  // device the connected-probe provider still holds, through the Bluetooth central) and clears
  // sorvaneT7ProbeConnectedProvider and probeFinishedProvisioningProvider; with no device
  // anywhere nothing is written. A failed preference load or a failing disconnect reaches the
  // caller.
  QCoro::Task<> disconnectIfNotPersistent();
};

inline const auto sorvaneT7ManagerProvider =
    state::valueProvider<SorvaneT7Manager>("sorvaneT7ManagerProvider", state::Lifetime::kept);

// The probes in sight, remote id to device: each (re)build subscribes anew to the driver's
// replaying device map, so a new watcher first gets the current map.
state::Stream<probe::DeviceMap> sorvaneT7ManagerScannerStream(state::Ref ref);
inline const auto sorvaneT7ManagerScannerStreamProvider = state::streamFunctionProvider<probe::DeviceMap>(
    "sorvaneT7ManagerScannerStreamProvider", state::Lifetime::released, &sorvaneT7ManagerScannerStream);

// The Bluetooth adapter state: first the current state, then a stored adapter error when there is
// one (the provider's error state), then every later state and error.
state::Stream<probe::BleAdapterState> sorvaneT7ManagerAdapterStream(state::Ref ref);
inline const auto sorvaneT7ManagerAdapterStreamProvider = state::streamFunctionProvider<probe::BleAdapterState>(
    "sorvaneT7ManagerAdapterStreamProvider", state::Lifetime::released, &sorvaneT7ManagerAdapterStream);

}  // namespace vx::providers
