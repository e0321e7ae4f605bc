/*
 * Chooses the exam to show and works out its place among the patient's exams, counted from 1 for
 * the newest. A current exam id is tried first, and the newest exam is the fallback. The result
 * goes two ways: the exam becomes this provider's data, and position and total are passed to the
 * stepper.
 */
#include "providers/paginated_current_exam_provider.h"

#include <utility>

#include "providers/current_exam_id_provider.h"
#include "providers/current_patient_provider.h"
#include "providers/paginated_exams_direction_provider.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::providers {
namespace {

const QString newestFirst = QStringLiteral("-created_at");

}  // namespace

QCoro::Task<ExamRecord> PaginatedCurrentExam::build(state::Ref ref) {
  const CurrentPatientRecord patient = ref.watch(currentPatientProvider);
  if (!patient->id) {
    ref.invalidate(paginatedExamsDirectionProvider);
    co_return ExamRecord();
  }
  const Json patientFilter = json::from(*patient->id);
  // Watched only after the patient test, so without a patient a change of the exam id does not
  // rebuild this provider.
  const std::optional<QString> examId = ref.watch(currentExamIdProvider);

  ExamRecord exam;
  if (examId) {
    Exam client;
    auto fetch = client.fetchById(*examId, examIncludes);
    Exam fetched = co_await std::move(fetch);
    // A record without id, or without the creation time its position is counted from, is none.
    if (fetched.id && fetched.createdAt) exam = std::make_shared<const Exam>(std::move(fetched));
  }

  int position = 0;
  int total = 0;
  // Also reached when an id was given but its record was rejected above.
  if (!exam) {
    auto fetch = fetchExamPage(Json{{"patient_uuid", patientFilter}}, newestFirst, 1, 1);
    const data::SearchResult<Exam> page = co_await std::move(fetch);
    exam = firstExam(page);
    total = int(page.totalResources);
    position = total > 0 ? 1 : 0;
  } else {
    // The patient's exams created at or before this one, itself left out: those older than it.
    Json countFilters{{"patient_uuid", patientFilter},
                      {"created_at", json::from(QStringLiteral("le,") + exam->createdAt->toFilterText())},
                      {"not-id", json::from(*exam->id)}};
    auto countFetch = fetchExamPage(std::move(countFilters), newestFirst, 1, 1);
    const data::SearchResult<Exam> counted = co_await std::move(countFetch);
    auto totalFetch = fetchExamPage(Json{{"patient_uuid", patientFilter}}, newestFirst, 1, 1);
    const data::SearchResult<Exam> all = co_await std::move(totalFetch);
    total = int(all.totalResources);
    // With 8 exams, 5 of them others created no later than this one, the position is 8 - 5 = 3,
    // the third newest. For the newest, 7 others remain and 8 - 7 = 1.
    position = total < 1 ? 0 : total - int(counted.totalResources);
    if (total < 1) total = 0;
  }
  // A build replaced during the fetches must not move the stepper, which may already show newer
  // numbers.
  if (!ref.alive()) co_return exam;
  ref.notifier(paginatedExamsDirectionProvider).update(position, total);
  co_return exam;
}

void PaginatedCurrentExam::markAsLoading() { setState(state::AsyncValue<ExamRecord>::loading()); }

void PaginatedCurrentExam::setExam(ExamRecord exam) { setData(std::move(exam)); }

}  // namespace vx::providers
