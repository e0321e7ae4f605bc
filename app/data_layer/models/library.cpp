/*
 * Links a category to its items and fetches categories in one request of up to 1000, with no page
 * or sort order set here.
 */
#include "data_layer/models/library.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx {

Library::Library()
    : JsonApiRecord(
          QStringLiteral("libraries"),
          {{QStringLiteral("items"),
            data::Relation{
                QStringLiteral("library-items"), data::RelationKind::hasMany, QStringLiteral("library_uuid"), {}}}}) {}

QCoro::Task<data::SearchResult<Library>> Library::fetchManyRequest(QStringList include) {
  data::FetchManyQuery query;
  query.pageSize = 1000;
  query.include = std::move(include);
  // Names the base class because the fetchMany of this class takes only the include list and hides
  // it.
  auto request = JsonApiRecord::fetchMany(std::move(query));
  co_return co_await request;
}

}  // namespace vx
