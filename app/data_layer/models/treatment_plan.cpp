/*
 * Asks the service for a patient's plan and its actions, rebuilds plans from office-visit history,
 * and answers the views' questions about a plan. The request methods build their parameters or
 * attributes, await the driver, then decode the reply into a new plan, hand back its JSON or drop
 * it, without assigning to this plan's own fields. Rebuilding turns positional rows into the same
 * point and recommendation records a fetched plan holds, so ordering, counting and the care checks
 * work on both. Those queries take an unset list as empty and an unset flag as false.
 */
#include "data_layer/models/treatment_plan.h"

#include <algorithm>
#include <array>

#include <date/date.h>

#include "data_layer/models/office_visit.h"
#include "utils/constants/unusual_treatment_point.h"
#include "utils/formatters/date_formatter.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx {
namespace {

data::Relation relation(const char* resource, data::RelationKind kind, const char* foreignId) {
  return data::Relation{QString::fromLatin1(resource), kind, QString::fromLatin1(foreignId), {}};
}

// Element `i` of an office-visit row in its text form; none beyond the row's end or for null.
std::optional<QString> rowText(const Json& row, std::size_t i) {
  // The bounds test has to come before the null test, because indexing a const JSON array past its
  // end is not checked.
  if (i >= row.size() || row[i].is_null()) return std::nullopt;
  if (row[i].is_string()) return json::toQString(row[i].get_ref<const std::string&>());
  return json::displayText(row[i]);
}

// The type test keeps `get<bool>` from throwing, so a number 1 or a text "true" in the row counts
// as false.
bool rowIsTrue(const Json& row, std::size_t i) { return i < row.size() && row[i].is_boolean() && row[i].get<bool>(); }

TreatmentPlanPoint pointFromOfficeVisitRow(const Json& row) {
  TreatmentPlanPoint p;
  p.itemName = rowText(row, 0);
  p.treatmentModality = rowText(row, 1);
  const std::optional<QString> side = rowText(row, 2);
  // The comparison is exact: with any other text, or none, both sides keep the false they are
  // constructed with.
  if (side == u"B") {
    p.left = true;
    p.right = true;
  } else if (side == u"L") {
    p.left = true;
  } else if (side == u"R") {
    p.right = true;
  }
  // A row too short to have a type differs from one whose type is null. Three elements give
  // "body", a fourth of "Ear" gives "ear", and a null fourth clears the type, which `isBodyPoint`
  // again accepts as a body point.
  if (row.size() < 4) p.itemType = QStringLiteral("body");
  else if (const auto type = rowText(row, 3)) p.itemType = type->toLower();
  else p.itemType.reset();
  p.treatAtHome = rowIsTrue(row, 4);
  // Replaces the record's default of true, so a row with fewer than six elements ends up as not
  // treated in the office.
  p.treatedInOffice = rowIsTrue(row, 5);
  p.itemReason = rowText(row, 6);
  return p;
}

TreatmentPlanRecommendation recommendationFromOfficeVisitRow(const Json& row) {
  TreatmentPlanRecommendation r;
  r.category = rowText(row, 0);
  r.title = rowText(row, 1);
  r.channel = rowText(row, 2);
  r.imbalance = rowText(row, 3);
  r.treatAtHome = rowIsTrue(row, 4);
  r.treatedInOffice = rowIsTrue(row, 5);
  r.description = rowText(row, 6);
  r.libraryItemUuid = rowText(row, 7);
  return r;
}

// `flag` is a pointer to an optional<bool> member, which lets one helper serve both points and
// recommendations. A missing list, an empty one and unset flags all answer false.
template <class T, class F>
bool any(const std::optional<QList<T>>& list, F flag) {
  if (!list) return false;
  return std::any_of(list->begin(), list->end(), [&](const T& e) { return (e.*flag).value_or(false); });
}

}  // namespace

TreatmentPlan::TreatmentPlan()
    : JsonApiRecord(
          QStringLiteral("treatment-plans"),
          {{QStringLiteral("note"), relation("notes", data::RelationKind::belongsTo, "note_uuid")},
           {QStringLiteral("patient"), relation("patients", data::RelationKind::belongsTo, "patient_uuid")},
           {QStringLiteral("points"),
            relation("treatment-plan-points", data::RelationKind::hasMany, "treatment_plan_point_uuid")},
           {QStringLiteral("recommendations"), relation("treatment-plan-recommendations", data::RelationKind::hasMany,
                                                        "treatment_plan_recommendation_uuid")},
           {QStringLiteral("food"),
            relation("treatment-plan-foods", data::RelationKind::hasMany, "treatment_plan_food_uuid")}}) {}

