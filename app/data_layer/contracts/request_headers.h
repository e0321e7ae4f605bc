#pragma once

// The headers of a request to the cloud service. Every request style builds them here, from the
// per-machine store and the configured application token; the transport sends them as given.

#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace vx::data {

// Header name and value pairs, in sending order.
using HttpHeaders = std::vector<std::pair<QString, QString>>;
std::optional<QString> headerValue(const HttpHeaders& headers, const QString& name);  // case-insensitive

// The header sets the service expects. The request kinds send their content type as
// "Content-Type" and "Accept", the clinic's "X-Tenant" and "X-Tenant-Token" and the user's
// "Authorization"; they differ in the content type and in where the application's
// "X-Veltrix-Token" goes, if at all. A file download sends the clinic's "X-Tenant" and the user's
// "Authorization" only.
enum class RequestHeaderKind {
  plainJson,  // "application/json"; the application token after the clinic's headers
  jsonApi,  // "application/vnd.api+json"; the application token before the clinic's headers
  jsonApiWithoutAppToken,  // "application/vnd.api+json"; no application token
  fileDownload,  // a stored file's download: "X-Tenant", then "Authorization"
};

// Reads the tenant slug, tenant token and user bearer token from the per-machine store; an absent
// value is written as "null". TenantSlugException for a stored slug that is not a valid slug.
HttpHeaders buildRequestHeaders(RequestHeaderKind kind);

// The same headers, or none when the store lacks a value that `kind` sends.
std::optional<HttpHeaders> buildStoredRequestHeaders(RequestHeaderKind kind);

}  // namespace vx::data
