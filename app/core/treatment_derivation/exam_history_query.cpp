/*
 * Builds the two list requests the expert option uses to find a patient's earlier exams, and keeps
 * the process-wide query object that sends them. Both requests go through historyQuery and differ
 * in their creation-time filter and page size. Times enter the filters through examFilterTime,
 * which writes them digit by digit.
 */
#include "core/treatment_derivation/exam_history_query.h"

#include <date/date.h>

namespace vx {
namespace {

// The pointer is created on first use and stays null until installExamHistoryQuery assigns it.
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
  // Rounding down, not toward zero, keeps times before 1970 on the right day: one millisecond
  // before the epoch becomes 1969-12-31 23:59:59.999.
  const auto ms = floor<milliseconds>(t);
  const auto day = floor<date::days>(ms);
  const date::year_month_day ymd{day};
  const int year = static_cast<int>(ymd.year());
  // Years of four digits are written directly; any other goes through the general formatter.
  if (year < 1000 || year > 9999) return QString::fromStdString(date::format("%F %T", ms)) + QLatin1Char('Z');
  const date::hh_mm_ss<milliseconds> time{ms - day};
  // "YYYY-MM-DD HH:MM:SS.mmmZ"
  char text[24];
  // Fills the field from its last digit to its first, padding with zeros: put(20, 7, 3) writes
  // "007" at positions 20 to 22.
  const auto put = [&text](int at, long long value, int width) {
    for (int i = width - 1; i >= 0; --i, value /= 10) text[at + i] = static_cast<char>('0' + value % 10);
  };
  put(0, year, 4);
  text[4] = '-';
  put(5, static_cast<unsigned>(ymd.month()), 2);
  text[7] = '-';
  put(8, static_cast<unsigned>(ymd.day()), 2);
  text[10] = ' ';
  put(11, time.hours().count(), 2);
  text[13] = ':';
  put(14, time.minutes().count(), 2);
  text[16] = ':';
  put(17, time.seconds().count(), 2);
  text[19] = '.';
  put(20, time.subseconds().count(), 3);
  text[23] = 'Z';
  // The buffer has no terminating zero, so its length of 24 must be passed.
  return QString::fromLatin1(text, sizeof text);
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
