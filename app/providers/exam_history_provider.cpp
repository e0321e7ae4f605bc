/*
 * Builds the current patient's exam list by turning the time limit and the order into one
 * filtered, sorted request for the first page.
 */
#include "providers/exam_history_provider.h"

#include "providers/current_patient_provider.h"

namespace vx::providers {

QCoro::Task<SharedList<Exam>> ExamHistory::build(state::Ref ref, std::optional<Timestamp> until, bool newestFirst) {
  const CurrentPatientRecord patient = ref.watch(currentPatientProvider);
  if (!patient->id) co_return SharedList<Exam>();
  Json filters{{"patient_uuid", json::from(*patient->id)}};
  // The comparison travels inside the value: "le," before the time also keeps exams created
  // exactly at it.
  if (until) filters["created_at"] = json::from(QStringLiteral("le,") + until->toString());
  auto fetch = fetchExamPage(std::move(filters),
                             newestFirst ? QStringLiteral("-created_at") : QStringLiteral("created_at"), 1, pageSize);
  const data::SearchResult<Exam> page = co_await std::move(fetch);
  co_return sharedRecords(page.resources);
}

}  // namespace vx::providers
