/*
 * Turns a notifier class or a stream function into a provider and supplies the element that runs
 * its builds. The declaration helpers make a definition, which a provider carries together with
 * its arguments or its function; createElement then gives the container an element holding its own
 * copy of that provider. The element's runBuild sets the loading state where the kind has one,
 * calls the user's build with a fresh Ref, and passes the outcome to setState or setFailure.
 * Results that arrive later are checked against that Ref, because the element may have been
 * rebuilt or released by then.
 */
#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

#include <qcoro/qcorotask.h>

#include "state/async_value.h"
#include "state/element.h"
#include "state/notifier.h"
#include "state/provider_base.h"
#include "state/provider_container.h"
#include "state/provider_key.h"
#include "state/ref.h"
#include "state/stream.h"
#include "utils/spawn.h"

namespace vx::state {

namespace detail {

// Derives the kind from the notifier's base class at compile time, so a class whose Value is int
// and whose base is Notifier<int> gives ProviderKind::value.
template <class N>
constexpr ProviderKind notifierKind() {
  using T = typename N::Value;
  if constexpr (std::is_base_of_v<Notifier<T>, N>) return ProviderKind::value;
  else if constexpr (std::is_base_of_v<AsyncNotifier<T>, N>) return ProviderKind::async;
  else {
    static_assert(std::is_base_of_v<StreamNotifier<T>, N>,
                  "a notifier derives from Notifier<T>, AsyncNotifier<T> or StreamNotifier<T>");
    return ProviderKind::stream;
  }
}

template <class P>
class NotifierElement;
template <class T>
class StreamFunctionElement;

// Calls the notifier's build with the Ref and the member's arguments.
template <class N, class Args>
auto callBuild(N& notifier, const Args& arguments, Ref& ref) {
  // The build receives references into the tuple, so the tuple must outlive a build that suspends;
  // drive sees to that by holding the provider.
  return std::apply([&](const auto&... a) { return notifier.build(ref, a...); }, arguments);
}

}  // namespace detail

// The provider of a notifier class N, or one member of a family of them (Args not empty).
template <class N, class... Args>
class NotifierProvider final : public ProviderBase {
public:
  using NotifierType = N;
  using Value = typename N::Value;
  static constexpr ProviderKind providerKind = detail::notifierKind<N>();
  // What read and watch give: the value for value kinds, AsyncValue<Value> for the others.
  using State = std::conditional_t<providerKind == ProviderKind::value, Value, AsyncValue<Value>>;
  using Arguments = std::tuple<Args...>;

  const Arguments& arguments() const { return arguments_; }
  QString text() const override {
    if constexpr (sizeof...(Args) == 0) return name();
    else return name() + QLatin1Char('(') + keyText(arguments_) + QLatin1Char(')');
  }
  bool isFamilyMember() const override { return sizeof...(Args) > 0; }
  bool sameProvider(const ProviderBase& other) const override {
    // Must come first: the cast below is valid only for a provider of the same definition.
    if (!ProviderBase::sameProvider(other)) return false;
    // One definition belongs to one declaration, hence to this class.
    return arguments_ == static_cast<const NotifierProvider&>(other).arguments_;
  }
  // May use only what sameProvider compares, or two equal providers could get different hashes.
  std::size_t hash() const override {
    if constexpr (sizeof...(Args) == 0) return ProviderBase::hash();
    else return hashCombine(ProviderBase::hash(), keyHash(arguments_));
  }
  std::shared_ptr<const ProviderBase> clone() const override { return std::make_shared<NotifierProvider>(*this); }
  // The element gets its own copy, so a temporary member such as family(5) may be destroyed right
  // after use.
  std::shared_ptr<detail::ElementBase> createElement(ProviderContainer& container) const override {
    return std::make_shared<detail::NotifierElement<NotifierProvider>>(container,
                                                                       std::make_shared<NotifierProvider>(*this));
  }

  NotifierProvider(std::shared_ptr<const detail::ProviderDefinition> definition, Arguments arguments)
      : ProviderBase(std::move(definition)), arguments_(std::move(arguments)) {}

private:
  Arguments arguments_;
};

// A family: calling it with arguments gives the provider of those arguments. Members with equal
// arguments are the same provider (one notifier, one state).
template <class N, class... Args>
class NotifierFamily {
public:
  static_assert(sizeof...(Args) > 0, "a family takes at least one argument");
  using Member = NotifierProvider<N, Args...>;

  explicit NotifierFamily(std::shared_ptr<const detail::ProviderDefinition> definition)
      : definition_(std::move(definition)) {}
  // Each call makes a new object around the shared definition, so two calls with 5 compare equal
  // through sameProvider though they are separate objects.
  Member operator()(Args... arguments) const {
    return Member(definition_, std::tuple<Args...>(std::move(arguments)...));
  }
  // The text form of a family is its name.
  const QString& name() const { return definition_->name; }
  Lifetime lifetime() const { return definition_->lifetime; }

private:
  std::shared_ptr<const detail::ProviderDefinition> definition_;
};

// A stream-function provider: a function of the Ref returns the stream; there is no notifier.
template <class T>
class StreamFunctionProvider final : public ProviderBase {
public:
  using NotifierType = void;
  using Value = T;
  using State = AsyncValue<T>;
  using Function = std::function<Stream<T>(Ref)>;

