#include "data_layer/contracts/json_api_parameters.h"

#include <algorithm>

#include "data_layer/exceptions/model_exception.h"

namespace vx::data {
namespace {

bool isPlainColumn(const QString& name) {
  if (name.isEmpty()) return false;
  for (QChar c : name) {
    const char16_t u = c.unicode();
    if (!((u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'_')) return false;
  }
  return true;
}

}  // namespace

QString encodeQueryComponent(const QString& text) {
  static const char* hex = "0123456789ABCDEF";
  const QByteArray utf8 = text.toUtf8();
  QString out;
  out.reserve(utf8.size() * 3);
  for (const char ch : utf8) {
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '*')
      out += QLatin1Char(char(c));
    else if (c == ' ') out += QLatin1Char('+');
    else {
      out += QLatin1Char('%');
      out += QLatin1Char(hex[c >> 4]);
      out += QLatin1Char(hex[c & 0xF]);
    }
  }
  return out;
}

void JsonApiParameters::checkIncludes() const {
  QStringList outside;
  for (const auto& name : include)
    if (!includableResources.contains(name) && !outside.contains(name)) outside << name;
  if (!outside.isEmpty()) throw ParamException::invalidInclude(outside);
}

QString JsonApiParameters::build() {
  checkIncludes();
  QString q = QStringLiteral("?");
  if (!include.isEmpty()) {
    std::sort(include.begin(), include.end());
    QStringList eager;
    for (const auto& name : include)
      if (includableResources.find(name)->kind != RelationKind::ignoredInEager) eager << name;
    // Only relations that are never included eagerly: no include parameter at all.
    if (!eager.isEmpty()) q += QStringLiteral("include=") + eager.join(QLatin1Char(',')) + QLatin1Char('&');
  }
  if (sortBy) q += QStringLiteral("sort=") + *sortBy + QLatin1Char('&');
  if (page) q += QStringLiteral("page[number]=") + QString::number(*page) + QLatin1Char('&');
  if (pageSize) q += QStringLiteral("page[size]=") + QString::number(*pageSize) + QLatin1Char('&');
  if (!fields.isEmpty()) q += QStringLiteral("fields[") + fields.join(QLatin1Char(',')) + QStringLiteral("]&");
  for (const auto& [name, value] : filters.items())
    q += QStringLiteral("filter[") + json::toQString(name) + QStringLiteral("]=") +
         encodeQueryComponent(json::displayText(value)) + QLatin1Char('&');
  if (onlyTrashed.value_or(false)) q += QStringLiteral("filter[trashed]=1&");
  if (withTrashed.value_or(false)) q += QStringLiteral("filter[with-trashed]=1&");
  if (extra) q += *extra + QLatin1Char('&');
  q.chop(1);
  return q;
}

CacheQuery JsonApiParameters::buildForCache() const {
  checkIncludes();
  CacheQuery out;
  if (!filters.empty()) {
    QStringList conditions;
    for (const auto& [name, value] : filters.items()) {
      const QString column = json::toQString(name);
      if (!isPlainColumn(column)) throw ParamException(QStringLiteral("Invalid filter column: ") + column);
      conditions << column + QStringLiteral(" = ?");
      out.bindings.push_back(value);
    }
    out.sql += QStringLiteral("AND ") + conditions.join(QStringLiteral(" AND "));
  }
  // Deleted rows are hidden unless asked for: "only trashed" shows only them, "with trashed"
  // shows both.
  if (onlyTrashed.value_or(false)) out.sql += QStringLiteral(" AND deleted_at IS NOT NULL");
  else if (withTrashed.has_value() && !*withTrashed) out.sql += QStringLiteral(" AND deleted_at IS NULL");
  if (sortBy) {
    const bool desc = sortBy->startsWith(QLatin1Char('-'));
    const QString column = desc ? sortBy->mid(1) : *sortBy;
    if (!isPlainColumn(column)) throw ParamException(QStringLiteral("Invalid sort column: ") + column);
    out.sql += QStringLiteral(" ORDER BY ") + column + (desc ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
  }
  const qint64 limit = pageSize.value_or(15);
  out.sql += QStringLiteral(" LIMIT ") + QString::number(limit);
  if (page) out.sql += QStringLiteral(" OFFSET ") + QString::number(limit * (*page - 1));
  return out;
}

Json JsonApiParameters::toJson() const {
  Json j = Json::object();
  j["page"] = page ? Json(*page) : Json(nullptr);
  j["pageSize"] = pageSize ? Json(*pageSize) : Json(nullptr);
  j["filters"] = filters;
  j["fields"] = json::from(fields);
  j["include"] = json::from(include);
  j["sortBy"] = json::from(sortBy);
  j["includableResources"] = includableResources.toJson();
  j["onlyTrashed"] = onlyTrashed ? Json(*onlyTrashed) : Json(nullptr);
  j["withTrashed"] = withTrashed ? Json(*withTrashed) : Json(nullptr);
  j["extra"] = json::from(extra);
  return j;
}

JsonApiParameters JsonApiParameters::fromJson(const Json& j) {
  if (!j.is_object())
    throw JsonTypeError(std::string("type error: parameters expected a map, got ") + json::kindName(j));
  JsonApiParameters p;
  p.page = json::optInt(j, "page");
  p.pageSize = json::optInt(j, "pageSize");
  if (const Json* f = json::member(j, "filters"); f && !f->is_null()) {
    if (!f->is_object())
      throw JsonTypeError(std::string("type error: 'filters' expected a map, got ") + json::kindName(*f));
    p.filters = *f;
  }
  p.fields = json::optStringList(j, "fields").value_or(QStringList());
  p.include = json::optStringList(j, "include").value_or(QStringList());
  p.sortBy = json::optString(j, "sortBy");
  if (const Json* r = json::member(j, "includableResources")) p.includableResources = RelationshipMap::fromJson(*r);
  p.onlyTrashed = json::optBool(j, "onlyTrashed");
  p.withTrashed = json::optBool(j, "withTrashed");
  p.extra = json::optString(j, "extra");
  return p;
}

}  // namespace vx::data
