/*
 * Remembers which providers hang in a reload or failed for lack of a connection, and brings them
 * back once the server answers. The update hook keeps three lists in step with the provider
 * states: last settled values, connection failures and rebuild counts. The recovery calls work
 * through these lists, and since restoring or rebuilding a provider enters the hook again, they
 * walk copies. A hanging provider gets its saved value back, while a failed one is invalidated.
 */
#include "providers/connection_recovery_observer.h"

#include <algorithm>
#include <exception>

#include "data_layer/exceptions/network_exception.h"
#include "state/provider_error.h"
#include "utils/sqlite/logger.h"

namespace vx {
namespace {

// The type can only be tested by throwing the unwrapped error again, so error must not be null;
// the hook asks only after hasError().
bool isLostConnection(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(state::unwrapProviderError(error));
  } catch (const data::ConnectionFailedException&) {
    return true;
  } catch (...) {
    return false;
  }
}

template <class List, class Match>
auto findIn(List& list, Match match) {
  return std::find_if(list.begin(), list.end(), match);
}

}  // namespace

const std::shared_ptr<ConnectionRecoveryObserver>& ConnectionRecoveryObserver::instance() {
  // The holder is never deleted, so the observer stays usable while other static objects are
  // destroyed at exit.
  static const auto* observer = new std::shared_ptr<ConnectionRecoveryObserver>(new ConnectionRecoveryObserver);
  return *observer;
}

ConnectionRecoveryObserver::ConnectionRecoveryObserver() = default;

ConnectionRecoveryObserver::~ConnectionRecoveryObserver() {
  // The scheduled callback captures this and must not outlive the observer.
  if (stuckTimer_) clock().cancel(*stuckTimer_);
}

void ConnectionRecoveryObserver::didUpdateProvider(const state::ProviderBase& provider,
                                                   const state::AsyncStateView* previous,
                                                   const state::AsyncStateView* next,
                                                   state::ProviderContainer& container) {
  if (!next) return;
  auto matches = [&](const auto& entry) { return entry.first.is(container, provider); };

  // The value to go back to while a reload hangs: the last settled one with data.
  auto good = findIn(lastGood_, matches);
  if (next->isLoading()) {
    // Saves only on the step from settled to loading. If a provider holding A starts loading and
    // then reports loading again, A stays saved; any settled state, data or error, removes it.
    if (previous && previous->hasValue() && !previous->isLoading()) {
      if (good != lastGood_.end()) good->second = previous->save();
      else lastGood_.emplace_back(Key{&container, provider.clone()}, previous->save());
    }
  } else if (good != lastGood_.end()) {
    lastGood_.erase(good);
  }

  auto failed = findIn(failed_, [&](const Key& key) { return key.is(container, provider); });
  const bool isFailed = failed != failed_.end();
  if (next->hasError()) {
    // A lost connection is recorded even while the state is loading. Other errors, and states
    // without an error, remove the entry only once settled, so a rebuild in progress keeps it.
    if (isLostConnection(next->error())) {
      if (!isFailed) failed_.push_back(Key{&container, provider.clone()});
    } else if (!next->isLoading() && isFailed) {
      failed_.erase(failed);
    }
  } else if (!next->isLoading() && isFailed) {
    failed_.erase(failed);
  }

  // Only a clean success resets the count; a rebuild that fails again keeps it, so the limit
  // covers rebuilds since the last success.
  if (next->hasValue() && !next->hasError() && !next->isLoading()) {
    if (auto count = findIn(retryCounts_, matches); count != retryCounts_.end()) retryCounts_.erase(count);
  }
}

void ConnectionRecoveryObserver::didDisposeProvider(const state::ProviderBase& provider,
                                                    state::ProviderContainer& container) {
  auto matches = [&](const auto& entry) { return entry.first.is(container, provider); };
  // Keys hold the container's address, so a disposed provider must leave all three lists.
  std::erase_if(lastGood_, matches);
  std::erase_if(retryCounts_, matches);
  std::erase_if(failed_, [&](const Key& key) { return key.is(container, provider); });
}

void ConnectionRecoveryObserver::onRequestFailed() {
  // Each failed request restarts the delay, so restoring begins only after stuckDelay has passed
  // without another failure.
  if (stuckTimer_) clock().cancel(*stuckTimer_);
  stuckTimer_ = clock().schedule(stuckDelay, this, [this] {
    // Cleared first, so that a failure reported during the restore schedules a new timer instead
    // of cancelling the one that has just fired.
    stuckTimer_.reset();
    restoreStuck();
  });
}

void ConnectionRecoveryObserver::onServerReachable() {
  rebuildFailed(true);
  emit recovered();
}

void ConnectionRecoveryObserver::onConnectionRestored() {
  // Hanging providers get their values back before the failed ones are rebuilt, this time without
  // a limit; the counts are neither read nor raised.
  restoreStuck();
  rebuildFailed(false);
  emit recovered();
}

bool ConnectionRecoveryObserver::registered(const Key& key) const { return key.container->exists(*key.provider); }

void ConnectionRecoveryObserver::restoreStuck() {
  // Setting a state calls the hook again, which changes the list: walk a copy.
  const auto snapshot = lastGood_;
  for (const auto& [key, saved] : snapshot) {
    // Removed before the checks, so a saved value is used at most once, even if its provider is
    // gone, has settled meanwhile or fails to restore.
    std::erase_if(lastGood_, [&](const auto& entry) { return entry.first == key; });
    if (!registered(key)) continue;
    const std::optional<state::AsyncStateView> current = key.container->asyncStateOf(*key.provider);
    if (!current || !current->isLoading()) continue;
    // A failed restore is logged and the remaining providers still get their turn.
    try {
      key.container->restoreState(*key.provider, saved);
    } catch (const std::exception& error) {
      Logger::debug(QStringLiteral("ConnectionRecoveryObserver: couldn't restore ") + key.provider->text() +
                    QStringLiteral(": ") + QString::fromUtf8(error.what()));
    }
  }
}

void ConnectionRecoveryObserver::rebuildFailed(bool limited) {
  // Rebuilding calls the hook again, which changes the set: walk a copy.
  const auto snapshot = failed_;
  for (const Key& key : snapshot) {
    if (!registered(key)) {
      std::erase(failed_, key);
      continue;
    }
    if (limited) {
      auto count = findIn(retryCounts_, [&](const auto& entry) { return entry.first == key; });
      const int done = count == retryCounts_.end() ? 0 : count->second;
      // With a limit of 3, say, counts 0, 1 and 2 still rebuild and the fourth call skips. The
      // provider stays in failed_, so onConnectionRestored can still rebuild it.
      if (done >= limitedRebuilds) continue;
      // Counted before invalidating, because the hook may change retryCounts_ and leave the
      // iterator invalid.
      if (count == retryCounts_.end()) retryCounts_.emplace_back(key, 1);
      else count->second = done + 1;
    }
    key.container->invalidate(*key.provider);
  }
}

}  // namespace vx
