#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include <qcoro/qcorotask.h>

#include "state/provider_container.h"

namespace vx::state {

namespace detail {
struct RefAccess;
}

// The context of one build of a provider: what the build watches and reads, and its alive check.
// A Ref is a small value; pass it to coroutines by value. It stays "alive" until the build it was
// made for ends: the provider rebuilt, invalidated or released. After every co_await, check
// `ref.alive()` before writing state or touching the notifier (`this`): when it is false, the
// notifier may be gone and the result must be dropped.
//
//   QCoro::Task<Patients> PatientList::build(Ref ref) {
//     const QString query = ref.watch(patientQueryProvider);       // rebuilds on every change
//     auto client = ref.read(patientClientProvider);                // once, no rebuild
//     auto reply = co_await client->search(query);
//     co_return reply;   // dropped by the container when the build is outdated
//   }
class Ref {
public:
  Ref() = default;
  explicit Ref(std::shared_ptr<detail::RefCore> core) : core_(std::move(core)), generation_(core_->generation) {}

  // Neither rebuilt, invalidated nor released since this Ref was made.
  bool alive() const { return core_ && core_->element && core_->generation == generation_; }

  // The provider's state, and this provider rebuilds whenever that one announces a change. Only
  // inside the build (also after its co_awaits while it is alive). Throws ProviderError when a
  // value-kind provider failed; an async one's AsyncValue::value() throws it.
  template <class P>
  typename P::State watch(const P& provider) const {
    detail::ElementBase& self = building("watch");
    auto& dependency = container().holder(provider);
    self.addDependency(dependency);
    return dependency.held();
  }
  // The provider's state once, without watching it.
  template <class P>
  typename P::State read(const P& provider) const {
    return container().read(provider);
  }
  // The provider's notifier, to call its mutators.
  template <class P>
  typename P::NotifierType& notifier(const P& provider) const {
    return container().notifier(provider);
  }
  // The provider's next completed value (see ProviderContainer::future); does not watch it.
  template <class P>
  QCoro::Task<typename P::Value> future(const P& provider) const {
    return container().future(provider);
  }
  // Listens to the provider (f(), f(next) or f(previous, next)) until this build ends or
  // `context` (when given) is destroyed, as connect does.
  template <class P, class F>
  SubscriptionPtr listen(const P& provider, QObject* context, F callback) const {
    detail::ElementBase& self = current("listen");
    auto subscription = container().listen(provider, context, std::move(callback));
    self.addDisposeCallback([subscription] { subscription->cancel(); });
    return subscription;
  }
  // Runs `callback` when this build ends: before a rebuild, on invalidation or at release.
  void onDispose(std::function<void()> callback) const { current("onDispose").addDisposeCallback(std::move(callback)); }
  // Discards another provider's state (see ProviderContainer::invalidate).
  void invalidate(const ProviderBase& provider) const { container().invalidate(provider); }
  // Discards this provider's state: it builds again at once when watched.
  void invalidateSelf() const {
    if (alive()) core_->element->invalidate();
  }

  ProviderContainer& container() const {
    if (!core_ || !core_->container) throw ProviderUsageError("a Ref used after its provider was released");
    return *core_->container;
  }
  // The provider this Ref builds.
  const ProviderBase& provider() const { return current("provider").provider(); }

private:
  friend struct detail::RefAccess;
  detail::ElementBase& current(const char* what) const {
    if (!alive())
      throw ProviderUsageError(std::string(what) +
                               " on a Ref whose build has ended (check ref.alive() after co_await)");
    return *core_->element;
  }
  detail::ElementBase& building(const char* what) const {
    detail::ElementBase& self = current(what);
    if (!self.buildRunning())
      throw ProviderUsageError(std::string(what) + " outside a build of " + self.provider().text().toStdString() +
                               ": a mutator reads with read()");
    return self;
  }

  std::shared_ptr<detail::RefCore> core_;
  std::uint64_t generation_ = 0;
};

namespace detail {
struct RefAccess {
  // The element of a live Ref.
  static ElementBase& element(const Ref& ref) { return *ref.core_->element; }
};
}  // namespace detail

}  // namespace vx::state
