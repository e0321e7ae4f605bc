#pragma once

#include "state/state.h"

namespace vx::providers {

// Keeps a released-lifetime provider alive (without rebuilding anyone on its changes) while an
// operation reads it and then writes through its notifier across several waits: without a
// watcher, the provider would be released at the end of a turn and the next write would reach a
// fresh, still-loading notifier.
class ProviderHold {
public:
  template <class P>
  ProviderHold(state::ProviderContainer& container, const P& provider)
      : subscription_(container.listen(provider, nullptr, [] {})) {}
  ~ProviderHold() { subscription_->cancel(); }
  ProviderHold(const ProviderHold&) = delete;
  ProviderHold& operator=(const ProviderHold&) = delete;

private:
  SubscriptionPtr subscription_;
};

}  // namespace vx::providers
