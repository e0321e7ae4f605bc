#pragma once

#include <QString>
#include <optional>
#include <stdexcept>

#include <qcoro/qcorotask.h>

#include "state/state.h"

namespace vx::providers {

// The user name the login offers first: the one remembered on this machine (also the empty
// text), else the first of the clinic's users. Worked out again whenever the user list changes.
// None while the list loads or after it failed; an error when it is empty and no name is
// remembered.
class LastUser : public state::AsyncNotifier<std::optional<QString>> {
public:
  QCoro::Task<std::optional<QString>> build(state::Ref ref);

  // Remembers the name (none: the empty text), then builds again from it. A store that refuses
  // the write fails with PreferenceError.
  QCoro::Task<> set(std::optional<QString> name);
};

// A clinic without users and no remembered name: there is no name to offer.
class NoUserNameError : public std::runtime_error {
public:
  NoUserNameError() : std::runtime_error("The clinic has no users.") {}
};

inline const auto lastUserProvider = state::asyncProvider<LastUser>("lastUserProvider", state::Lifetime::released);

}  // namespace vx::providers
