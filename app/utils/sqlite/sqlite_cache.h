#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <chrono>
#include <optional>
#include <nlohmann/json.hpp>

#include "utils/sqlite/database_helper.h"

namespace vx {

// The tail of a cache query and its bound values, as the list query renders it for the cache
// ("AND name = ? AND deleted_at IS NULL ORDER BY ... LIMIT 15 OFFSET 0"), and the relation names
// to include. The tail is written by the application's own query code, never from outside input.
struct CacheQuery {
  QString tail = {};
  QVariantList values = {};
  QStringList include = {};
};

// Copies of cloud records in the encrypted per-tenant cache file, one table per resource type,
// reassembled with their included related records on the way out.
//
// A relationship map is a JSON object: relation name -> {"resource", "type" ("belongsTo",
// "hasMany", "hasOne", "ignoredInEager"), "foreignId", optionally "attributeTypes"}. Attribute
// types map camel-case attribute names to "int", "double", "num", "bool", "String" (optionally
// ending in "?").
class SqliteCache {
public:
  using json = nlohmann::ordered_json;
  static constexpr std::chrono::seconds freshnessWindow{1200};
  static constexpr const char* registryTable = "api_calls_registry";

  // Opens the cache file when needed and creates the registry table. Errors propagate.
  static void init();
  // Stores the record (its related records found under relation names first). A table that does
  // not fit the record is recreated, at most three times.
  static void upsert(const QString& resourceType, const json& attributes, const json& relationships = json::object(),
                     int retryAttempts = 0);
  // Drops and recreates the table with an id column and one text column per attribute.
  static bool createTable(const QString& table, const QStringList& attributeNames, const json& relationships);
  // The first record whose `keyColumn` equals `keyValue`, with the query's includes, or none.
  static std::optional<json> fetchBy(const QString& resourceType, const QString& keyColumn, const QString& keyValue,
                                     const CacheQuery& query = {}, const json& relationships = json::object(),
                                     const json& attributeTypes = json::object());
  // A stored text read back as its kind. Throws std::invalid_argument when a value does not read
  // as its declared "int", "double" or "num".
  static json attemptToParse(const QString& column, const json& value, const std::optional<QString>& type);

  // A helper on the shared connection of the current tenant's cache file (opened, or reopened
  // after the tenant changed, on use). Without a connection when the open failed.
  static DatabaseHelper getDatabaseHelper();
  // "cache_<tenant slug>.dat", or "cache.dat" without a stored slug; none for a slug that is not
  // a plain name (it must not lead out of the "db" folder).
  static std::optional<QString> cacheFileName();

  static void resetForTesting();

  static bool _includableResourceWasCached(const QString& table, const QString& id, const QString& includedTable);
  static void _upsertResourceCachedInfo(const QString& table, const QString& id, const QString& includedTable);
};

}  // namespace vx
