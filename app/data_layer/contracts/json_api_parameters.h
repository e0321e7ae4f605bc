#pragma once

// The query of a JSON:API fetch: related records to include, sort, page, fields, filters, the
// trashed switches and a raw extra text. Renders itself as the query text of a URL (`build`) and
// as the tail of a SELECT on the local record cache (`buildForCache`).

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "data_layer/contracts/relationship.h"
#include "utils/json.h"

namespace vx::data {

struct CacheQuery {
  QString sql;  // begins with "AND " or " AND ", or " ORDER BY"/" LIMIT"
  std::vector<Json> bindings;  // the values of the "?" placeholders, in order
};

class JsonApiParameters {
public:
  std::optional<qint64> page;
  std::optional<qint64> pageSize;
  Json filters = Json::object();  // filter name to value, in insertion order
  QStringList fields;
  QStringList include;
  std::optional<QString> sortBy;
  RelationshipMap includableResources;
  std::optional<bool> onlyTrashed = false;
  std::optional<bool> withTrashed = false;
  std::optional<QString> extra;

  // "?include=...&sort=...&page[number]=...&page[size]=...&fields[...]&filter[name]=value&..."
  // or the empty text. Sorts `include` in place. ParamException for an include name outside
  // includableResources.
  QString build();

  // "AND col = ? AND ... AND deleted_at IS NULL ORDER BY col DESC LIMIT n OFFSET m" with the
  // filter values to bind. Filter names and the sort column must be plain column names
  // (lower-case letters, digits, "_"); anything else is a ParamException.
  CacheQuery buildForCache() const;

  Json toJson() const;
  static JsonApiParameters fromJson(const Json& json);

  bool operator==(const JsonApiParameters&) const = default;

private:
  void checkIncludes() const;
};

// Percent-encodes a text as a URL query component (space as "+"), as form encoding does.
QString encodeQueryComponent(const QString& text);

}  // namespace vx::data
