/*
 * Sends the user dialogs' changes to the cloud service and then refreshes the providers that
 * depend on them. Every provider write follows the awaited request, so an exception leaves the
 * local state as it was. Rename and delete first fetch the login by name and carry on with the
 * fetched record. Creating and deleting also reload the tenant record; renaming does not.
 */
#include "providers/user_actions.h"

#include <utility>

#include "data_layer/cloud/cloud_access.h"
#include "data_layer/models/authentication.h"
#include "data_layer/models/user.h"
#include "providers/last_user_provider.h"
#include "providers/office_visit_needs_refresh_provider.h"
#include "providers/tenant_info_provider.h"
#include "providers/user_list_provider.h"

namespace vx::providers {

QCoro::Task<> createUser(state::ProviderContainer& container, QString username, QString password,
                         QString confirmation) {
  User user;
  user.username = std::move(username);
  user.password = std::move(password);
  user.passwordConfirmation = std::move(confirmation);
  user.encryptPassword = true;
  auto creating = user.create();
  co_await creating;
  container.invalidate(userListProvider);
  container.invalidate(tenantInfoProvider);
}

QCoro::Task<> changeUserPassword(QString username, QString password, QString confirmation, QString currentPassword) {
  Authentication auth;
  auto changing = auth.confirmedChangePassword(std::move(username), std::move(password), std::move(confirmation),
                                               std::move(currentPassword));
  co_await changing;
}

QCoro::Task<UserChange> renameUser(state::ProviderContainer& container, QString username, QString currentUsername,
                                   QString newName) {
  User probe;
  auto fetching = probe.fetchByName(username);
  User user = co_await fetching;
  // An id is the sign that the look-up found a login; without one, the function ends before any
  // change is sent.
  if (!user.id) co_return UserChange::notFound;
  user.username = newName;
  // The stored password stays as it is.
  user.encryptPassword = std::nullopt;
  user.password = std::nullopt;
  user.passwordConfirmation = std::nullopt;
  auto updating = user.update();
  co_await updating;
  // Logged in as "desk1", renaming "desk1" to "front" remembers "front", while renaming "desk2"
  // leaves the remembered name alone. This waits for the update, so a refused name is not
  // remembered.
  if (currentUsername == username) {
    auto remember = container.notifier(lastUserProvider).set(newName);
    co_await remember;
  }
  container.notifier(officeVisitNeedsRefreshProvider).set(true);
  container.invalidate(userListProvider);
  co_return UserChange::done;
}

QCoro::Task<UserChange> deleteUser(state::ProviderContainer& container, QString username, QString currentUsername) {
  User probe;
  auto fetching = probe.fetchByName(username);
  User user = co_await fetching;
  if (!user.id) co_return UserChange::notFound;
  // The name compared is the one in the fetched record, not the argument, and the check must stay
  // ahead of destroy().
  if (user.username.value_or(QString()) == currentUsername) co_return UserChange::yourself;
  auto removing = user.destroy();
  co_await removing;
  container.invalidate(userListProvider);
  container.invalidate(tenantInfoProvider);
  co_return UserChange::done;
}

}  // namespace vx::providers
