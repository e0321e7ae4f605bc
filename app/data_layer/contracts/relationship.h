#pragma once

// The relationship map of a record: relation name (kebab-case, the key the related record stands
// under in the record's attributes) to what it points at. It decides what a fetch may include,
// which relations a create or update sends and where included records are attached.

#include <QMap>
#include <QString>
#include <initializer_list>
#include <optional>
#include <vector>

#include "utils/json.h"

namespace vx::data {

enum class RelationKind { belongsTo, hasMany, hasOne, ignoredInEager };

QString relationKindName(RelationKind kind);
std::optional<RelationKind> relationKindFromName(const QString& name);

struct Relation {
  Relation() = default;
  Relation(QString resourceType, RelationKind relationKind, std::optional<QString> foreignKey = std::nullopt,
           QMap<QString, QString> types = {})
      : resource(std::move(resourceType)),
        kind(relationKind),
        foreignId(std::move(foreignKey)),
        attributeTypes(std::move(types)) {}
  QString resource;  // related resource type, e.g. "patients"
  RelationKind kind = RelationKind::belongsTo;
  std::optional<QString> foreignId;  // e.g. "patient_uuid"
  QMap<QString, QString> attributeTypes;  // field name to type text, for the record cache
  bool operator==(const Relation&) const = default;
};

class RelationshipMap {
public:
  using Entry = std::pair<QString, Relation>;
  RelationshipMap() = default;
  RelationshipMap(std::initializer_list<Entry> entries) : entries_(entries) {}

  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }
  const Relation* find(const QString& name) const;
  bool contains(const QString& name) const { return find(name) != nullptr; }
  // The first relation (in map order) whose resource is `type`, with its name.
  const Entry* findByResource(std::string_view type) const;
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  void insert(QString name, Relation relation);

  // {"name": {"resource": ..., "type": ..., "foreignId": ..., "attributeTypes": {...}}}
  Json toJson() const;
  // Each value must be an object with a text "resource" and a known "type".
  static RelationshipMap fromJson(const Json& json);

  bool operator==(const RelationshipMap&) const = default;

private:
  std::vector<Entry> entries_;
};

}  // namespace vx::data
