#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/models/meridian.h"
#include "data_layer/models/pattern.h"
#include "data_layer/models/treatment_plan.h"
#include "state/state.h"

namespace vx::providers {

using TreatmentPlanRecord = std::shared_ptr<const TreatmentPlan>;

// Today's treatment plan of one patient (the family is keyed by the patient id): the plan of the
// local day of the build with its points, recommendations and note, and its foods with their
// channel, pattern and symptoms. The build watches nothing; the plan is fetched again only when
// the member is invalidated.
//
// The operations save each change and, for a change of the points or foods, raise the
// office-visit refresh flag through the container, so that the office-visit page reloads even
// when this member was released meanwhile. They act only while a plan is loaded (not loading,
// not failed); positions are positions in the plan's sortedPoints(), and a position outside it
// (negative or past the end) changes nothing. Every published plan is a new record. Request
// errors reach the caller.
class CurrentTreatmentPlan : public state::AsyncNotifier<TreatmentPlanRecord> {
public:
  QCoro::Task<TreatmentPlanRecord> build(state::Ref ref, QString patientId);

  // Copies one section ("points", "custom-treatments" or "food") of an earlier plan into today's
  // and fetches today's plan again. Another section word fails with std::invalid_argument
  // ("Invalid elementsToCopy: <word>") before any request.
  QCoro::Task<> repeatTreatment(std::optional<QString> planId, QString section);
  // Deletes the point at that position, loading until the plan is fetched again. True when a
  // point was deleted, false for a position outside the points, none without a plan. A failed
  // delete fetches the plan again too, then passes the error on.
  QCoro::Task<std::optional<bool>> deletePointIndex(qsizetype position);
  // Toggle "treat_at_home" / "treated_in_office" of the point at that position (an absent value
  // becomes true): published at once, then saved. A failed save puts the value back, publishes
  // the plan again and passes the error on.
  QCoro::Task<> toggleHome(qsizetype position);
  QCoro::Task<> toggleOffice(qsizetype position);
  // Toggles the side "L" (any other word: the right side) of the point at that position; a point
  // keeps at least one side. Published and saved, and put back on failure, like toggleHome.
  QCoro::Task<> togglePointSide(qsizetype position, QString side);
  // Adds the channel's pattern as a food of the plan, published once created. False when the
  // plan has it already, none without a plan.
  QCoro::Task<std::optional<bool>> addFood(reference::Meridian meridian, reference::Pattern pattern);
  // Deletes, one after the other, every food of that channel (and of that pattern, when given),
  // and publishes the plan without the deleted ones; a food whose delete failed stays, and the
  // first failure passes on afterwards. True when the plan has a food list (whether or not a food
  // matched), false when it has none, none without a plan.
  QCoro::Task<std::optional<bool>> removeFood(QString meridianId, std::optional<QString> patternId = std::nullopt);

  // Adds a point (sort orders 0; an empty reason is none), showing loading meanwhile when asked.
  // False, sending nothing, when a point of that name, type and modality is planned already; none
  // without a plan. A failed create puts the previous plan back and passes the error on.
  QCoro::Task<std::optional<bool>> addPoint(QString itemType, QString itemName, QString treatmentModality,
                                            std::optional<QString> reason, bool left, bool right,
                                            bool showLoading = true);
  // Adds points given as "name|type|modality|reason|left|right" ("true" marks a side) in one
  // "add-points" request, loading meanwhile. True when the reply carries the plan's points (they
  // replace the held ones), false when it carries none (the plan is published unchanged), none
  // without a plan. A failed request puts the previous plan back and passes the error on.
  QCoro::Task<std::optional<bool>> addPoints(QStringList packedPoints);
  // Deletes the first point of that name whose body kind (TreatmentPlanPoint::isBodyPoint) is
  // `bodyPoint`, then fetches the plan again; without loading the point leaves the published plan
  // at once. The refresh flag is raised before the request. False when no point matches, none
  // without a plan or points. A failed delete puts the previous plan back.
  QCoro::Task<std::optional<bool>> deletePointName(QString itemName, bool bodyPoint, bool showLoading = true);
  // Sends the plan's "update-recommendation" for a library item (a care flag only when given)
  // and puts the reply's recommendation in the plan: replacing the item's entry, or appended when
  // the plan has none. An empty reply removes the item's entry, and leaves the list as it was
  // when there is no such entry.
  QCoro::Task<> toggleRecommendation(QString libraryItemId, std::optional<bool> treatAtHome,
                                     std::optional<bool> treatedInOffice);
  // Refreshes the item's entry to the item's latest snapshot (its care flags sent as they are).
  // Sends nothing for an item the plan does not hold, but publishes an equal copy of the plan.
  QCoro::Task<> updateRecommendationSnapshot(QString libraryItemId);
  // Saves the plan's treatment note with the text: updates the plan's note, or creates one (type
  // "treatment", for the open patient) and links it to the plan by updating the plan. Nothing
  // when the text is the note's own. Never loading; a failure leaves the state as it was.
  QCoro::Task<> setTreatmentNote(QString text);

private:
  // The loaded plan: neither loading nor failed.
  const TreatmentPlan* loadedPlan() const;
  // Publishes the plan as a new record.
  void publish(TreatmentPlan plan);
  // Flips one flag of the point at that position (`flip` gives the new value, or none to leave
  // it), publishes, saves, and on failure puts the old value back.
  QCoro::Task<> togglePointFlag(qsizetype position, std::optional<bool> TreatmentPlanPoint::*flag,
                                std::optional<bool> (*flip)(const TreatmentPlanPoint&));
};

inline const auto currentTreatmentPlanProvider =
    state::asyncFamily<CurrentTreatmentPlan, QString>("currentTreatmentPlanProvider", state::Lifetime::released);

}  // namespace vx::providers
