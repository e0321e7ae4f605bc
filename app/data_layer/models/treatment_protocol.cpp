/*
 * Names the shared resource under its own API namespace, requests the protocols as a single large
 * page and turns stored point text into lists.
 */
#include "data_layer/models/treatment_protocol.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::reference {

TreatmentProtocol::TreatmentProtocol()
    : JsonApiRecord(QStringLiteral("treatment-protocols"), {}, data::inNamespace(QStringLiteral("api/landlord"))) {}

QStringList TreatmentProtocol::pointNames(const std::optional<QString>& points) {
  // Without the empty check, split would return a list holding one empty name. "LU 9, LI 4" gives
  // two names; a comma without the blank after it does not separate.
  if (!points || points->isEmpty()) return {};
  return points->split(QStringLiteral(", "));
}

QCoro::Task<data::SearchResult<TreatmentProtocol>> TreatmentProtocol::fetchManyRequest() {
  data::FetchManyQuery query;
  query.pageSize = 999;
  auto request = JsonApiRecord::fetchMany(std::move(query));
  co_return co_await request;
}

}  // namespace vx::reference
