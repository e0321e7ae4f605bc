#include "data_layer/contracts/relationship.h"

namespace vx::data {

QString relationKindName(RelationKind kind) {
  switch (kind) {
    case RelationKind::belongsTo: return QStringLiteral("belongsTo");
    case RelationKind::hasMany: return QStringLiteral("hasMany");
    case RelationKind::hasOne: return QStringLiteral("hasOne");
    case RelationKind::ignoredInEager: return QStringLiteral("ignoredInEager");
  }
  return {};
}

std::optional<RelationKind> relationKindFromName(const QString& name) {
  for (RelationKind k :
       {RelationKind::belongsTo, RelationKind::hasMany, RelationKind::hasOne, RelationKind::ignoredInEager})
    if (relationKindName(k) == name) return k;
  return std::nullopt;
}

const Relation* RelationshipMap::find(const QString& name) const {
  for (const auto& [n, r] : entries_)
    if (n == name) return &r;
  return nullptr;
}

const RelationshipMap::Entry* RelationshipMap::findByResource(std::string_view type) const {
  const QString t = json::toQString(type);
  for (const auto& e : entries_)
    if (e.second.resource == t) return &e;
  return nullptr;
}

void RelationshipMap::insert(QString name, Relation relation) {
  for (auto& [n, r] : entries_)
    if (n == name) {
      r = std::move(relation);
      return;
    }
  entries_.emplace_back(std::move(name), std::move(relation));
}

Json RelationshipMap::toJson() const {
  Json out = Json::object();
  for (const auto& [name, r] : entries_) {
    Json e = Json::object();
    e["resource"] = r.resource.toStdString();
    e["type"] = relationKindName(r.kind).toStdString();
    if (r.foreignId) e["foreignId"] = r.foreignId->toStdString();
    if (!r.attributeTypes.isEmpty()) {
      Json types = Json::object();
      for (auto it = r.attributeTypes.begin(); it != r.attributeTypes.end(); ++it)
        types[it.key().toStdString()] = it.value().toStdString();
      e["attributeTypes"] = std::move(types);
    }
    out[name.toStdString()] = std::move(e);
  }
  return out;
}

RelationshipMap RelationshipMap::fromJson(const Json& j) {
  RelationshipMap map;
  if (j.is_null()) return map;
  if (!j.is_object())
    throw JsonTypeError(std::string("type error: includableResources expected a map, got ") + json::kindName(j));
  for (const auto& [name, e] : j.items()) {
    if (!e.is_object())
      throw JsonTypeError("type error: relation '" + name + "' expected a map, got " + json::kindName(e));
    Relation r;
    r.resource = json::optString(e, "resource").value_or(QString());
    const auto kind = relationKindFromName(json::optString(e, "type").value_or(QString()));
    if (!kind) throw JsonTypeError("type error: relation '" + name + "' has no known type");
    r.kind = *kind;
    r.foreignId = json::optString(e, "foreignId");
    if (const Json* types = json::member(e, "attributeTypes"); types && types->is_object())
      for (const auto& [k, v] : types->items())
        if (v.is_string()) r.attributeTypes.insert(json::toQString(k), json::toQString(v.get<std::string>()));
    map.insert(json::toQString(name), std::move(r));
  }
  return map;
}

}  // namespace vx::data