bool TreatmentPlan::operator==(const TreatmentPlan&) const = default;

QCoro::Task<TreatmentPlan> TreatmentPlan::fetchPatientDateRequest(QString patientId, Timestamp instant,
                                                                  QStringList include) {
  data::JsonApiParameters parameters;
  parameters.includableResources = includableResources;
  parameters.include = std::move(include);
  // The offset is the one in force now, not the one at `instant`; the two agree as long as the
  // caller passes the present moment.
  parameters.filters["patient_date_pair"] = json::from(patientId + QLatin1Char(',') + instant.toString() +
                                                       QLatin1Char(',') + timezoneOffsetText(currentLocalOffset()));
  auto request = driverFetchMany(_resourceModel, parameters);
  Json flat = co_await request;
  // The service answers this query with one plan resource, not a page of them.
  if (flat.is_object() && flat.contains("items") && flat.contains("meta") && !flat.contains("id"))
    throw JsonTypeError("type error: the day's plan expected one record, got a list");
  co_return fromJson(flat);
}

QCoro::Task<TreatmentPlan> TreatmentPlan::addPointsRequest(QList<TreatmentPlanPoint> newPoints) {
  // Has to run before the body is built: it throws when there is no id, and `*id` is dereferenced
  // below without another test.
  validateIdentifier(id);
  Json list = Json::array();
  for (const TreatmentPlanPoint& p : newPoints) {
    Json point = Json::object();
    point["item_name"] = json::from(p.itemName);
    point["item_type"] = json::from(p.itemType);
    // An unset side is sent as an explicit null, so "left" and "right" are present in each point
    // of the request.
    point["left"] = p.left ? Json(*p.left) : Json(nullptr);
    point["right"] = p.right ? Json(*p.right) : Json(nullptr);
    point["treatment_modality"] = json::from(p.treatmentModality);
    point["item_reason"] = json::from(p.itemReason);
    list.push_back(std::move(point));
  }
  Json attributes = Json::object();
  attributes["id"] = json::from(*id);
  // The action's key for the list is "treatment-points", unlike the "points" under which the plan
  // reads its own relation.
  attributes["treatment-points"] = std::move(list);
  auto request = driverUpdate(_resourceModel, data::RecordPath(*id, QStringLiteral("add-points")), attributes,
                              std::nullopt, QStringLiteral("POST"));
  Json reply = co_await request;
  co_return fromJson(reply);
}

QCoro::Task<Json> TreatmentPlan::updateRecommendationRequest(QString libraryItemId, std::optional<bool> treatAtHome,
                                                             std::optional<bool> treatedInOffice) {
  validateIdentifier(id);
  Json attributes = Json::object();
  attributes["id"] = json::from(*id);
  attributes["library_item_uuid"] = json::from(libraryItemId);
  // Tests whether the flag was given, not its value: false is sent as false, while none leaves the
  // key out.
  if (treatAtHome) attributes["treat_at_home"] = *treatAtHome;
  if (treatedInOffice) attributes["treated_in_office"] = *treatedInOffice;
  auto request =
      driverUpdate(_resourceModel, data::RecordPath(*id, QStringLiteral("update-recommendation")), attributes);
  co_return co_await request;
}

QCoro::Task<> TreatmentPlan::repeatTreatmentRequest(std::optional<QString> planId, QString section) {
  // Checks and uses the `planId` argument; this object's own `id` plays no part, so the call can
  // be made on a plan that has none.
  validateIdentifier(planId);
  // The calendar day is taken in UTC and its midnight is then read as local time, without shifting
  // by the offset. At 23:30 on 1 January in a UTC-5 zone it is already 04:30 on the 2nd in UTC, so
  // the date sent is the 2nd at 00:00.
  const auto utcDay = date::floor<date::days>(clock().now());
  const Timestamp midnight = Timestamp::local(LocalTimePoint(std::chrono::microseconds(utcDay.time_since_epoch())));
  Json attributes = Json::object();
  attributes["id"] = json::from(*planId);
  attributes["section"] = json::from(section);
  attributes["date"] = midnight.toIsoString();
  auto request =
      driverUpdate(_resourceModel, data::RecordPath(*planId, QStringLiteral("repeat-treatment")), attributes);
  co_await request;
}

