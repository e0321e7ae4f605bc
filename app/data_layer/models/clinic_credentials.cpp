/*
 * Sends requests under a clinic slug and token held by the object, and clears the stored pair when
 * a clinic is to be forgotten.
 */
#include "data_layer/models/clinic_credentials.h"

#include "data_layer/models/authentication.h"
#include "utils/app_preference.h"
#include "utils/json.h"
#include "utils/service_config.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx {

void ClinicCredentials::forgetStored() {
  AppPreference::remove(prefs::tenant);
  AppPreference::remove(prefs::tenantToken);
}

// Builds the full header set itself, so the slug and token come from the members and no user's
// token is added.
data::HttpHeaders ClinicCredentials::buildHeaders() const {
  const QString contentType = QStringLiteral("application/json");
  return {{QStringLiteral("Content-Type"), contentType},
          {QStringLiteral("Accept"), contentType},
          {QStringLiteral("X-Tenant"), slug_},
          {QStringLiteral("X-Tenant-Token"), token_},
          {QStringLiteral("X-Veltrix-Token"), config::applicationToken()}};
}

QCoro::Task<QStringList> ClinicCredentials::userListRequest() {
  const Json reply = co_await get(QStringLiteral("users"), QString());
  // A reply without "users", or with null there, throws here instead of passing for a clinic with
  // no users.
  Authentication::_ensureResponseHas(reply, "users");
  co_return json::optStringList(reply, "users").value_or(QStringList());
}

}  // namespace vx
