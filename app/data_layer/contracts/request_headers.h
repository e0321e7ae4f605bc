#pragma once

// The headers of a request to the cloud service, as the request styles build them and the
// transport sends them.

#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace vx::data {

// Header name and value pairs, in sending order.
using HttpHeaders = std::vector<std::pair<QString, QString>>;
std::optional<QString> headerValue(const HttpHeaders& headers, const QString& name);  // case-insensitive

}  // namespace vx::data
