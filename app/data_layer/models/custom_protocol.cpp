/*
 * Binds the custom protocol record to its resource and its points, and fetches the protocols as
 * one large page.
 */
#include "data_layer/models/custom_protocol.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx {

CustomProtocol::CustomProtocol()
    : JsonApiRecord(QStringLiteral("custom-protocols"),
                    {{QStringLiteral("points"), data::Relation{QStringLiteral("custom-protocol-points"),
                                                               data::RelationKind::hasMany,
                                                               QStringLiteral("custom_protocol_uuid"),
                                                               {}}}}) {}

QCoro::Task<data::SearchResult<CustomProtocol>> CustomProtocol::fetchManyRequest() {
  data::FetchManyQuery query;
  // One request and no paging loop: protocols beyond the first 999 are not in the result.
  query.pageSize = 999;
  // The base's fetchMany is hidden by this class's own, so it must be named explicitly.
  auto request = JsonApiRecord::fetchMany(std::move(query));
  co_return co_await request;
}

}  // namespace vx
