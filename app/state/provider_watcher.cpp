/*
 * Runs a rebuild function and works out from each completed run which provider subscriptions to
 * keep. A pass clears every renewed flag, keepWatching sets it again or subscribes anew, and
 * watches left unset are cancelled afterwards. Listener callbacks only reach schedule, which
 * queues the pass on context_, so a change never rebuilds inside its own announcement.
 */
#include "state/provider_watcher.h"

#include <QMetaObject>
#include <algorithm>

#include "utils/spawn.h"

namespace vx::state {

ProviderWatcher::ProviderWatcher(ProviderContainer& container, QObject* owner, std::function<void()> rebuild)
    : container_(&container),
      owner_(owner),
      hasOwner_(owner != nullptr),
      rebuild_(std::move(rebuild)),
      context_(std::make_unique<QObject>()) {}

ProviderWatcher::~ProviderWatcher() {
  context_.reset();  // drops a scheduled pass
  for (auto& watch : watches_) watch.subscription->cancel();
}

void ProviderWatcher::keepWatching(const ProviderBase& provider) {
  auto it = std::find_if(watches_.begin(), watches_.end(),
                         [&](const Watch& w) { return w.provider->sameProvider(provider); });
  if (it != watches_.end()) {
    it->renewed = true;
    return;
  }
  auto subscription = container_->element(provider).addListener(context_.get(), [this] { schedule(); });
  watches_.push_back(Watch{provider.clone(), std::move(subscription), true});
}

void ProviderWatcher::schedule() {
  if (scheduled_) return;
  scheduled_ = true;
  QMetaObject::invokeMethod(
      context_.get(),
      [this] {
        // rebuildNow clears the flag but leaves this call queued, so the stale call has to end
        // here.
        if (!scheduled_) return;
        try {
          runPass();
        } catch (...) {
          reportUncaught(std::current_exception());
        }
      },
      Qt::QueuedConnection);
}

void ProviderWatcher::rebuildNow() { runPass(); }

void ProviderWatcher::runPass() {
  scheduled_ = false;
  // owner_ is null both when none was given and after its destruction; hasOwner_ tells these
  // apart.
  if (hasOwner_ && !owner_) return;
  if (inPass_) return;
  for (auto& watch : watches_) watch.renewed = false;
  inPass_ = true;
  try {
    rebuild_();
  } catch (...) {
    // Keep every watch: the pass did not get to say which it still needs.
    inPass_ = false;
    for (auto& watch : watches_) watch.renewed = true;
    throw;
  }
  inPass_ = false;
  auto dropped = std::stable_partition(watches_.begin(), watches_.end(), [](const Watch& w) { return w.renewed; });
  // Dropped watches leave watches_ before any cancel runs, so code reached from cancel finds the
  // list settled.
  std::vector<Watch> gone(std::make_move_iterator(dropped), std::make_move_iterator(watches_.end()));
  watches_.erase(dropped, watches_.end());
  for (auto& watch : gone) watch.subscription->cancel();
}

}  // namespace vx::state
