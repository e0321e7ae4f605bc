#include "core/treatment_derivation/exam_history_query.h"

#include <date/date.h>

namespace vx {
namespace {

std::shared_ptr<const ExamHistoryQuery>& installed() {
  static std::shared_ptr<const ExamHistoryQuery> query;
  return query;
}

ExamListQuery historyQuery(const std::optional<QString>& patientId, QString createdAtFilter, int pageSize) {
  ExamListQuery q;
  q.filters = {{QStringLiteral("patient_uuid"), patientId},
               {QStringLiteral("created_at"), std::move(createdAtFilter)},
               {QStringLiteral("screening_mode"), QStringLiteral("false")}};
  q.sort = QStringLiteral("-created_at");
  q.page = 1;
  q.pageSize = pageSize;
  return q;
}

}  // namespace

QString examFilterTime(TimePoint t) {
  const auto ms = std::chrono::floor<std::chrono::milliseconds>(t);
  return QString::fromStdString(date::format("%F %T", ms)) + QLatin1Char('Z');
}

ExamListQuery ExamListQuery::earlierExam(const std::optional<QString>& patientId, TimePoint createdAt) {
  return historyQuery(patientId, QStringLiteral("lt,") + examFilterTime(createdAt), 1);
}

ExamListQuery ExamListQuery::lastSixtyDays(const std::optional<QString>& patientId, TimePoint createdAt) {
  const TimePoint from = createdAt - std::chrono::days(60);
  return historyQuery(patientId, examFilterTime(from) + QLatin1Char(',') + examFilterTime(createdAt), 10);
}

std::shared_ptr<const ExamHistoryQuery> installedExamHistoryQuery() { return installed(); }
void installExamHistoryQuery(std::shared_ptr<const ExamHistoryQuery> query) { installed() = std::move(query); }

}  // namespace vx
