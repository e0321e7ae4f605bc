/*
 * Declares the meridian-pattern-symptoms resource, whose three relations are all belongsTo and so
 * share one helper.
 */
#include "data_layer/models/meridian_pattern_symptom.h"

namespace vx::reference {

namespace {
data::Relation belongsTo(const char* resource, const char* foreignId) {
  return data::Relation{
      QString::fromLatin1(resource), data::RelationKind::belongsTo, QString::fromLatin1(foreignId), {}};
}
}  // namespace

// The outer key is the relation's singular name as fields() spells it, the first helper argument
// the plural resource: meridian-pattern leads to meridian-patterns.
MeridianPatternSymptom::MeridianPatternSymptom()
    : JsonApiRecord(QStringLiteral("meridian-pattern-symptoms"),
                    {{QStringLiteral("meridian"), belongsTo("meridians", "meridian_uuid")},
                     {QStringLiteral("pattern"), belongsTo("patterns", "pattern_uuid")},
                     {QStringLiteral("meridian-pattern"), belongsTo("meridian-patterns", "meridian_pattern_uuid")}},
                    data::inNamespace(QStringLiteral("api/landlord"))) {}

}  // namespace vx::reference
