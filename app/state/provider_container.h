#pragma once

#include <QObject>
#include <QString>
#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "state/element.h"
#include "state/provider_base.h"

namespace vx::state {

// Told of every element's life. The container calls the hooks on the UI thread, synchronously;
// an observer that wants to rebuild a provider keeps a clone() of it and invalidates or
// refreshes it later (not from inside the hook). An exception escaping a hook goes to the error
// handler of spawned work.
class ProviderObserver {
public:
  virtual ~ProviderObserver() = default;
  // The element was created; its first build starts right after.
  virtual void didAddProvider(const ProviderBase& provider, ProviderContainer& container);
  // A change of its state was announced. For async and stream kinds `next` is the new state and
  // `previous` the one before (null when there was none); both are null for value kinds.
  virtual void didUpdateProvider(const ProviderBase& provider, const AsyncStateView* previous,
                                 const AsyncStateView* next, ProviderContainer& container);
  // Its build failed (or its stream reported an error); `trace` names the providers the error
  // passed through. Nothing retries on its own: a failed build stays failed until invalidated.
  virtual void providerDidFail(const ProviderBase& provider, const std::exception_ptr& error, const QString& trace,
                               ProviderContainer& container);
  // The element was released (or the container ended).
  virtual void didDisposeProvider(const ProviderBase& provider, ProviderContainer& container);
};

// One provider replaced in one container: by a value, or by another provider of the same state.
// Made by overrideWith (state/provider_override.h) and given to the container when it is made.
class ProviderOverride {
public:
  // Makes the element of the overridden provider (a value override); unused for a replacement
  // provider.
  using ElementFactory = std::function<std::shared_ptr<detail::ElementBase>(ProviderContainer&)>;
  // The replacement's notifier as the overridden provider's notifier class, or null when the
  // replacement's notifier is of an unrelated class.
  using NotifierLookup = std::function<void*(ProviderContainer&)>;

  ProviderOverride(std::shared_ptr<const ProviderBase> provider, ElementFactory createElement)
      : provider_(std::move(provider)), createElement_(std::move(createElement)) {}
  ProviderOverride(std::shared_ptr<const ProviderBase> provider, std::shared_ptr<const ProviderBase> replacement,
                   NotifierLookup notifier)
      : provider_(std::move(provider)), replacement_(std::move(replacement)), notifier_(std::move(notifier)) {}

  const ProviderBase& provider() const { return *provider_; }
  // The provider that stands in for provider(); null for a value override.
  const ProviderBase* replacement() const { return replacement_.get(); }

private:
  friend class ProviderContainer;
  std::shared_ptr<const ProviderBase> provider_;
  std::shared_ptr<const ProviderBase> replacement_;
  ElementFactory createElement_;
  NotifierLookup notifier_;
};

// Holds the elements of providers: builds one at its first read or watch, counts who watches it,
// rebuilds it when a provider its build watched announces a change (providers nearer the source
// first, so a build never sees a stale dependency), and releases an unwatched released-lifetime
// element at the end of the event-loop turn its last watcher left. The application makes one at
// start and hands it to screens; tests make their own. Everything runs on the UI thread.
//
// A container made with overrides has those providers replaced for its whole life: a provider
// overridden by a value builds to that value (its notifier, when it has a class, is made as usual
// and its mutators work), and one overridden by another provider is that provider here (reading,
// watching, listening, futures, invalidating and refreshing it act on the replacement, and the
// providers that watch it see the replacement's state). Other containers are not affected.
//
//   ProviderContainer container({overrideWith(referenceImageSourceProvider, &fake),
//                                overrideWith(currentSectionProvider, otherSectionProvider)});
class ProviderContainer {
public:
  explicit ProviderContainer(std::vector<std::shared_ptr<ProviderObserver>> observers = {});
  // Throws ProviderUsageError when a provider is overridden twice or overrides replace a provider
  // by itself.
  explicit ProviderContainer(std::vector<ProviderOverride> overrides,
                             std::vector<std::shared_ptr<ProviderObserver>> observers = {});
  // Releases every element (their onDispose callbacks run); pending futures fail.
  ~ProviderContainer();
  ProviderContainer(const ProviderContainer&) = delete;
  ProviderContainer& operator=(const ProviderContainer&) = delete;

  // The provider's state once, without watching it (a value, or an AsyncValue). Throws
  // ProviderError when a value-kind provider's build failed.
  template <class P>
  typename P::State read(const P& provider) {
    return holder(provider).held();
  }
  // The provider's notifier, to call its mutators. For a provider replaced by another one, the
  // replacement's notifier; throws ProviderUsageError when that is not of the provider's class.
  template <class P>
  typename P::NotifierType& notifier(const P& provider) {
    if (const ProviderOverride* replaced = replacementOf(provider))
      return *static_cast<typename P::NotifierType*>(replacementNotifier(*replaced));
    return static_cast<typename P::NotifierType&>(*element(provider).notifierObject());
  }
  // The next completed value: at once when the provider holds data (or is a value kind), else
  // when its build ends. Throws ProviderError when it ends failed. Keeps the provider alive while
  // waiting.
  template <class P>
  QCoro::Task<typename P::Value> future(const P& provider);
  // Calls `callback` after each announced change of the provider, as f(), f(next) or
  // f(previous, next), until the subscription is cancelled or `context` (when given) is
  // destroyed. The listener keeps a released provider alive.
  template <class P, class F>
  SubscriptionPtr listen(const P& provider, QObject* context, F callback) {
    return holder(provider).listenTyped(context, std::move(callback));
  }
  // Discards the provider's state: rebuilt at once when something watches it, else at its next use.
  void invalidate(const ProviderBase& provider);
  // Invalidates and builds again at once; the typed form returns the new state.
  void refresh(const ProviderBase& provider);
  template <class P>
  typename P::State refresh(const P& provider) {
    invalidate(provider);
    return read(provider);
  }
  // Whether the provider has an element now (built and not released).
  bool exists(const ProviderBase& provider) const;
  // The state of an async or stream provider as it stands, without building or rebuilding it:
  // nothing when the provider has no element or is a value kind. Valid until its next change.
  std::optional<AsyncStateView> asyncStateOf(const ProviderBase& provider) const;
  // Gives a saved state back to an existing provider (see ElementBase::restoreState); does
  // nothing when the provider has no element.
  void restoreState(const ProviderBase& provider, const SavedAsyncState& saved);