  StreamFunctionProvider(std::shared_ptr<const detail::ProviderDefinition> definition,
                         std::shared_ptr<const Function> function)
      : ProviderBase(std::move(definition)), function_(std::move(function)) {}
  const Function& function() const { return *function_; }
  std::shared_ptr<const ProviderBase> clone() const override { return std::make_shared<StreamFunctionProvider>(*this); }
  std::shared_ptr<detail::ElementBase> createElement(ProviderContainer& container) const override {
    return std::make_shared<detail::StreamFunctionElement<T>>(container,
                                                              std::make_shared<StreamFunctionProvider>(*this));
  }

private:
  std::shared_ptr<const Function> function_;
};

namespace detail {

template <class N, ProviderKind kind>
std::shared_ptr<const ProviderDefinition> definitionFor(QString name, Lifetime lifetime) {
  // Stops a mismatch at compile time, such as asyncProvider used with a class derived from
  // Notifier.
  static_assert(notifierKind<N>() == kind, "the declaration helper does not match the notifier's base class");
  return std::make_shared<const ProviderDefinition>(ProviderDefinition{std::move(name), kind, lifetime});
}

// Subscribes to a build's stream and ends the subscription with the build.
template <class T>
void subscribeForBuild(StateHolder<AsyncValue<T>>& holder, const Stream<T>& stream, Ref& ref) {
  // The sink carries this build's Ref, and the dispose callback keeps the subscription until the
  // build ends.
  auto subscription = stream.subscribe(StreamSink<T>(ref));
  if (subscription) ref.onDispose([subscription] { subscription->cancel(); });
  (void)holder;
}

// The state an async or stream build starts with: loading, keeping the previous value.
template <class T>
void startLoading(StateHolder<AsyncValue<T>>& holder, bool first) {
  // held() throws while there is no state, so the first build starts from a plain loading state.
  // Later builds turn data 5 into loading that still carries 5.
  holder.setState(first ? AsyncValue<T>::loading() : holder.held().toLoading());
}

// Gives a saved async state back to an element of the same value type.
template <class T>
void restoreSaved(StateHolder<AsyncValue<T>>& holder, const SavedAsyncState& saved) {
  // A null pointer means the saved state is for another value type, which is refused before the
  // current state is touched.
  const AsyncValue<T>* state = saved.template as<T>();
  if (!state)
    throw ProviderUsageError("a saved state of another type given to the provider " +
                             holder.provider().text().toStdString());
  // Goes through the usual notification rule and does not end a running build, whose result can
  // still replace the restored state.
  holder.setState(*state);
}

template <class P>
class NotifierElement final : public StateHolder<typename P::State> {
  using N = typename P::NotifierType;
  using T = typename P::Value;
  using S = typename P::State;

public:
  NotifierElement(ProviderContainer& container, std::shared_ptr<const P> provider)
      : StateHolder<S>(container, provider), typed_(std::move(provider)) {}

  NotifierBase* notifierObject() override {
    // May run the first build, and throws when called while runBuild is still on the stack.
    this->ensureBuilt();
    return notifier_.get();
  }

  void restoreState(const SavedAsyncState& saved) override {
    if constexpr (P::providerKind == ProviderKind::value) ElementBase::restoreState(saved);
    else restoreSaved(*this, saved);
  }

protected:
  void runBuild() override {
    const bool first = !notifier_;
    if (first) {
      notifier_ = std::make_shared<N>();
      // Attached before the build, which may use ref() and state(); the notifier's constructor
      // cannot, as its core is still null.
      NotifierAccess::attach(*notifier_, this->core());
    }
    Ref ref(this->core());
    if constexpr (P::providerKind == ProviderKind::value) {
      // Kept outside the try block so that an exception thrown while announcing the value is not
      // recorded as a failed build.
      std::optional<T> value;
      try {
        value.emplace(callBuild(*notifier_, typed_->arguments(), ref));
      } catch (...) {
        this->buildEnded();
        this->setFailure(std::current_exception());
        return;
      }
      this->buildEnded();
      this->setState(std::move(*value));
    } else if constexpr (P::providerKind == ProviderKind::async) {
      startLoading(*this, first);
      // drive gets its own references and not this, so the element can be released while the task
      // is suspended.
      vx::spawn(drive(notifier_, typed_, ref));
    } else {
      startLoading(*this, first);
      try {
        Stream<T> stream = callBuild(*notifier_, typed_->arguments(), ref);
        subscribeForBuild(*this, stream, ref);
      } catch (...) {
        // The held state is the loading one set above, so the error keeps the value from before
        // the rebuild. Nothing is set if the build ended during the call, for instance through
        // dispose.
        if (ref.alive()) this->setState(AsyncValue<T>::error(std::current_exception()).withPrevious(this->held()));
      }
      // For a stream the build counts as finished once subscribed, even though the state may stay
      // loading until the first event.
      if (ref.alive()) this->buildEnded();
    }
  }

