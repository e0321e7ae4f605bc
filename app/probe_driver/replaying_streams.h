#pragma once

#include <functional>

#include "probe_driver/ble_types.h"
#include "probe_driver/sorvane_t7_device.h"
#include "utils/replaying_value.h"

namespace vx::probe {

// The driver's streams. A listener first receives the current value, then every later
// publication, for as long as its context object lives and its subscription is not cancelled.
// Publications go out only while the stream is open.

// The device map; a listener may also ask to hear when the stream closes.
using DeviceMapStream = vx::ReplayingValue<DeviceMap>;

// The adapter state with the last adapter error beside it. A new listener that asks for errors
// gets a stored error right after the current state.
class AdapterStateStream {
public:
  explicit AdapterStateStream(BleAdapterState initial) : state_(initial) {}

  BleSubscriptionPtr listen(QObject* context, std::function<void(BleAdapterState)> onState,
                            std::function<void(const BleError&)> onError = {});
  void publish(BleAdapterState state) { state_.set(state); }
  // Stores the error for later listeners and tells the present ones.
  void publishError(const BleError& error) { error_.set(error); }
  void close() {
    state_.close();
    error_.close();
  }
  bool isClosed() const { return state_.isClosed(); }

private:
  vx::ReplayingValue<BleAdapterState> state_;
  vx::ReplayingValue<BleError> error_;
};

}  // namespace vx::probe