  // The provider's element, created and built when needed (used by Ref and the watcher).
  detail::ElementBase& element(const ProviderBase& provider);
  template <class P>
  detail::StateHolder<typename P::State>& holder(const P& provider) {
    return static_cast<detail::StateHolder<typename P::State>&>(element(provider));
  }

private:
  friend class detail::ElementBase;
  struct KeyHash {
    std::size_t operator()(const ProviderBase* p) const { return p->hash(); }
  };
  struct KeyEqual {
    bool operator()(const ProviderBase* a, const ProviderBase* b) const { return a->sameProvider(*b); }
  };

  // The provider that stands for `provider` here: itself, or the end of its chain of replacements.
  const ProviderBase& resolve(const ProviderBase& provider) const;
  // The override that replaces `provider` by another provider, or null.
  const ProviderOverride* replacementOf(const ProviderBase& provider) const;
  void* replacementNotifier(const ProviderOverride& replaced);
  // Rebuilds the dirty elements that are watched, nearest the source first.
  void flush();
  void enqueueDirty(detail::ElementBase& element);
  // Checks at the end of this event-loop turn whether the element is still unwatched.
  void scheduleReleaseCheck(detail::ElementBase& element);
  void releaseUnwatched();
  void release(detail::ElementBase& element);
  void tellUpdated(const ProviderBase& provider, const AsyncStateView* previous, const AsyncStateView* next);
  void tellFailed(const ProviderBase& provider, const std::exception_ptr& error, const QString& trace);
  template <class Hook>
  void tellObservers(Hook hook);

  std::vector<std::shared_ptr<ProviderObserver>> observers_;
  std::unordered_map<const ProviderBase*, ProviderOverride, KeyHash, KeyEqual> overrides_;
  std::unordered_map<const ProviderBase*, std::shared_ptr<detail::ElementBase>, KeyHash, KeyEqual> elements_;
  std::vector<std::weak_ptr<detail::ElementBase>> dirty_;
  std::vector<std::weak_ptr<detail::ElementBase>> releaseCandidates_;
  QObject turnContext_;  // receives the end-of-turn release check
  bool releaseScheduled_ = false;
  bool flushing_ = false;
  bool tearingDown_ = false;
};

namespace detail {

// Where a future waits for a completed value.
template <class T>
struct Waiter {
  std::optional<T> value;
  std::exception_ptr error;
  std::coroutine_handle<> handle;
  bool done = false;
  SubscriptionPtr subscription;

  void finish() {
    done = true;
    if (subscription) subscription->cancel();
    if (auto h = std::exchange(handle, {})) h.resume();
  }
};

template <class T>
struct WaiterAwaiter {
  std::shared_ptr<Waiter<T>> waiter;
  bool await_ready() const noexcept { return waiter->done; }
  void await_suspend(std::coroutine_handle<> h) { waiter->handle = h; }
  T await_resume() {
    if (waiter->error) std::rethrow_exception(waiter->error);
    return std::move(*waiter->value);
  }
};

template <class T>
QCoro::Task<T> awaitWaiter(std::shared_ptr<Waiter<T>> waiter) {
  WaiterAwaiter<T> awaiter{std::move(waiter)};
  T value = co_await awaiter;
  co_return value;
}

}  // namespace detail

template <class P>
QCoro::Task<typename P::Value> ProviderContainer::future(const P& provider) {
  using T = typename P::Value;
  using S = typename P::State;
  auto waiter = std::make_shared<detail::Waiter<T>>();
  auto& h = holder(provider);
  if constexpr (!IsAsyncValue<S>::value) {
    try {
      waiter->value.emplace(h.held());
    } catch (...) {
      waiter->error = std::current_exception();
    }
    waiter->done = true;
  } else {
    auto take = [waiter, &h] {
      const S& state = h.held();
      if (state.isLoading()) return false;
      if (state.hasError()) waiter->error = std::make_exception_ptr(ProviderError(h.provider().text(), state.error()));
      else waiter->value.emplace(*state.valueOrNull());
      return true;
    };
    if (take()) {
      waiter->done = true;
    } else {
      const QString text = provider.text();
      waiter->subscription = h.addListener(
          nullptr,
          [waiter, take] {
            if (!waiter->done && take()) waiter->finish();
          },
          [waiter, text] {
            if (waiter->done) return;
            waiter->error = std::make_exception_ptr(
                ProviderUsageError("the provider " + text.toStdString() + " was released while a future waited"));
            waiter->finish();
          });
    }
  }
  return detail::awaitWaiter(std::move(waiter));
}

}  // namespace vx::state
