#pragma once

// The container's bookkeeping for one provider: its state, the providers its build watched, who
// watches it, its onDispose callbacks and its build generation. Internal to the state layer;
// providers and widgets use Ref, ProviderContainer and ProviderWatcher.

#include <QMetaObject>
#include <QObject>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "state/async_state_view.h"
#include "state/async_value.h"
#include "state/provider_base.h"
#include "state/provider_error.h"
#include "utils/subscription.h"

namespace vx::state {

class NotifierBase;

namespace detail {
struct NotifierAccess;

// Shared by an element and every Ref, notifier and stream sink made for it. A Ref is alive while
// the element exists and its generation is the one the Ref was made in.
struct RefCore {
  ProviderContainer* container = nullptr;  // null once the element is released
  ElementBase* element = nullptr;  // null once the element is released
  std::uint64_t generation = 0;  // moves on when a build ends (rebuild, invalidate, release)
};

class ElementBase : public std::enable_shared_from_this<ElementBase> {
public:
  ElementBase(ProviderContainer& container, std::shared_ptr<const ProviderBase> provider);
  virtual ~ElementBase();
  ElementBase(const ElementBase&) = delete;
  ElementBase& operator=(const ElementBase&) = delete;

  const ProviderBase& provider() const { return *provider_; }
  ProviderContainer& container() const { return *container_; }
  const std::shared_ptr<RefCore>& core() const { return core_; }

  // Builds the element when it was never built or a watched provider changed since its build.
  // Throws ProviderUsageError when the element is building (a provider that reads itself).
  void ensureBuilt();
  // Ends the current build (its onDispose callbacks run) and rebuilds at once when watched,
  // otherwise at the next read.
  void invalidate();
  // A provider this element's build watched announced a change.
  void markDirty();
  bool isDirty() const { return dirty_; }
  // Watched by another provider's build, a listener, a widget watcher or a pending future.
  bool watched() const { return !dependents_.empty() || !listeners_.empty(); }
  // Between the start of a build and its result (for async kinds, while the task runs).
  bool buildRunning() const { return buildRunning_; }
  int depth() const { return depth_; }
  void rebuild();
  // Releases the element: ends its build, tells pending futures, forgets its notifier.
  void dispose();
  bool disposed() const { return disposed_; }

  // This element's build watches `dependency`.
  void addDependency(ElementBase& dependency);
  void addDisposeCallback(std::function<void()> callback);
  // `onChange` runs after every announced change; `onGone` (optional) when the element is released
  // while the listener is still registered. Ends when cancelled or when `context` is destroyed.
  SubscriptionPtr addListener(QObject* context, std::function<void()> onChange, std::function<void()> onGone = {});

  // The notifier (built first when needed); nullptr for kinds without one.
  virtual NotifierBase* notifierObject() = 0;
  // The state of an async or stream kind as observers see it; nothing for value kinds and
  // before the first state.
  virtual std::optional<AsyncStateView> asyncState() const { return std::nullopt; }
  // Gives a saved state back to the provider's notifier, announced as any change. Throws
  // ProviderUsageError for a provider without a notifier whose state can be set, or a state of
  // another type.
  virtual void restoreState(const SavedAsyncState& saved);

protected:
  // Runs the kind's build for the current generation (core()->generation).
  virtual void runBuild() = 0;
  // Forgets the notifier (at release).
  virtual void dropNotifier() = 0;
  // The build has produced its result (value kind, async completion, stream subscribed).
  void buildEnded() { buildRunning_ = false; }
  // Tells dependents, listeners and observers that the state changed; for async and stream kinds
  // the observers see the state before and after.
  void announce(const AsyncStateView* previous, const AsyncStateView* next);
  // Tells observers that the build (or a stream event) failed.
  void reportFailure(const std::exception_ptr& error, const QString& trace);

private:
  struct Listener {
    std::uint64_t id;
    std::function<void()> onChange;
    std::function<void()> onGone;
    QMetaObject::Connection contextConnection;
  };
  void endBuild();
  void removeListener(std::uint64_t id);
  void removeDependent(ElementBase* dependent);
  void dropDependencies();

