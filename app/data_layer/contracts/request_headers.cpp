#include "data_layer/contracts/request_headers.h"

namespace vx::data {

std::optional<QString> headerValue(const HttpHeaders& headers, const QString& name) {
  for (const auto& [k, v] : headers)
    if (k.compare(name, Qt::CaseInsensitive) == 0) return v;
  return std::nullopt;
}

}  // namespace vx::data
