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

namespace {

// What the store holds for the headers; none where it holds no value.
struct StoredCredentials {
  std::optional<QString> slug;
  std::optional<QString> tenantToken;
  std::optional<QString> bearer;
};

StoredCredentials readCredentials() {
  StoredCredentials stored{AppPreference::get(prefs::tenant), AppPreference::readProtected(prefs::tenantToken),
                           AppPreference::readProtected(prefs::userBearerToken)};
  if (stored.slug && !isValidTenantSlug(*stored.slug)) throw TenantSlugException();
  return stored;
}

bool sendsTenantToken(RequestHeaderKind kind) { return kind != RequestHeaderKind::fileDownload; }

HttpHeaders headersOf(RequestHeaderKind kind, const StoredCredentials& stored) {
  const QString null = QStringLiteral("null");
  HttpHeaders headers;
  headers.reserve(6);
  if (kind != RequestHeaderKind::fileDownload) {
    const QString contentType = kind == RequestHeaderKind::plainJson ? QStringLiteral("application/json")
                                                                     : QStringLiteral("application/vnd.api+json");
    headers.emplace_back(QStringLiteral("Content-Type"), contentType);
    headers.emplace_back(QStringLiteral("Accept"), contentType);
  }
  if (kind == RequestHeaderKind::jsonApi)
    headers.emplace_back(QStringLiteral("X-Veltrix-Token"), config::applicationToken());
  headers.emplace_back(QStringLiteral("X-Tenant"), stored.slug.value_or(null));
  if (sendsTenantToken(kind)) headers.emplace_back(QStringLiteral("X-Tenant-Token"), stored.tenantToken.value_or(null));
  if (kind == RequestHeaderKind::plainJson)
    headers.emplace_back(QStringLiteral("X-Veltrix-Token"), config::applicationToken());
  headers.emplace_back(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + stored.bearer.value_or(null));
  return headers;
}

}  // namespace

HttpHeaders buildRequestHeaders(RequestHeaderKind kind) { return headersOf(kind, readCredentials()); }

std::optional<HttpHeaders> buildStoredRequestHeaders(RequestHeaderKind kind) {
  const StoredCredentials stored = readCredentials();
  if (!stored.slug || !stored.bearer || (sendsTenantToken(kind) && !stored.tenantToken)) return std::nullopt;
  return headersOf(kind, stored);
}

}  // namespace vx::data
