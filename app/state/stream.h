#pragma once

#include <QObject>
#include <QPointer>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "state/async_value.h"
#include "state/element.h"
#include "state/ref.h"
#include "utils/replaying_value.h"
#include "utils/subscription.h"

namespace vx::state {

// Where a stream provider's events go: each becomes the provider's state (data or error) while
// the build that subscribed is alive; afterwards events are ignored.
template <class T>
class StreamSink {
public:
  explicit StreamSink(Ref ref) : ref_(std::move(ref)) {}
  void data(T value) const {
    if (ref_.alive()) holder().setState(AsyncValue<T>::data(std::move(value)));
  }
  void error(std::exception_ptr error) const {
    if (!ref_.alive()) return;
    auto& h = holder();
    h.setState(AsyncValue<T>::error(std::move(error)).withPrevious(h.held()));
  }
  bool alive() const { return ref_.alive(); }

private:
  detail::StateHolder<AsyncValue<T>>& holder() const {
    return static_cast<detail::StateHolder<AsyncValue<T>>&>(detail::RefAccess::element(ref_));
  }
  Ref ref_;
};

// What a stream provider's build returns: how to subscribe to a source of values. The container
// subscribes once per build and cancels the subscription when the build ends.
template <class T>
class Stream {
public:
  using Subscribe = std::function<SubscriptionPtr(StreamSink<T>)>;
  explicit Stream(Subscribe subscribe) : subscribe_(std::move(subscribe)) {}

  // The current value of a replaying stream at once (when it has one), then every later one.
  // The source must outlive the build, or go first (its listeners then simply hear no more).
  static Stream of(ReplayingValue<T>& source) {
    return Stream(
        [&source](StreamSink<T> sink) { return source.listen(nullptr, [sink](const T& v) { sink.data(v); }); });
  }
  // Every emission of a one-argument signal, its argument as the value.
  template <class Sender, class Arg>
  static Stream fromSignal(Sender* sender, void (Sender::*signal)(Arg)) {
    return Stream([sender, signal](StreamSink<T> sink) {
      return connection(QObject::connect(sender, signal, sender, [sink](Arg value) { sink.data(T(value)); }));
    });
  }
  // Every emission of a signal without arguments, as `value`.
  template <class Sender>
  static Stream fromSignal(Sender* sender, void (Sender::*signal)(), T value) {
    return Stream([sender, signal, value](StreamSink<T> sink) {
      return connection(QObject::connect(sender, signal, sender, [sink, value] { sink.data(value); }));
    });
  }

  SubscriptionPtr subscribe(StreamSink<T> sink) const { return subscribe_(std::move(sink)); }

private:
  static SubscriptionPtr connection(QMetaObject::Connection c) {
    return std::make_shared<Subscription>([c] { QObject::disconnect(c); });
  }
  Subscribe subscribe_;
};

}  // namespace vx::state
