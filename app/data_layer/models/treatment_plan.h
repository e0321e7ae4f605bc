#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/contracts/json_api_record.h"
#include "data_layer/models/note.h"
#include "data_layer/models/patient.h"
#include "utils/timestamp.h"

namespace vx {

struct OfficeVisitItem;
class TreatmentPlanPoint;
class TreatmentPlanRecommendation;
class TreatmentPlanFood;

// What a practitioner chose for one patient on one day (resource "treatment-plans"): the points
// to treat, the custom treatments from the clinic's library, the dietary patterns, a treatment
// note and the modality. The three lists change only through their own records and the plan's
// server actions, so the plan writes only its own attributes and its two parents.
class TreatmentPlan : public data::JsonApiRecord<TreatmentPlan> {
public:
  TreatmentPlan();

  std::optional<bool> locked = false;
  std::optional<QString> treatmentMethod;
  std::optional<Note> note;  // relation "note"
  std::optional<Patient> patient;  // relation "patient"
  std::optional<QList<TreatmentPlanPoint>> points;  // relation "points"
  std::optional<QList<TreatmentPlanRecommendation>> recommendations;  // relation "recommendations"
  std::optional<QList<TreatmentPlanFood>> food;  // relation "food"
  // The office-visit data's "food" object of a plan rebuilt from the visit history ("patterns",
  // "foods"); not part of the JSON, none on every other plan.
  std::optional<Json> officeVisitFood;

  // What the plan writes.
  static auto writtenFields() {
    using data::field;
    using T = TreatmentPlan;
    return std::tuple_cat(
        data::baseFields<T>(),
        std::make_tuple(field<T>("locked", &T::locked), field<T>("note", &T::note), field<T>("patient", &T::patient),
                        field<T>("treatment_method", &T::treatmentMethod)));
  }
  // What the plan reads: the written fields, then the three lists.
  static auto fields() {
    using data::field;
    using T = TreatmentPlan;
    return std::tuple_cat(
        writtenFields(), std::make_tuple(field<T>("points", &T::points),
                                         field<T>("recommendations", &T::recommendations), field<T>("food", &T::food)));
  }

  // Defined where the related records are complete.
  bool operator==(const TreatmentPlan&) const;

  // The plan of a patient for the local day of `instant` (the caller passes now, in UTC), with
  // the given relations included. The filter "patient_date_pair" is the patient id, the instant
  // and the local zone's current offset, joined by ",". ParamException for an include name that
  // is not one of the five relations (nothing is sent).
  template <class Access = data::CloudAccess>
  QCoro::Task<TreatmentPlan> fetchPatientDate(QString patientId, Timestamp instant, QStringList include) {
    data::requireCloudAccess<Access>();
    return fetchPatientDateRequest(std::move(patientId), std::move(instant), std::move(include));
  }
  // Sends the points in one POST of the "add-points" action (name, type, sides, modality and
  // reason of each) and returns the plan the service answers with. ModelIdentifierException
  // without an id (nothing is sent).
  template <class Access = data::CloudAccess>
  QCoro::Task<TreatmentPlan> addPoints(QList<TreatmentPlanPoint> newPoints) {
    data::requireCloudAccess<Access>();
    return addPointsRequest(std::move(newPoints));
  }
  // Makes a library item a custom treatment of the plan; a care flag is sent only when given.
  // Returns the reply's object (the recommendation, or empty when it was removed).
  // ModelIdentifierException without an id.
  template <class Access = data::CloudAccess>
  QCoro::Task<Json> updateRecommendation(QString libraryItemId, std::optional<bool> treatAtHome = std::nullopt,
                                         std::optional<bool> treatedInOffice = std::nullopt) {
    data::requireCloudAccess<Access>();
    return updateRecommendationRequest(std::move(libraryItemId), std::move(treatAtHome), std::move(treatedInOffice));
  }
  // Repeats one section ("points", "custom-treatments" or "food") of the plan with the id
  // `planId` for today: the date sent is the current UTC day at local midnight,
  // "2026-01-01T00:00:00.000". ModelIdentifierException without an id (nothing is sent).
  template <class Access = data::CloudAccess>
  QCoro::Task<> repeatTreatment(std::optional<QString> planId, QString section) {
    data::requireCloudAccess<Access>();
    return repeatTreatmentRequest(std::move(planId), std::move(section));
  }

  // A plan rebuilt from an office-visit item without any request. Missing or short rows give
  // null or false; rows that are not lists are skipped. JsonTypeError for a "modality" that is
  // present and not a text.
  static TreatmentPlan fromOfficeVisitItem(const OfficeVisitItem& item);

  // The points in plan order of the views: sort groups 1 to 4, groups 1 to 3 in their pair
  // orders, group 4 as the plan holds them. A new list.
  QList<TreatmentPlanPoint> sortedPoints() const;
  // The number of needles: per marked side, except for the points of the unusual-point table.
  int pointsCount() const;
  bool hasNotes() const;
  bool hasHomeTreatmentPoints() const;
  bool hasHomecare() const;
  bool hasExpandedCare() const;
  // Created on the current local calendar day.
  bool isTodayPlan() const;

  // The same plan with another note (the old one when none is given). The point,
  // recommendation and food lists are the same lists; deletion time, last editor and the
  // office-visit food are not carried over.
  TreatmentPlan copyWith(std::optional<Note> newNote = std::nullopt) const;

private:
  QCoro::Task<TreatmentPlan> fetchPatientDateRequest(QString patientId, Timestamp instant, QStringList include);
  QCoro::Task<TreatmentPlan> addPointsRequest(QList<TreatmentPlanPoint> newPoints);
  QCoro::Task<Json> updateRecommendationRequest(QString libraryItemId, std::optional<bool> treatAtHome,
                                                std::optional<bool> treatedInOffice);
  QCoro::Task<> repeatTreatmentRequest(std::optional<QString> planId, QString section);
};

}  // namespace vx

#include "data_layer/models/treatment_plan_food.h"
#include "data_layer/models/treatment_plan_point.h"
#include "data_layer/models/treatment_plan_recommendation.h"
