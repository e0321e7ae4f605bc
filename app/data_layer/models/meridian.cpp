/*
 * Registers the meridians resource under the api/landlord namespace and fetches it as one page,
 * without asking for a second one.
 */
#include "data_layer/models/meridian.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::reference {

Meridian::Meridian()
    : JsonApiRecord(QStringLiteral("meridians"),
                    {{QStringLiteral("point-function-to-point-info"),
                      data::Relation{QStringLiteral("point-function-to-point-info"),
                                     data::RelationKind::hasMany,
                                     QStringLiteral("meridian_uuid"),
                                     {}}}},
                    data::inNamespace(QStringLiteral("api/landlord"))) {}

QCoro::Task<data::SearchResult<Meridian>> Meridian::fetchManyRequest(QStringList include) {
  data::FetchManyQuery query;
  query.pageSize = 999;
  query.include = std::move(include);
  // The qualified name reaches the base's query version; a plain fetchMany would find this class's
  // own template, which takes an include list.
  auto request = JsonApiRecord::fetchMany(std::move(query));
  co_return co_await request;
}

}  // namespace vx::reference
