/*
 * Loads the clinic's tenant record by the slug held in the preferences, and supplies headers built
 * from that slug and the protected token.
 */
#include "data_layer/models/tenant.h"

#include "utils/app_preference.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx {

Tenant::Tenant() : JsonApiRecord(QStringLiteral("tenants")) {}

QCoro::Task<Tenant> Tenant::fetchRequest() {
  const std::optional<QString> slug = AppPreference::get(prefs::tenant);
  if (!slug) co_return Tenant();
  auto request = fetchById(*slug);
  co_return co_await request;
}

data::HttpHeaders Tenant::buildJsonApiHeaders() const {
  // A missing slug or token goes out as the text "null", so both headers are present whatever the
  // preferences hold.
  const QString null = QStringLiteral("null");
  return {
      {QStringLiteral("Content-Type"), QStringLiteral("application/vnd.api+json")},
      {QStringLiteral("Accept"), QStringLiteral("application/vnd.api+json")},
      {QStringLiteral("X-Tenant"), AppPreference::get(prefs::tenant).value_or(null)},
      {QStringLiteral("X-Tenant-Token"), AppPreference::readProtected(prefs::tenantToken).value_or(null)},
  };
}

}  // namespace vx
