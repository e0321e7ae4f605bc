#pragma once

// Overrides: a container made with a provider replaced by a value or by another provider (see
// ProviderContainer). What a test swaps for a fake, and what the application's start puts in for
// a dependency the lower layers only declare.
//
//   FakeQueries queries;
//   ProviderContainer container({overrideWith(logViewerQueriesProvider, &queries)});
//   ProviderContainer other({overrideWith(mugshotProvider("42"), otherMugshotProvider)});

#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>

#include "state/element.h"
#include "state/notifier.h"
#include "state/provider.h"
#include "state/provider_base.h"
#include "state/provider_container.h"

namespace vx::state {

namespace detail {

// The element of a provider overridden by a value: each build gives that value (as data for
// async and stream kinds). A provider with a notifier class gets its notifier as usual, so that
// its mutators work; its build is not run.
template <class P>
class OverrideValueElement final : public StateHolder<typename P::State> {
  using N = typename P::NotifierType;
  using T = typename P::Value;
  using S = typename P::State;
  static constexpr bool hasNotifier = !std::is_void_v<N>;
  using NotifierPointer = std::shared_ptr<std::conditional_t<hasNotifier, N, NotifierBase>>;

public:
  OverrideValueElement(ProviderContainer& container, std::shared_ptr<const P> provider, std::shared_ptr<const T> value)
      : StateHolder<S>(container, std::move(provider)), value_(std::move(value)) {}

  NotifierBase* notifierObject() override {
    this->ensureBuilt();
    return notifier_.get();
  }

  void restoreState(const SavedAsyncState& saved) override {
    if constexpr (std::is_same_v<S, T> || !hasNotifier) ElementBase::restoreState(saved);
    else restoreSaved(*this, saved);
  }

protected:
  void runBuild() override {
    if constexpr (hasNotifier) {
      if (!notifier_) {
        notifier_ = std::make_shared<N>();
        NotifierAccess::attach(*notifier_, this->core());
      }
    }
    this->buildEnded();
    if constexpr (std::is_same_v<S, T>) this->setState(*value_);
    else this->setState(S::data(*value_));
  }

  bool shouldNotify(const S& previous, const S& next) const override {
    if constexpr (hasNotifier) return NotifierAccess::shouldNotify(*notifier_, previous, next);
    else return !(previous.isLoading() && next.isLoading());
  }
  void dropNotifier() override { notifier_.reset(); }

private:
  std::shared_ptr<const T> value_;
  NotifierPointer notifier_;
};

template <class P>
std::shared_ptr<const P> typedClone(const P& provider) {
  return std::static_pointer_cast<const P>(provider.clone());
}

}  // namespace detail

// `provider` (a provider, or a family's member) built to `value` in the container given this.
template <class P, class V>
requires std::derived_from<P, ProviderBase> &&
    (!std::derived_from<std::remove_cvref_t<V>, ProviderBase>)&&std::constructible_from<typename P::Value,
                                                                                        V&&> ProviderOverride
    overrideWith(const P& provider, V&& value) {
  auto overridden = detail::typedClone(provider);
  auto held = std::make_shared<const typename P::Value>(std::forward<V>(value));
  return ProviderOverride(overridden, [overridden, held](ProviderContainer& container) {
    return std::make_shared<detail::OverrideValueElement<P>>(container, overridden, held);
  });
}

// `provider` standing for `replacement` (of the same state) in the container given this. Its
// notifier is the replacement's when that is of the provider's notifier class or derives from it.
template <class P, class Q>
requires std::derived_from<P, ProviderBase> && std::derived_from<Q, ProviderBase> ProviderOverride
overrideWith(const P& provider, const Q& replacement) {
  static_assert(std::is_same_v<typename P::State, typename Q::State>,
                "a provider is replaced only by a provider of the same state");
  using PN = typename P::NotifierType;
  using QN = typename Q::NotifierType;
  ProviderOverride::NotifierLookup notifier;
  if constexpr (!std::is_void_v<PN> && !std::is_void_v<QN> && std::is_base_of_v<PN, QN>) {
    notifier = [stand = detail::typedClone(replacement)](ProviderContainer& container) -> void* {
      return static_cast<PN*>(&container.notifier(*stand));
    };
  }
  return ProviderOverride(detail::typedClone(provider), detail::typedClone(replacement), std::move(notifier));
}

}  // namespace vx::state
