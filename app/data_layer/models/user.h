#pragma once

#include <QString>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/contracts/json_api_record.h"

namespace vx {

// One user of the clinic (resource "users"). The password fields are set only to create a user
// or give one a new password.
class User : public data::JsonApiRecord<User> {
public:
  User();

  std::optional<QString> username;
  std::optional<QString> password;
  std::optional<QString> passwordConfirmation;
  std::optional<bool> encryptPassword = true;  // asks the service to store the password encrypted

  // The common fields without "last_edited_by".
  static auto fields() {
    using data::field;
    using U = User;
    return std::make_tuple(
        field<U>("id", &data::JsonApiModel::id), field<U>("created_at", &data::JsonApiModel::createdAt),
        field<U>("updated_at", &data::JsonApiModel::updatedAt), field<U>("deleted_at", &data::JsonApiModel::deletedAt),
        field<U>("username", &U::username), field<U>("password", &U::password),
        field<U>("password_confirmation", &U::passwordConfirmation), field<U>("encrypt_password", &U::encryptPassword));
  }

  bool operator==(const User&) const = default;

  // The user of that name: from the record cache when it holds one (nothing is sent), otherwise
  // the first record of GET api/v1/users?filter[username]=<name>; a user without id when there is
  // none.
  template <class Access = data::CloudAccess>
  QCoro::Task<User> fetchByName(QString name) {
    data::requireCloudAccess<Access>();
    return fetchByNameRequest(std::move(name));
  }

private:
  QCoro::Task<User> fetchByNameRequest(QString name);
};

}  // namespace vx