  ProviderContainer* container_;
  std::shared_ptr<const ProviderBase> provider_;
  std::shared_ptr<RefCore> core_;
  std::vector<ElementBase*> dependencies_;
  std::vector<ElementBase*> dependents_;
  std::vector<std::shared_ptr<Listener>> listeners_;
  std::uint64_t nextListener_ = 0;
  std::vector<std::function<void()>> disposeCallbacks_;
  int depth_ = 0;
  bool built_ = false;
  bool dirty_ = false;
  bool building_ = false;
  bool buildRunning_ = false;
  bool buildActive_ = false;
  bool disposed_ = false;
};

// An element with a state of type S: the value for value kinds, AsyncValue<T> for the others.
template <class S>
class StateHolder : public ElementBase {
public:
  using ElementBase::ElementBase;

  // The state as it stands. Throws ProviderError after a failed value-kind build.
  const S& held() const {
    if (failure_) throw ProviderError(provider().text(), failure_);
    if (!state_) throw ProviderUsageError("the provider " + provider().text().toStdString() + " has no state yet");
    return *state_;
  }
  bool failed() const { return failure_ != nullptr; }

  std::optional<AsyncStateView> asyncState() const override {
    if constexpr (IsAsyncValue<S>::value) {
      if (state_ && !failure_) return AsyncStateView(*state_);
    }
    return std::nullopt;
  }

  // Replaces the state and announces it when the notification rule says so. The first state of
  // an element is not announced (nothing can watch it yet).
  void setState(S next) {
    bool failure = false;
    if constexpr (IsAsyncValue<S>::value) {
      AsyncValueAccess::attach(next, provider().text());
      failure = next.hasError() && !next.isLoading() && (!state_ || state_->error() != next.error());
    }
    const bool first = !state_ && !failure_;
    const bool notify = !first && (failure_ || shouldNotify(*state_, next));
    std::optional<S> previous = std::move(state_);
    state_ = std::move(next);
    failure_ = nullptr;
    if constexpr (IsAsyncValue<S>::value)
      if (failure) reportFailure(state_->error(), state_->trace());
    if (notify) announceWith(previous ? &*previous : nullptr);
  }

  // A value-kind build failed: reading the state throws ProviderError until the next state.
  void setFailure(std::exception_ptr error) {
    const bool first = !state_ && !failure_;
    failure_ = std::move(error);
    reportFailure(failure_, providerTrace(provider().text(), failure_));
    if (!first) announceWith(state_ ? &*state_ : nullptr);
  }

  // A listener called after each announced change: f(), f(next) or f(previous, next). Typed
  // listeners are skipped while a value-kind build is failed (no state to give); previous is next
  // when there was no earlier state.
  template <class F>
  SubscriptionPtr listenTyped(QObject* context, F callback) {
    if constexpr (std::is_invocable_v<F&>) {
      return addListener(context, std::function<void()>(std::move(callback)));
    } else {
      return addListener(context, [this, callback = std::move(callback)]() mutable {
        if (failure_ || !state_) return;
        const S& next = *state_;
        const S& previous = previous_ ? *previous_ : next;
        if constexpr (std::is_invocable_v<F&, const S&, const S&>) callback(previous, next);
        else callback(next);
      });
    }
  }

protected:
  virtual bool shouldNotify(const S& previous, const S& next) const = 0;

private:
  void announceWith(const S* previous) {
    const S* outer = previous_;
    previous_ = previous;
    if constexpr (IsAsyncValue<S>::value) {
      std::optional<AsyncStateView> before;
      if (previous) before.emplace(*previous);
      const AsyncStateView after(*state_);
      announce(before ? &*before : nullptr, &after);
    } else {
      announce(nullptr, nullptr);
    }
    previous_ = outer;
  }

  std::optional<S> state_;
  std::exception_ptr failure_;
  const S* previous_ = nullptr;  // the state before the change being announced
};

}  // namespace detail
}  // namespace vx::state
