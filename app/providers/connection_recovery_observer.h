#pragma once

#include <QObject>
#include <chrono>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "state/provider_container.h"
#include "utils/clock.h"
#include "utils/connectivity/no_internet_controller.h"

namespace vx {

// Keeps the screens usable across a lost connection. It watches every provider of the containers
// it observes: the last settled value of each async provider that starts loading again, and the
// providers whose latest error is a lost connection (ConnectionFailedException, also inside
// ProviderErrors). On the connectivity watch's signals it puts providers still stuck loading
// back to that value (150 ms after the last failed request), and rebuilds the failed ones: at
// most twice each through `onServerReachable` until one succeeds, every time through
// `onConnectionRestored`. `recovered` then tells screens that keep data outside providers to
// reload.
//
// The entry point installs `instance()` as the only observer of the root container, with no
// automatic retry of failed providers; tests make their own. Everything runs on the UI thread.
class ConnectionRecoveryObserver final : public QObject,
                                         public state::ProviderObserver,
                                         public ConnectionRecoverySignals {
  Q_OBJECT
public:
  static constexpr std::chrono::milliseconds stuckDelay{150};
  static constexpr int limitedRebuilds = 2;

  static const std::shared_ptr<ConnectionRecoveryObserver>& instance();

  ConnectionRecoveryObserver();
  ~ConnectionRecoveryObserver() override;

  // The container's hooks: bookkeeping only, never a rebuild from inside one.
  void didUpdateProvider(const state::ProviderBase& provider, const state::AsyncStateView* previous,
                         const state::AsyncStateView* next, state::ProviderContainer& container) override;
  // The container disposes a provider's state only when it lets the provider go, so this is
  // where the provider leaves every list, its retry count too.
  void didDisposeProvider(const state::ProviderBase& provider, state::ProviderContainer& container) override;

  // Restarts the 150 ms timer of the stuck restore.
  void onRequestFailed() override;
  // Limited rebuild of the failed providers, then `recovered`.
  void onServerReachable() override;
  // Stuck restore, rebuild of every failed provider, then `recovered`.
  void onConnectionRestored() override;

signals:
  void recovered();

private:
  struct Key {
    state::ProviderContainer* container;
    std::shared_ptr<const state::ProviderBase> provider;
    bool is(const state::ProviderContainer& c, const state::ProviderBase& p) const {
      return container == &c && provider->sameProvider(p);
    }
    bool operator==(const Key& other) const { return is(*other.container, *other.provider); }
  };
  template <class V>
  using Entries = std::vector<std::pair<Key, V>>;  // in insertion order

  void restoreStuck();
  void rebuildFailed(bool limited);
  bool registered(const Key& key) const;

  Entries<state::SavedAsyncState> lastGood_;
  std::vector<Key> failed_;
  Entries<int> retryCounts_;
  std::optional<Clock::TimerId> stuckTimer_;
};

}  // namespace vx
