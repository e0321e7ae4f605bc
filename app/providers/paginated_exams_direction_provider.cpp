/*
 * Steps through the patient's exams by position, where 1 is the newest. A step publishes the new
 * position first and then fetches the one exam at that place, handing it to the current-exam
 * provider. That provider in turn calls update when it has placed an exam itself.
 */
#include "providers/paginated_exams_direction_provider.h"

#include <utility>

#include "providers/current_patient_provider.h"
#include "providers/paginated_current_exam_provider.h"

namespace vx::providers {

PaginatedExamsDirectionState PaginatedExamsDirection::build(state::Ref) {
  // A new build has no patient listener yet, so the next refresh has to register one.
  followsPatient_ = false;
  return std::make_shared<const PaginatedExamsDirectionData>();
}

void PaginatedExamsDirection::update(int position, int total) {
  if (position < 0 || total < 0 || position > total) return;
  auto next = std::make_shared<PaginatedExamsDirectionData>(*state());
  next->totalExamsCount = total;
  next->nthExam = position;
  next->lastTransitionDirection = 0;
  setState(std::move(next));
}

// Towards newer exams, so the number falls: from 3 of 8 to 2 of 8. At position 1, or 0 without
// exams, nothing moves.
QCoro::Task<> PaginatedExamsDirection::next() {
  if (state()->nthExam <= 1) co_return;
  auto moved = std::make_shared<PaginatedExamsDirectionData>(*state());
  moved->nthExam -= 1;
  moved->lastTransitionDirection = -1;
  setState(std::move(moved));
  auto refresh = refreshExamData();
  co_await std::move(refresh);
}

QCoro::Task<> PaginatedExamsDirection::prev() {
  if (state()->nthExam >= state()->totalExamsCount) co_return;
  auto moved = std::make_shared<PaginatedExamsDirectionData>(*state());
  moved->nthExam += 1;
  moved->lastTransitionDirection = 1;
  setState(std::move(moved));
  auto refresh = refreshExamData();
  co_await std::move(refresh);
}

QCoro::Task<> PaginatedExamsDirection::refreshExamData() {
  const state::Ref r = ref();
  const int position = state()->nthExam;
  if (position < 1 || position > state()->totalExamsCount) co_return;
  // The flag keeps it to one listener per build; otherwise each step would add another.
  if (!followsPatient_) {
    // From now on another patient starts the stepper again (until its next build).
    followsPatient_ = true;
    r.listen(currentPatientProvider, nullptr, [r] { r.invalidateSelf(); });
  }
  const CurrentPatientRecord patient = r.read(currentPatientProvider);
  if (!patient->id) co_return;
  r.notifier(paginatedCurrentExamProvider).markAsLoading();
  auto fetch =
      fetchExamPage(Json{{"patient_uuid", json::from(*patient->id)}}, QStringLiteral("-created_at"), position, 1);
  const data::SearchResult<Exam> page = co_await std::move(fetch);
  if (!r.alive()) co_return;
  const ExamRecord exam = firstExam(page);
  if (!exam) co_return;
  r.notifier(paginatedCurrentExamProvider).setExam(exam);
  // Copied from the state after the wait, so steps taken meanwhile are kept. The last id and key
  // must be filled before the current ones are overwritten.
  auto shown = std::make_shared<PaginatedExamsDirectionData>(*state());
  shown->lastExamId = shown->currentExamId;
  shown->lastExamKey = shown->currentExamKey;
  shown->currentExamId = exam->id;
  shown->currentExamKey = ExamPageKey{exam->id.value_or(QString())};
  setState(std::move(shown));
}

}  // namespace vx::providers
