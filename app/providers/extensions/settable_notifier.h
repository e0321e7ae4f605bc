#pragma once

#include <utility>

#include "state/state.h"

namespace vx::providers {

// A value notifier whose users replace the state directly (a flag, a page number, a text typed
// into a field). The notifier still declares its own build, which gives the initial state.
template <class T>
class SettableNotifier : public state::Notifier<T> {
public:
  void set(T value) { this->setState(std::move(value)); }
};

}  // namespace vx::providers
