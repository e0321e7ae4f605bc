/*
 * Maps each requested provider through the overrides to one element, creates that element on first
 * use and drives its rebuilds and release. Lookups go by provider identity, so separate copies of
 * a descriptor reach the same element. Two queues of weak pointers carry later work: flush()
 * drains the dirty elements by depth, and a call queued on the event loop drains the release
 * candidates. Observers hear of each step through tellObservers().
 */
#include "state/provider_container.h"

#include <QMetaObject>
#include <algorithm>

#include "utils/spawn.h"

namespace vx::state {

template <class Hook>
void ProviderContainer::tellObservers(Hook hook) {
  // The try block sits inside the loop, so an observer that throws neither silences the ones after
  // it nor interrupts the container's own work.
  for (const auto& observer : observers_) {
    try {
      hook(*observer);
    } catch (...) {
      reportUncaught(std::current_exception());
    }
  }
}

void ProviderObserver::didAddProvider(const ProviderBase&, ProviderContainer&) {}
void ProviderObserver::didUpdateProvider(const ProviderBase&, const AsyncStateView*, const AsyncStateView*,
                                         ProviderContainer&) {}
void ProviderObserver::providerDidFail(const ProviderBase&, const std::exception_ptr&, const QString&,
                                       ProviderContainer&) {}
void ProviderObserver::didDisposeProvider(const ProviderBase&, ProviderContainer&) {}

ProviderContainer::ProviderContainer(std::vector<std::shared_ptr<ProviderObserver>> observers)
    : observers_(std::move(observers)) {}

ProviderContainer::ProviderContainer(std::vector<ProviderOverride> overrides,
                                     std::vector<std::shared_ptr<ProviderObserver>> observers)
    : observers_(std::move(observers)) {
  for (auto& entry : overrides) {
    // The key points at the descriptor owned by the override's shared_ptr; moving the override
    // into the map leaves that object where it is, so the key stays valid.
    const ProviderBase* key = &entry.provider();
    if (overrides_.contains(key))
      throw ProviderUsageError("the provider " + key->text().toStdString() + " is overridden twice");
    overrides_.emplace(key, std::move(entry));
  }
  // Resolving each key now makes a cycle of replacements throw here instead of at some later read.
  for (const auto& [key, entry] : overrides_) resolve(*key);
}

const ProviderBase& ProviderContainer::resolve(const ProviderBase& provider) const {
  const ProviderBase* current = &provider;
  for (std::size_t steps = 0;; ++steps) {
    auto it = overrides_.find(current);
    if (it == overrides_.end() || !it->second.replacement()) return *current;
    // A chain without a cycle uses each override at most once. With A replaced by B and B by A,
    // size is 2: steps 0 and 1 go to B and back to A, and step 2 finds A overridden again and
    // throws.
    if (steps == overrides_.size())
      throw ProviderUsageError("the overrides replace the provider " + provider.text().toStdString() + " by itself");
    current = it->second.replacement();
  }
}

// Looks one hop ahead only; the lookup stored by overrideWith calls notifier() on the replacement,
// which follows the next hop.
const ProviderOverride* ProviderContainer::replacementOf(const ProviderBase& provider) const {
  auto it = overrides_.find(&provider);
  return it != overrides_.end() && it->second.replacement() ? &it->second : nullptr;
}

void* ProviderContainer::replacementNotifier(const ProviderOverride& replaced) {
  void* notifier = replaced.notifier_ ? replaced.notifier_(*this) : nullptr;
  if (!notifier)
    throw ProviderUsageError("the provider " + replaced.provider().text().toStdString() + " is replaced by " +
                             replaced.replacement()->text().toStdString() + ", whose notifier is of another class");
  return notifier;
}

ProviderContainer::~ProviderContainer() {
  // Set first: from here flush() does nothing, no release check is queued, and element() refuses
  // to create elements while still finding existing ones.
  tearingDown_ = true;
  // Dependents first, so that each element still finds what its onDispose callbacks may use.
  std::vector<std::shared_ptr<detail::ElementBase>> all;
  all.reserve(elements_.size());
  for (auto& [key, element] : elements_) all.push_back(element);
  std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a->depth() > b->depth(); });
  for (auto& element : all) release(*element);
  elements_.clear();
}

detail::ElementBase& ProviderContainer::element(const ProviderBase& requested) {
  const ProviderBase& provider = resolve(requested);
  if (auto it = elements_.find(&provider); it != elements_.end()) {
    // Own reference, so the element outlives a build that changes the map.
    auto keep = it->second;
    keep->ensureBuilt();
    return *keep;
  }
  if (tearingDown_) throw ProviderUsageError("the container is being destroyed");
  // After resolve, an override left for the provider is a value override.
  auto replaced = overrides_.find(&provider);
  auto created = replaced != overrides_.end() ? replaced->second.createElement_(*this) : provider.createElement(*this);
  // Keyed by the element's own descriptor, since the requested one may be a temporary. Registering
  // before the build lets a nested request find this element instead of creating a second one.
  elements_.emplace(&created->provider(), created);
  tellObservers([&](ProviderObserver& o) { o.didAddProvider(created->provider(), *this); });
  created->ensureBuilt();
  // An element that was only read has no last watcher whose leaving would trigger the check, so it
  // is queued here.
  if (!created->watched()) scheduleReleaseCheck(*created);
  return *created;
}

