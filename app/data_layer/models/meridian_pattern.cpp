/*
 * Declares the meridian-patterns resource and fetches it as a single page. The belongsTo relations
 * name the id of the record they lead to, while the hasMany relations name this resource's own id,
 * meridian_pattern_uuid. Their keys match the relation names in fields().
 */
#include "data_layer/models/meridian_pattern.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::reference {

namespace {
data::JsonApiModelOptions landlord() { return data::inNamespace(QStringLiteral("api/landlord")); }
data::Relation relation(const char* resource, data::RelationKind kind, const char* foreignId) {
  return data::Relation{QString::fromLatin1(resource), kind, QString::fromLatin1(foreignId), {}};
}
}  // namespace

MeridianPattern::MeridianPattern()
    : JsonApiRecord(
          QStringLiteral("meridian-patterns"),
          {{QStringLiteral("meridian"), relation("meridians", data::RelationKind::belongsTo, "meridian_uuid")},
           {QStringLiteral("pattern"), relation("patterns", data::RelationKind::belongsTo, "pattern_uuid")},
           {QStringLiteral("food"), relation("food", data::RelationKind::hasMany, "meridian_pattern_uuid")},
           {QStringLiteral("symptoms"),
            relation("meridian-pattern-symptoms", data::RelationKind::hasMany, "meridian_pattern_uuid")}},
          landlord()) {}

// The header includes the symptom type only after the class body, because the two types contain
// each other; comparing the symptom lists needs the full type, so the comparison cannot be
// defaulted inside the class.
bool MeridianPattern::operator==(const MeridianPattern&) const = default;

QCoro::Task<data::SearchResult<MeridianPattern>> MeridianPattern::fetchManyRequest(QStringList include) {
  data::FetchManyQuery query;
  query.pageSize = 999;
  query.include = std::move(include);
  auto request = JsonApiRecord::fetchMany(std::move(query));
  co_return co_await request;
}

}  // namespace vx::reference
