#pragma once

#include <QMetaObject>
#include <QObject>
#include <functional>
#include <optional>
#include <utility>

#include "utils/subscription.h"

namespace vx {

// The signals behind ReplayingValue (a class template cannot declare signals of its own).
class ReplayingValueSignals : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;

signals:
  // `value` points at the value being told; it is valid only during the call.
  void changed(const void* value);
  void closed();
};

// A value that changes over time, as a stream: it keeps the last value, gives it at once to
// each new listener, then tells every later value. A listener is called until its subscription
// is cancelled or its context object is destroyed; when the stream itself goes first, its
// listeners simply hear no more, and cancelling their subscriptions afterwards is harmless.
// After `close` values are still kept (a new listener gets the last one) but no longer told.
// Everything runs on the thread that owns the stream; listeners are called synchronously.
template <typename T>
class ReplayingValue {
public:
  using Listener = std::function<void(const T&)>;

  // Without a value until the first `set`.
  ReplayingValue() = default;
  explicit ReplayingValue(T initial) : value_(std::move(initial)) {}
  ReplayingValue(const ReplayingValue&) = delete;
  ReplayingValue& operator=(const ReplayingValue&) = delete;

  bool hasValue() const { return value_.has_value(); }
  // The last value; only when hasValue().
  const T& value() const { return *value_; }
  bool isClosed() const { return closed_; }

  // Keeps `value` and, while the stream is open, tells it to every listener. Listeners receive
  // `value` itself, so a caller that passes a long-lived object lets them see it as it is when
  // each is called.
  void set(const T& value) {
    value_ = value;
    if (closed_) return;
    emit signals_.changed(&value);
  }

  // Stops telling values; listeners that asked to hear of it are told once.
  void close() {
    if (closed_) return;
    closed_ = true;
    emit signals_.closed();
  }

  // Calls `onValue` with the last value at once when there is one, then with every later value.
  // `context` (the stream itself when none) bounds the listener's life; `onClosed` runs when
  // the stream is closed later.
  SubscriptionPtr listen(QObject* context, Listener onValue, std::function<void()> onClosed = {}) {
    auto subscription = listenToChanges(context, onValue, std::move(onClosed));
    if (value_) onValue(*value_);
    return subscription;
  }

  // The same without the last value: only later values are told.
  SubscriptionPtr listenToChanges(QObject* context, Listener onValue, std::function<void()> onClosed = {}) {
    QObject* ctx = context ? context : &signals_;
    // Direct: the told value lives only while `set` runs.
    auto onChange = QObject::connect(
        &signals_, &ReplayingValueSignals::changed, ctx,
        [onValue = std::move(onValue)](const void* v) { onValue(*static_cast<const T*>(v)); }, Qt::DirectConnection);
    QMetaObject::Connection onClose;
    if (onClosed)
      onClose = QObject::connect(
          &signals_, &ReplayingValueSignals::closed, ctx, [onClosed = std::move(onClosed)] { onClosed(); },
          Qt::DirectConnection);
    return std::make_shared<Subscription>([onChange, onClose] {
      QObject::disconnect(onChange);
      QObject::disconnect(onClose);
    });
  }

private:
  ReplayingValueSignals signals_;
  std::optional<T> value_;
  bool closed_ = false;
};

}  // namespace vx