TreatmentPlan TreatmentPlan::fromOfficeVisitItem(const OfficeVisitItem& item) {
  const Json& data = item.data;
  TreatmentPlan plan;
  plan.id = item.uuid;
  plan.createdAt = item.createdAt;
  plan.updatedAt = item.updatedAt;
  plan.lastEditedBy = item.updatedBy;
  plan.locked = false;
  plan.treatmentMethod = json::optString(data, "modality");

  // The plan gets a note even when the data has none. A "note" that is not a text is passed over
  // without an error, unlike "modality" above.
  Note note;
  note.isHtml = true;
  const Json* text = json::member(data, "note");
  if (text && text->is_string()) note.noteText = json::toQString(text->get_ref<const std::string&>());
  plan.note = std::move(note);

  // Set to an empty list before the rows are looked at, so a rebuilt plan holds a list, never
  // none, even when the data has no usable rows.
  plan.points = QList<TreatmentPlanPoint>();
  if (const Json* rows = json::member(data, "points"); rows && rows->is_array())
    for (const Json& row : *rows)
      if (row.is_array()) plan.points->append(pointFromOfficeVisitRow(row));

  plan.recommendations = QList<TreatmentPlanRecommendation>();
  if (const Json* rows = json::member(data, "recommendations"); rows && rows->is_array())
    for (const Json& row : *rows)
      if (row.is_array()) plan.recommendations->append(recommendationFromOfficeVisitRow(row));

  // The raw object goes to `officeVisitFood`; the typed `food` list stays unset on a rebuilt plan.
  if (const Json* food = json::member(data, "food"); food && food->is_object()) plan.officeVisitFood = *food;
  return plan;
}

QList<TreatmentPlanPoint> TreatmentPlan::sortedPoints() const {
  if (!points) return {};
  std::array<QList<TreatmentPlanPoint>, 4> groups;
  // Relies on `group()` returning 1 to 4; a further group needs a larger array and its own append
  // below, or the index runs past the end.
  for (const TreatmentPlanPoint& p : *points) groups[std::size_t(p.group() - 1)].append(p);
  QList<TreatmentPlanPoint> out;
  out.reserve(points->size());
  out.append(TreatmentPlanPoint::_sortExtraordinaryVesselPairs(groups[0]));
  out.append(TreatmentPlanPoint::_sortYinYangDivergencePairs(groups[1]));
  out.append(TreatmentPlanPoint::_sortLeftRightDivergencePairs(groups[2]));
  out.append(groups[3]);
  return out;
}

// An ordinary point marked left and right adds 2. For a table row with a `pointCount` of 3, both
// sides add 6 if the row is sided; if it is not, the row adds 3 whatever the marks, even with
// neither side set.
int TreatmentPlan::pointsCount() const {
  if (!points) return 0;
  int count = 0;
  for (const TreatmentPlanPoint& p : *points) {
    const bool left = p.left.value_or(false), right = p.right.value_or(false);
    const std::optional<UnusualTreatmentPoint> row =
        UnusualTreatmentPoint::getByPointName(p.itemName.value_or(QString()));
    if (!row) count += int(left) + int(right);
    else if (row->sided) count += row->pointCount * (int(left) + int(right));
    else count += row->pointCount;
  }
  return count;
}

bool TreatmentPlan::hasNotes() const { return note && note->noteText && !note->noteText->isEmpty(); }

bool TreatmentPlan::hasHomeTreatmentPoints() const { return any(points, &TreatmentPlanPoint::treatAtHome); }

bool TreatmentPlan::hasHomecare() const { return any(recommendations, &TreatmentPlanRecommendation::treatAtHome); }

bool TreatmentPlan::hasExpandedCare() const {
  return any(recommendations, &TreatmentPlanRecommendation::treatedInOffice);
}

bool TreatmentPlan::isTodayPlan() const {
  if (!createdAt) return false;
  // Both times are converted to local before the dates are compared. In a UTC-5 zone a plan
  // created at 03:00 UTC on the 2nd therefore belongs to the 1st.
  return DateHelper::isSameDate(createdAt->asLocal(), Timestamp::nowUtc().asLocal());
}

// Copies field by field into a new plan, so a field added to the class keeps its constructed
// default in the copy until it is listed here.
TreatmentPlan TreatmentPlan::copyWith(std::optional<Note> newNote) const {
  TreatmentPlan copy;
  copy.id = id;
  copy.createdAt = createdAt;
  copy.updatedAt = updatedAt;
  copy.treatmentMethod = treatmentMethod;
  copy.locked = locked;
  copy.patient = patient;
  copy.points = points;  // implicitly shared: no element is copied
  copy.recommendations = recommendations;
  copy.food = food;
  // None means "keep the old note", so this method cannot remove a note; passing an empty `Note`
  // replaces it.
  copy.note = newNote ? std::move(newNote) : note;
  return copy;
}

}  // namespace vx
