#pragma once

// What the account section's user dialogs do to the clinic's logins: add one, rename one, change
// one's password, delete one. Each calls the cloud service and then drops the lists that show
// the users, so the section reloads them. Nothing here knows a widget; a failed request changes
// nothing and its error is passed on (the dialogs show it on their forms).

#include <QString>

#include <qcoro/qcorotask.h>

#include "state/provider_container.h"

namespace vx::providers {

// Creates the login (its password sent for the service to encrypt); the clinic's user list and
// its tenant record load again.
QCoro::Task<> createUser(state::ProviderContainer& container, QString username, QString password, QString confirmation);

// Changes a login's password, confirmed by its current one.
QCoro::Task<> changeUserPassword(QString username, QString password, QString confirmation, QString currentPassword);

// What a rename or a deletion came to.
enum class UserChange {
  done,
  // The service knows no login of that name: nothing was sent after the look-up.
  notFound,
  // The login is the logged-in user's own, which is never deleted.
  yourself,
};

// Looks the login up by name, then renames it (its stored password kept). The renamed login of
// the logged-in user (`currentUsername`) is remembered under its new name on this machine; the
// office visit shows the new name when it is next shown and the user list loads again.
QCoro::Task<UserChange> renameUser(state::ProviderContainer& container, QString username, QString currentUsername,
                                   QString newName);

// Looks the login up by name, then deletes it unless it is the logged-in user's own; a deletion
// reloads the user list and the tenant record.
QCoro::Task<UserChange> deleteUser(state::ProviderContainer& container, QString username, QString currentUsername);

}  // namespace vx::providers
