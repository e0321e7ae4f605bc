#pragma once

#include <exception>
#include <memory>
#include <typeindex>
#include <typeinfo>

#include "state/async_value.h"

namespace vx::state {

// A copy of an async or stream provider's state, kept by an observer to give it back to the
// provider later (ProviderContainer::restoreState), whatever the provider's value type.
class SavedAsyncState {
public:
  template <class T>
  explicit SavedAsyncState(AsyncValue<T> state)
      : state_(std::make_shared<const AsyncValue<T>>(std::move(state))), type_(typeid(AsyncValue<T>)) {}

  // The saved state when it is an AsyncValue<T>, else nullptr.
  template <class T>
  const AsyncValue<T>* as() const {
    return type_ == std::type_index(typeid(AsyncValue<T>)) ? static_cast<const AsyncValue<T>*>(state_.get()) : nullptr;
  }

private:
  std::shared_ptr<const void> state_;
  std::type_index type_;
};

// How an observer sees the state of an async or stream provider without its value type: loading,
// value and error as AsyncValue has them, and a copy to keep. Valid while the state it was made
// from is unchanged (during an observer's hook call, for the two states of the change).
class AsyncStateView {
public:
  template <class T>
  explicit AsyncStateView(const AsyncValue<T>& state)
      : state_(&state),
        save_([](const void* s) { return SavedAsyncState(*static_cast<const AsyncValue<T>*>(s)); }),
        loading_(state.isLoading()),
        hasValue_(state.hasValue()),
        error_(state.error()) {}

  bool isLoading() const { return loading_; }
  // A value, also one kept beside an error or while loading.
  bool hasValue() const { return hasValue_; }
  bool hasError() const { return error_ != nullptr; }
  // The error as the build raised it (perhaps inside ProviderErrors of the providers it read).
  const std::exception_ptr& error() const { return error_; }
  SavedAsyncState save() const { return save_(state_); }

private:
  const void* state_;
  SavedAsyncState (*save_)(const void*);
  bool loading_;
  bool hasValue_;
  std::exception_ptr error_;
};

}  // namespace vx::state
