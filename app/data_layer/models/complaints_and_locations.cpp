/*
 * Sets up the patient records for complaints, location indications, their points and interactions:
 * each constructor hands the base its resource name and a map of relations. Those relations tie a
 * child to its parent by a foreign id, and a parent to its children by the id the children carry.
 * The one request here sends the points of a location indication as a single update.
 */
#include "data_layer/models/patient_chief_complaint.h"
#include "data_layer/models/patient_interaction.h"
#include "data_layer/models/patient_location_indication.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx {
namespace {

// The foreign id names the field on this record that points to the other one; it may be absent.
data::Relation belongsTo(const char* resource, std::optional<QString> foreignId) {
  return data::Relation{QString::fromLatin1(resource), data::RelationKind::belongsTo, std::move(foreignId), {}};
}
// Here the foreign id names the field on the child records that points back to this one, so it
// must match the name the child's own belongsTo uses.
data::Relation hasMany(const char* resource, const char* foreignId) {
  return data::Relation{QString::fromLatin1(resource), data::RelationKind::hasMany, QString::fromLatin1(foreignId), {}};
}

}  // namespace

PatientChiefComplaint::PatientChiefComplaint()
    : JsonApiRecord(QStringLiteral("patient-chief-complaints"),
                    {{QStringLiteral("patient"), belongsTo("patients", QStringLiteral("patient_uuid"))},
                     {QStringLiteral("snapshots"),
                      hasMany("patient-chief-complaint-snapshots", "patient_chief_complaint_uuid")}}) {}

bool PatientChiefComplaint::operator==(const PatientChiefComplaint&) const = default;

PatientChiefComplaintSnapshot::PatientChiefComplaintSnapshot()
    : JsonApiRecord(QStringLiteral("patient-chief-complaint-snapshots"),
                    {{QStringLiteral("patient"), belongsTo("patients", QStringLiteral("patient_uuid"))},
                     {QStringLiteral("chief-complaint"),
                      belongsTo("patient-chief-complaints", QStringLiteral("patient_chief_complaint_uuid"))}}) {}

PatientLocationIndication::PatientLocationIndication()
    : JsonApiRecord(
          QStringLiteral("patient-location-indications"),
          {{QStringLiteral("patient"), belongsTo("patients", QStringLiteral("patient_uuid"))},
           {QStringLiteral("points"), hasMany("patient-location-points", "patient_location_indication_uuid")}}) {}

bool PatientLocationIndication::operator==(const PatientLocationIndication&) const = default;

// The list is taken by value, so the coroutine owns its points while it is suspended. They are
// sent in list order, and an empty list still sends an empty "location-points" array.
QCoro::Task<Json> PatientLocationIndication::syncPointsRequest(QList<PatientLocationIndicationPoint> newPoints) {
  // Must come before the id is dereferenced below, since reading an empty optional is undefined.
  validateIdentifier(id);
  Json list = Json::array();
  for (const PatientLocationIndicationPoint& p : newPoints) {
    Json point = Json::object();
    // An absent coordinate is sent as an explicit null, so each point has the same three keys and
    // 0 stays distinct from "not set".
    point["x"] = p.x ? Json(*p.x) : Json(nullptr);
    point["y"] = p.y ? Json(*p.y) : Json(nullptr);
    point["comment"] = json::from(p.comment);
    list.push_back(std::move(point));
  }
  Json attributes = Json::object();
  attributes["id"] = json::from(*id);
  attributes["location-points"] = std::move(list);
  auto request = driverUpdate(_resourceModel, data::RecordPath(*id, QStringLiteral("sync-points")), attributes);
  co_return co_await request;
}

// Unlike the other records here, the patient relation has no foreign id; the link by id goes
// through the location indication.
PatientLocationIndicationPoint::PatientLocationIndicationPoint()
    : JsonApiRecord(QStringLiteral("patient-location-points"),
                    {{QStringLiteral("patient"), belongsTo("patients", std::nullopt)},
                     {QStringLiteral("location-indication"),
                      belongsTo("patient-location-indications", QStringLiteral("patient_location_indication_uuid"))}}) {
}

PatientInteraction::PatientInteraction()
    : JsonApiRecord(QStringLiteral("patient-interactions"),
                    {{QStringLiteral("patient"), belongsTo("patients", QStringLiteral("patient_uuid"))}}) {}

}  // namespace vx
