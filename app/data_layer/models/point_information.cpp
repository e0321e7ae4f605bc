/*
 * Binds the record to its api/landlord resource and loads the points in one request.
 */
#include "data_layer/models/point_information.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::reference {

PointInformation::PointInformation()
    : JsonApiRecord(QStringLiteral("point-information"), {}, data::inNamespace(QStringLiteral("api/landlord"))) {}

QCoro::Task<data::SearchResult<PointInformation>> PointInformation::fetchManyRequest() {
  data::FetchManyQuery query;
  // No further page is requested here, so points past 9999 would not be in the result.
  query.pageSize = 9999;
  auto request = JsonApiRecord::fetchMany(std::move(query));
  co_return co_await request;
}

}  // namespace vx::reference
