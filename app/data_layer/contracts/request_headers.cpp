#include "data_layer/contracts/request_headers.h"

#include "data_layer/exceptions/model_exception.h"
#include "utils/app_preference.h"
#include "utils/service_config.h"
#include "utils/tenant_slug.h"

namespace vx::data {

std::optional<QString> headerValue(const HttpHeaders& headers, const QString& name) {
  for (const auto& [k, v] : headers)
    if (k.compare(name, Qt::CaseInsensitive) == 0) return v;
  return std::nullopt;
}

HttpHeaders buildRequestHeaders(RequestHeaderKind kind) {
  const QString null = QStringLiteral("null");
  const std::optional<QString> slug = AppPreference::get(prefs::tenant);
  if (slug && !isValidTenantSlug(*slug)) throw TenantSlugException();
  const std::optional<QString> tenantToken = AppPreference::readProtected(prefs::tenantToken);
  const std::optional<QString> bearer = AppPreference::readProtected(prefs::userBearerToken);
  const QString contentType = kind == RequestHeaderKind::plainJson ? QStringLiteral("application/json")
                                                                   : QStringLiteral("application/vnd.api+json");
  HttpHeaders headers;
  headers.reserve(6);
  headers.emplace_back(QStringLiteral("Content-Type"), contentType);
  headers.emplace_back(QStringLiteral("Accept"), contentType);
  if (kind == RequestHeaderKind::jsonApi)
    headers.emplace_back(QStringLiteral("X-Veltrix-Token"), config::applicationToken());
  headers.emplace_back(QStringLiteral("X-Tenant"), slug.value_or(null));
  headers.emplace_back(QStringLiteral("X-Tenant-Token"), tenantToken.value_or(null));
  if (kind == RequestHeaderKind::plainJson)
    headers.emplace_back(QStringLiteral("X-Veltrix-Token"), config::applicationToken());
  headers.emplace_back(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + bearer.value_or(null));
  return headers;
}

}  // namespace vx::data
