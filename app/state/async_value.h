#pragma once

#include <QString>
#include <exception>
#include <optional>
#include <utility>

#include "state/provider_error.h"

namespace vx::state {

namespace detail {
struct AsyncValueAccess;
}

// The state of an async or stream provider: loading, data or error.
//   - loading: a build is running; a rebuild keeps the value (and error) the provider had before,
//     so readers that only want the value keep seeing the old one until the new one arrives;
//   - data: the value;
//   - error: the error the build ended with and its trace; a failed rebuild keeps the previous
//     value for valueOrNull() (value() throws).
// The container names the provider in an error state it is given (provider(), trace()).
template <class T>
class AsyncValue {
public:
  using Value = T;

  static AsyncValue data(T value) {
    AsyncValue v;
    v.value_.emplace(std::move(value));
    return v;
  }
  static AsyncValue loading() {
    AsyncValue v;
    v.loading_ = true;
    return v;
  }
  static AsyncValue error(std::exception_ptr error, QString trace = {}) {
    AsyncValue v;
    v.error_ = std::move(error);
    v.trace_ = std::move(trace);
    return v;
  }

  // This state as loading, keeping its value and error: what a rebuild shows.
  AsyncValue toLoading() const {
    AsyncValue v = *this;
    v.loading_ = true;
    return v;
  }
  // An error or loading state that also carries the value of `previous` (when it has one and
  // this has none).
  AsyncValue withPrevious(const AsyncValue& previous) const {
    AsyncValue v = *this;
    if (!v.value_ && previous.value_ && (v.loading_ || v.error_)) v.value_ = previous.value_;
    return v;
  }

  bool isLoading() const { return loading_; }
  bool hasValue() const { return value_.has_value(); }
  bool hasError() const { return error_ != nullptr; }
  // Data: neither loading nor failed.
  bool isData() const { return !loading_ && !error_; }

  // The value: the data, or the previous value while loading. Throws ProviderError (around the
  // build's error) when the provider failed, and ProviderUsageError while loading without a value.
  const T& value() const {
    if (error_ && (!loading_ || !value_)) throw ProviderError(provider_, error_);
    if (!value_) throw ProviderUsageError("the provider " + provider_.toStdString() + " has no value yet");
    return *value_;
  }
  // The value when there is one (also the one kept beside an error), else nullptr.
  const T* valueOrNull() const { return value_ ? &*value_ : nullptr; }

  const std::exception_ptr& error() const { return error_; }
  const QString& trace() const { return trace_; }
  // The text form of the provider that holds this state (set by the container; empty before).
  const QString& provider() const { return provider_; }

private:
  friend struct detail::AsyncValueAccess;
  bool loading_ = false;
  std::optional<T> value_;
  std::exception_ptr error_;
  QString trace_;
  QString provider_;
};

template <class T>
struct IsAsyncValue : std::false_type {};
template <class T>
struct IsAsyncValue<AsyncValue<T>> : std::true_type {};

namespace detail {
struct AsyncValueAccess {
  // Names the provider holding `v`; an error state without a trace gets the provider trace.
  template <class T>
  static void attach(AsyncValue<T>& v, const QString& provider) {
    v.provider_ = provider;
    if (v.error_ && v.trace_.isEmpty()) v.trace_ = providerTrace(provider, v.error_);
  }
};
}  // namespace detail

}  // namespace vx::state
