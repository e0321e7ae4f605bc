#pragma once

#include <memory>
#include <utility>

#include "state/async_value.h"
#include "state/element.h"
#include "state/ref.h"
#include "state/same_state.h"

namespace vx::state {

// The base of every notifier class. A notifier is made (default-constructed) at the first build
// of its provider and kept across rebuilds until the provider is released; its members may thus
// hold what outlives one build (a generation counter, a cache). It owns the state; mutators
// replace it whole through the class's one protected setter, which applies the notification
// rule (updateShouldNotify).
class NotifierBase {
public:
  virtual ~NotifierBase() = default;

protected:
  NotifierBase() = default;
  NotifierBase(const NotifierBase&) = delete;
  NotifierBase& operator=(const NotifierBase&) = delete;
  // The context of the provider's current build: a mutator reads other providers through it, and
  // a copy taken before a co_await is the mutator's alive check (`if (!r.alive()) co_return;`).
  Ref ref() const { return Ref(core_); }

  template <class S>
  detail::StateHolder<S>& holder() const {
    if (!core_->element) throw ProviderUsageError("a notifier used after its provider was released");
    return static_cast<detail::StateHolder<S>&>(*core_->element);
  }

private:
  friend struct detail::NotifierAccess;
  std::shared_ptr<detail::RefCore> core_;
};

// A value-kind notifier: `T build(Ref ref)` (for a family `T build(Ref ref, const Arg&...)`)
// returns the state. A build that throws leaves the provider failed: reading its state throws
// ProviderError (around the error) until it is rebuilt or a mutator sets a state.
template <class T>
class Notifier : public NotifierBase {
public:
  using Value = T;

protected:
  const T& state() const { return holder<T>().held(); }
  void setState(T next) { holder<T>().setState(std::move(next)); }
  // Announce unless the next state is the same object as the previous one (see SameState).
  virtual bool updateShouldNotify(const T& previous, const T& next) const { return !sameState(previous, next); }

private:
  friend struct detail::NotifierAccess;
};

// What async and stream notifiers share: an AsyncValue state, announced unless both the previous
// and the next state are loading (so data to equal data is announced).
template <class T>
class AsyncStateNotifier : public NotifierBase {
public:
  using Value = T;

protected:
  const AsyncValue<T>& state() const { return holder<AsyncValue<T>>().held(); }
  void setState(AsyncValue<T> next) { holder<AsyncValue<T>>().setState(std::move(next)); }
  virtual bool updateShouldNotify(const AsyncValue<T>& previous, const AsyncValue<T>& next) const {
    return !(previous.isLoading() && next.isLoading());
  }

private:
  friend struct detail::NotifierAccess;
};

// An async notifier: `QCoro::Task<T> build(Ref ref)` (family: extra arguments). While it runs the
// state is loading, keeping the previous value; then data or error. The result of a build that
// was overtaken (rebuilt, invalidated, released) is dropped.
template <class T>
class AsyncNotifier : public AsyncStateNotifier<T> {
protected:
  void setData(T value) { this->setState(AsyncValue<T>::data(std::move(value))); }
  // Loading, keeping the current value (what a reload shows).
  void setLoading() { this->setState(this->state().toLoading()); }
};

// A stream notifier: `Stream<T> build(Ref ref)`. The state is loading until the stream's first
// event, then follows its events; the subscription ends when the build does.
template <class T>
class StreamNotifier : public AsyncStateNotifier<T> {};

namespace detail {
struct NotifierAccess {
  static void attach(NotifierBase& notifier, std::shared_ptr<RefCore> core) { notifier.core_ = std::move(core); }
  // Through the base class, where the hook is accessible whatever the notifier's own declaration.
  template <class T>
  static bool shouldNotify(const Notifier<T>& notifier, const T& previous, const T& next) {
    return notifier.updateShouldNotify(previous, next);
  }
  template <class T>
  static bool shouldNotify(const AsyncStateNotifier<T>& notifier, const AsyncValue<T>& previous,
                           const AsyncValue<T>& next) {
    return notifier.updateShouldNotify(previous, next);
  }
};
}  // namespace detail

}  // namespace vx::state
