/*
 * Asks for a page of one exam of the open patient, sorted by descending creation time, so that the
 * first record is the newest one.
 */
#include "providers/newest_exam_provider.h"

#include "providers/current_patient_provider.h"

namespace vx::providers {

QCoro::Task<ExamRecord> NewestExam::build(state::Ref ref) {
  const CurrentPatientRecord patient = ref.watch(currentPatientProvider);
  if (!patient->id) co_return ExamRecord();
  auto fetch = fetchExamPage(Json{{"patient_uuid", json::from(*patient->id)}}, QStringLiteral("-created_at"), 1, 1);
  const data::SearchResult<Exam> page = co_await std::move(fetch);
  co_return firstExam(page);
}

}  // namespace vx::providers
