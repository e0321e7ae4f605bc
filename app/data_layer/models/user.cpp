/*
 * Looks a user up by name, first in the local SQLite cache and, on a miss, through the service.
 * Both lookups are built from the same filter object, so they ask for the same username.
 */
#include "data_layer/models/user.h"

#include "utils/sqlite/sqlite_cache.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx {

User::User() : JsonApiRecord(QStringLiteral("users")) {}

QCoro::Task<User> User::fetchByNameRequest(QString name) {
  data::JsonApiParameters parameters;
  parameters.filters = Json{{"username", name.toStdString()}};
  const data::CacheQuery rendered = parameters.buildForCache();
  CacheQuery cacheQuery;
  cacheQuery.tail = rendered.sql;
  // The values keep the order of rendered.bindings, which belongs to the SQL text in tail.
  for (const Json& value : rendered.bindings) cacheQuery.values << json::displayText(value);
  if (std::optional<Json> cached =
          SqliteCache::fetchBy(QStringLiteral("users"), QStringLiteral("username"), name, cacheQuery))
    co_return fromJson(*cached);

  data::FetchManyQuery query;
  query.filters = parameters.filters;
  auto request = fetchMany(std::move(query));
  const data::SearchResult<User> page = co_await request;
  // front() on an empty list is undefined, hence the check first.
  co_return page.resources.isEmpty() ? User() : page.resources.front();
}

}  // namespace vx