void ProviderContainer::invalidate(const ProviderBase& provider) {
  if (auto it = elements_.find(&resolve(provider)); it != elements_.end()) {
    auto keep = it->second;
    keep->invalidate();
  }
}

void ProviderContainer::refresh(const ProviderBase& provider) {
  invalidate(provider);
  // Builds the provider if invalidating did not, as when it is unwatched or had no element.
  element(provider);
}

bool ProviderContainer::exists(const ProviderBase& provider) const { return elements_.contains(&resolve(provider)); }

std::optional<AsyncStateView> ProviderContainer::asyncStateOf(const ProviderBase& provider) const {
  auto it = elements_.find(&resolve(provider));
  if (it == elements_.end()) return std::nullopt;
  return it->second->asyncState();
}

void ProviderContainer::restoreState(const ProviderBase& provider, const SavedAsyncState& saved) {
  if (auto it = elements_.find(&resolve(provider)); it != elements_.end()) {
    auto keep = it->second;
    keep->restoreState(saved);
  }
}

void ProviderContainer::enqueueDirty(detail::ElementBase& element) { dirty_.push_back(element.weak_from_this()); }

void ProviderContainer::flush() {
  // A nested call can return at once because the outer loop scans dirty_ again after each rebuild.
  if (flushing_ || tearingDown_) return;
  flushing_ = true;
  while (true) {
    std::shared_ptr<detail::ElementBase> next;
    // Repeated on each pass, as a rebuild may clean, dispose or unwatch other queued elements.
    std::erase_if(dirty_, [](const auto& weak) {
      auto element = weak.lock();
      // An unwatched dirty element waits for its next read.
      return !element || element->disposed() || !element->isDirty() || !element->watched();
    });
    for (const auto& weak : dirty_) {
      auto element = weak.lock();
      // Pruning left only live entries, so lock() succeeds. Of depths 3, 1 and 2 the element at 1
      // is taken; on a tie, the one queued first.
      if (!next || element->depth() < next->depth()) next = element;
    }
    if (!next) break;
    try {
      next->rebuild();
    } catch (...) {
      reportUncaught(std::current_exception());
    }
  }
  dirty_.clear();
  flushing_ = false;
}

void ProviderContainer::scheduleReleaseCheck(detail::ElementBase& element) {
  if (tearingDown_ || element.provider().lifetime() != Lifetime::released) return;
  releaseCandidates_.push_back(element.weak_from_this());
  if (releaseScheduled_) return;
  releaseScheduled_ = true;
  // With turnContext_ as the receiver, Qt drops the pending call when the container is destroyed,
  // so the captured pointer is not used afterwards.
  QMetaObject::invokeMethod(
      &turnContext_, [this] { releaseUnwatched(); }, Qt::QueuedConnection);
}

void ProviderContainer::releaseUnwatched() {
  releaseScheduled_ = false;
  // Releasing one element can leave the providers its build watched unwatched: those go too.
  while (!releaseCandidates_.empty()) {
    // Takes the list away before walking it, because release() can append to releaseCandidates_.
    // If A alone watched B, releasing A queues B for the next pass.
    auto candidates = std::move(releaseCandidates_);
    releaseCandidates_.clear();
    for (const auto& weak : candidates) {
      auto element = weak.lock();
      // Skips an element that gained a watcher since it was queued, and a second entry for one
      // already released.
      if (!element || element->disposed() || element->watched()) continue;
      release(*element);
      // The map key points into the element, which the local shared_ptr keeps alive until the
      // entry is gone.
      elements_.erase(&element->provider());
    }
  }
}

void ProviderContainer::release(detail::ElementBase& element) {
  element.dispose();
  tellObservers([&](ProviderObserver& o) { o.didDisposeProvider(element.provider(), *this); });
}

void ProviderContainer::tellUpdated(const ProviderBase& provider, const AsyncStateView* previous,
                                    const AsyncStateView* next) {
  tellObservers([&](ProviderObserver& o) { o.didUpdateProvider(provider, previous, next, *this); });
}

void ProviderContainer::tellFailed(const ProviderBase& provider, const std::exception_ptr& error,
                                   const QString& trace) {
  tellObservers([&](ProviderObserver& o) { o.providerDidFail(provider, error, trace, *this); });
}

}  // namespace vx::state
