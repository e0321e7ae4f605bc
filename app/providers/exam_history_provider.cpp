#include "providers/exam_history_provider.h"

#include "providers/current_patient_provider.h"

namespace vx::providers {

QCoro::Task<QList<ExamRecord>> ExamHistory::build(state::Ref ref, std::optional<Timestamp> until, bool newestFirst) {
  const CurrentPatientRecord patient = ref.watch(currentPatientProvider);
  if (!patient->id) co_return QList<ExamRecord>();
  Json filters{{"patient_uuid", json::from(*patient->id)}};
  if (until) filters["created_at"] = json::from(QStringLiteral("le,") + until->toString());
  auto fetch = fetchExamPage(std::move(filters),
                             newestFirst ? QStringLiteral("-created_at") : QStringLiteral("created_at"), 1, pageSize);
  const data::SearchResult<Exam> page = co_await std::move(fetch);
  QList<ExamRecord> exams;
  exams.reserve(page.resources.size());
  for (const Exam& exam : page.resources) exams.push_back(std::make_shared<const Exam>(exam));
  co_return exams;
}

}  // namespace vx::providers
