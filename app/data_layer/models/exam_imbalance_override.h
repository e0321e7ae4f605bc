#pragma once

#include <QString>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/contracts/json_api_record.h"
#include "data_layer/models/exam.h"

namespace vx {

// A practitioner's correction of the state of one channel of one exam
// (resource "exam-imbalance-overrides"). The word "treater_update" in `originalState` (and
// possibly in `state`) means the measured state is still to be filled in; the analysis completes
// such an override and saves it.
class ExamImbalanceOverride : public data::JsonApiRecord<ExamImbalanceOverride> {
public:
  ExamImbalanceOverride();

  std::optional<QString> meridian;  // "LU" ... "ST"
  std::optional<QString> state;  // wanted state, compared without regard to case
  std::optional<QString> originalState;  // measured state it replaces, or "treater_update"
  std::optional<QString> eamState;  // wanted state while EAM mode is on
  std::optional<Exam> exam;  // relation "exam"

  static auto fields() {
    using data::field;
    using O = ExamImbalanceOverride;
    return std::tuple_cat(data::baseFields<O>(),
                          std::make_tuple(field<O>("meridian", &O::meridian), field<O>("state", &O::state),
                                          field<O>("original_state", &O::originalState),
                                          field<O>("eam_state", &O::eamState), field<O>("exam", &O::exam)));
  }

  bool operator==(const ExamImbalanceOverride&) const = default;

  // Sets the state of one channel of an exam: PATCH exams/<examId>/vx-actions/override-imbalance
  // with "meridian", "original_state" ("normal" when none is given), then "state" and
  // "eam_state" only when given. Returns the unwrapped reply.
  template <class Access = data::CloudAccess>
  QCoro::Task<Json> overrideImbalance(std::optional<QString> eamState, QString examId, QString meridianName,
                                      std::optional<QString> originalStateName,
                                      std::optional<QString> stateName = std::nullopt) {
    data::requireCloudAccess<Access>();
    return overrideImbalanceRequest(std::move(eamState), std::move(examId), std::move(meridianName),
                                    std::move(originalStateName), std::move(stateName));
  }

  // The saver the analysis uses for a completed override: it takes the record's values at once
  // (the PATCH sends the override as it was when the save started) and updates it on the service.
  template <class Access = data::CloudAccess>
  static QCoro::Task<> saveCompleted(std::shared_ptr<ExamImbalanceOverride> record) {
    data::requireCloudAccess<Access>();
    return saveCompletedRequest(std::move(record));
  }

private:
  QCoro::Task<Json> overrideImbalanceRequest(std::optional<QString> eamState, QString examId, QString meridianName,
                                             std::optional<QString> originalStateName,
                                             std::optional<QString> stateName);
  static QCoro::Task<> saveCompletedRequest(std::shared_ptr<ExamImbalanceOverride> record);
};

}  // namespace vx
