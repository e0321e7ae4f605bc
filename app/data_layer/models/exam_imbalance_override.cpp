/*
 * Sends a practitioner's channel correction in two ways: as an action on the exam, built from the
 * arguments alone, or as an update of an existing override record shared between exam copies.
 */
#include "data_layer/models/exam_imbalance_override.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx {

ExamImbalanceOverride::ExamImbalanceOverride()
    : JsonApiRecord(
          QStringLiteral("exam-imbalance-overrides"),
          {{QStringLiteral("exam"),
            data::Relation{QStringLiteral("exams"), data::RelationKind::belongsTo, QStringLiteral("exam_uuid"), {}}}}) {
}

QCoro::Task<Json> ExamImbalanceOverride::overrideImbalanceRequest(std::optional<QString> eamStateName, QString examId,
                                                                  QString meridianName,
                                                                  std::optional<QString> originalStateName,
                                                                  std::optional<QString> stateName) {
  Json attributes = Json::object();
  attributes["id"] = json::from(examId);
  attributes["meridian"] = json::from(meridianName);
  // An absent original state becomes "normal", while the two wanted states below are left out when
  // absent. With only "state" given, the body holds "id", "meridian", "original_state" and
  // "state".
  attributes["original_state"] = json::from(originalStateName.value_or(QStringLiteral("normal")));
  if (stateName) attributes["state"] = json::from(*stateName);
  if (eamStateName) attributes["eam_state"] = json::from(*eamStateName);
  auto request =
      driverUpdate(QStringLiteral("exams"), data::RecordPath(examId, QStringLiteral("override-imbalance")), attributes);
  co_return co_await request;
}

// The record must not be null. Holding the shared pointer by value keeps it alive while the
// request runs.
QCoro::Task<> ExamImbalanceOverride::saveCompletedRequest(std::shared_ptr<ExamImbalanceOverride> record) {
  // The copy is taken before anything waits: a later change of the shared record is not sent.
  ExamImbalanceOverride snapshot = *record;
  auto request = snapshot.update();
  co_await request;
  // Only the timestamp is copied back. Assigning the whole snapshot would undo edits made to the
  // shared record during the wait.
  record->updatedAt = snapshot.updatedAt;
}

}  // namespace vx
