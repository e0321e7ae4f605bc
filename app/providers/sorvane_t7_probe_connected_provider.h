#pragma once

#include <qcoro/qcorotask.h>

#include "probe_driver/sorvane_t7_device.h"
#include "state/state.h"

namespace vx::providers {

// The probe the exam screen connected and set up for the exam, or nullptr. Kept for the whole
// run: the device stays until a writer sets none (the probe picker dropping it, or
// SorvaneT7Manager::disconnectIfNotPersistent).
class SorvaneT7ProbeConnected : public state::Notifier<probe::SorvaneT7DevicePtr> {
public:
  probe::SorvaneT7DevicePtr build(state::Ref) { return nullptr; }
  // Makes `device` (or none) the state; asynchronous in form, it completes at once.
  QCoro::Task<> set(probe::SorvaneT7DevicePtr device) {
    setState(std::move(device));
    co_return;
  }
};

inline const auto sorvaneT7ProbeConnectedProvider =
    state::valueProvider<SorvaneT7ProbeConnected>("sorvaneT7ProbeConnectedProvider", state::Lifetime::kept);

}  // namespace vx::providers