  bool shouldNotify(const S& previous, const S& next) const override {
    return NotifierAccess::shouldNotify(*notifier_, previous, next);
  }
  void dropNotifier() override { notifier_.reset(); }

private:
  // Runs one async build. The notifier and the descriptor (whose arguments the build may hold by
  // reference) stay alive until it ends; its result reaches the state only if the build is still
  // the current one.
  static QCoro::Task<> drive(std::shared_ptr<N> notifier, std::shared_ptr<const P> provider, Ref ref) {
    // Both outcomes wait here until the alive check, which keeps setState out of the try block as
    // well.
    std::optional<T> value;
    std::exception_ptr error;
    try {
      QCoro::Task<T> build = callBuild(*notifier, provider->arguments(), ref);
      value.emplace(co_await std::move(build));
    } catch (...) {
      error = std::current_exception();
    }
    // If this build began in generation 1 and a rebuild moved the element to 3, its Ref is dead
    // and the result is dropped. The check must come before the element is fetched, since that may
    // be gone.
    if (!ref.alive()) co_return;
    auto& self = static_cast<NotifierElement&>(RefAccess::element(ref));
    self.buildEnded();
    if (error) self.setState(AsyncValue<T>::error(error).withPrevious(self.held()));
    else self.setState(AsyncValue<T>::data(std::move(*value)));
  }

  std::shared_ptr<const P> typed_;
  std::shared_ptr<N> notifier_;
};

template <class T>
class StreamFunctionElement final : public StateHolder<AsyncValue<T>> {
public:
  StreamFunctionElement(ProviderContainer& container, std::shared_ptr<const StreamFunctionProvider<T>> provider)
      : StateHolder<AsyncValue<T>>(container, provider), typed_(std::move(provider)) {}
  NotifierBase* notifierObject() override { return nullptr; }

protected:
  void runBuild() override {
    // There is no notifier whose absence marks the first build, so first_ does; it is cleared only
    // after a state exists for held().
    startLoading(*this, first_);
    first_ = false;
    Ref ref(this->core());
    try {
      Stream<T> stream = typed_->function()(ref);
      subscribeForBuild(*this, stream, ref);
    } catch (...) {
      if (ref.alive()) this->setState(AsyncValue<T>::error(std::current_exception()).withPrevious(this->held()));
    }
    if (ref.alive()) this->buildEnded();
  }
  // The same rule as AsyncStateNotifier has by default, fixed here since there is no notifier to
  // override it: loading to loading is silent, data to data is announced.
  bool shouldNotify(const AsyncValue<T>& previous, const AsyncValue<T>& next) const override {
    return !(previous.isLoading() && next.isLoading());
  }
  void dropNotifier() override {}

private:
  std::shared_ptr<const StreamFunctionProvider<T>> typed_;
  bool first_ = true;
};

}  // namespace detail

// Declaring providers, one line beside the notifier class (see state/state.h):
template <class N>
NotifierProvider<N> valueProvider(QString name, Lifetime lifetime) {
  // The empty braces are the empty argument tuple of a provider that is not a family member.
  return {detail::definitionFor<N, ProviderKind::value>(std::move(name), lifetime), {}};
}
template <class N>
NotifierProvider<N> asyncProvider(QString name, Lifetime lifetime) {
  return {detail::definitionFor<N, ProviderKind::async>(std::move(name), lifetime), {}};
}
template <class N>
NotifierProvider<N> streamProvider(QString name, Lifetime lifetime) {
  return {detail::definitionFor<N, ProviderKind::stream>(std::move(name), lifetime), {}};
}
template <class N, class... Args>
NotifierFamily<N, Args...> valueFamily(QString name, Lifetime lifetime) {
  return NotifierFamily<N, Args...>(detail::definitionFor<N, ProviderKind::value>(std::move(name), lifetime));
}
template <class N, class... Args>
NotifierFamily<N, Args...> asyncFamily(QString name, Lifetime lifetime) {
  return NotifierFamily<N, Args...>(detail::definitionFor<N, ProviderKind::async>(std::move(name), lifetime));
}
template <class N, class... Args>
NotifierFamily<N, Args...> streamFamily(QString name, Lifetime lifetime) {
  return NotifierFamily<N, Args...>(detail::definitionFor<N, ProviderKind::stream>(std::move(name), lifetime));
}
// `function` is called with the Ref of each build and returns that build's stream.
template <class T>
StreamFunctionProvider<T> streamFunctionProvider(QString name, Lifetime lifetime,
                                                 std::function<Stream<T>(Ref)> function) {
  // The definition and the function are each made once here, and copies of the provider share
  // them.
  return {std::make_shared<const detail::ProviderDefinition>(
              detail::ProviderDefinition{std::move(name), ProviderKind::streamFunction, lifetime}),
          std::make_shared<const std::function<Stream<T>(Ref)>>(std::move(function))};
}

}  // namespace vx::state
