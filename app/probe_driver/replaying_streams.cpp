/*
 * Joins the state and error subscriptions into one whose cancel ends both; without an error
 * callback, the state subscription is returned as it is.
 */
#include "probe_driver/replaying_streams.h"

namespace vx::probe {

BleSubscriptionPtr AdapterStateStream::listen(QObject* context, std::function<void(BleAdapterState)> onState,
                                              std::function<void(const BleError&)> onError) {
  auto onStates = state_.listen(context, std::move(onState));
  if (!onError) return onStates;
  auto onErrors = error_.listen(context, std::move(onError));
  return std::make_shared<BleSubscription>([onStates, onErrors] {
    onStates->cancel();
    onErrors->cancel();
  });
}

}  // namespace vx::probe
