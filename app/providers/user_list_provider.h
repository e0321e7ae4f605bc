#pragma once

#include <QStringList>

#include <qcoro/qcorotask.h>

#include "state/state.h"

namespace vx::providers {

// The user names of the clinic, in the service's order, for the login's name list.
class UserList : public state::AsyncNotifier<QStringList> {
public:
  QCoro::Task<QStringList> build(state::Ref ref);
};

inline const auto userListProvider = state::asyncProvider<UserList>("userListProvider", state::Lifetime::released);

}  // namespace vx::providers
