/*
 * Describes the relations of a plan's dietary entry and runs its two requests, create and filtered
 * fetch. Creating asks for the symptoms along with the new entry and copies them from the reply
 * into this record, while fetching returns separate records and leaves this one alone.
 */
#include "data_layer/models/treatment_plan_food.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx {
namespace {

// `foreignId` is optional because the "food" relation has no foreign key to name.
data::Relation relation(const char* resource, data::RelationKind kind, std::optional<QString> foreignId) {
  return data::Relation{QString::fromLatin1(resource), kind, std::move(foreignId), {}};
}

}  // namespace

TreatmentPlanFood::TreatmentPlanFood()
    : JsonApiRecord(
          QStringLiteral("treatment-plan-foods"),
          {{QStringLiteral("plan"),
            relation("treatment-plans", data::RelationKind::belongsTo, QStringLiteral("treatment_plan_uuid"))},
           {QStringLiteral("meridian-pattern"),
            relation("meridian-patterns", data::RelationKind::belongsTo, QStringLiteral("meridian_pattern_uuid"))},
           {QStringLiteral("meridian"),
            relation("meridians", data::RelationKind::belongsTo, QStringLiteral("meridian_uuid"))},
           {QStringLiteral("pattern"),
            relation("patterns", data::RelationKind::belongsTo, QStringLiteral("pattern_uuid"))},
           {QStringLiteral("symptoms"), relation("meridian-pattern-symptoms", data::RelationKind::hasMany,
                                                 QStringLiteral("meridian_pattern_symptom_uuid"))},
           {QStringLiteral("food"), relation("patterns", data::RelationKind::ignoredInEager, std::nullopt)}}) {}

QCoro::Task<Json> TreatmentPlanFood::createRequest() {
  // The include makes the service's symptoms part of the reply, which the decoding below looks
  // for.
  auto request = JsonApiRecord::create(QStringLiteral("?include=symptoms"));
  Json reply = co_await request;
  // A reply without symptoms (or with null) leaves the record's as they were.
  if (const Json* value = json::member(reply, "symptoms"); value && !value->is_null())
    data::detail::decodeField(symptoms, value, "symptoms");
  // The caller gets the reply itself; of its contents, this method copies just the symptoms into
  // the record.
  co_return reply;
}

QCoro::Task<data::SearchResult<TreatmentPlanFood>> TreatmentPlanFood::fetchManyRequest(Json filters,
                                                                                       QStringList include) {
  data::FetchManyQuery query;
  query.filters = std::move(filters);
  // One large page stands in for paging: no further page is requested here, so entries beyond 999
  // are not in the result.
  query.pageSize = 999;
  query.include = std::move(include);
  auto request = JsonApiRecord::fetchMany(std::move(query));
  co_return co_await request;
}

}  // namespace vx
