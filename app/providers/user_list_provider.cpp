/*
 * Awaits an Authentication request for the user names, held in the coroutine's own frame, and lets
 * its exceptions pass to the awaiting code.
 */
#include "providers/user_list_provider.h"

#include <utility>

#include "data_layer/models/authentication.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::providers {

QCoro::Task<QStringList> UserList::build(state::Ref) {
  Authentication authentication;
  auto request = authentication.userList();
  co_return co_await std::move(request);
}

}  // namespace vx::providers
