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
  using namespace std::chrono;
  const auto ms = floor<milliseconds>(t);
  const auto day = floor<date::days>(ms);
  const date::year_month_day ymd{day};
  const int year = static_cast<int>(ymd.year());
  // Years of four digits are written directly; any other goes through the general formatter.
  if (year < 1000 || year > 9999) return QString::fromStdString(date::format("%F %T", ms)) + QLatin1Char('Z');
  const date::hh_mm_ss<milliseconds> time{ms - day};
  return QString::asprintf("%04d-%02u-%02u %02d:%02d:%02d.%03dZ", year, static_cast<unsigned>(ymd.month()),
                           static_cast<unsigned>(ymd.day()), static_cast<int>(time.hours().count()),
                           static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()),
                           static_cast<int>(time.subseconds().count()));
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
