#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_layer/models/exam.h"

namespace vx {

// One list request for exams, as the exam record's list operation sends it: each filter as
// "filter[name]=value" in this order, the sort, the page number and the page size. A filter
// whose value is none is sent as the record layer sends a missing value.
struct ExamListQuery {
  std::vector<std::pair<QString, std::optional<QString>>> filters;
  QString sort;
  int page = 1;
  int pageSize = 0;

  bool operator==(const ExamListQuery&) const = default;

  // The patient's latest non-screening exam created before `createdAt`: filters "patient_uuid",
  // "created_at" = "lt," + time, "screening_mode" = "false"; sort "-created_at", page 1, size 1.
  static ExamListQuery earlierExam(const std::optional<QString>& patientId, TimePoint createdAt);
  // The patient's non-screening exams of the 60 days up to `createdAt` (both ends as times joined
  // by a comma), newest first, page 1, size 10.
  static ExamListQuery lastSixtyDays(const std::optional<QString>& patientId, TimePoint createdAt);
};

// A time as the exam filters carry it: "2023-11-14 22:13:20.000Z" (UTC, milliseconds).
QString examFilterTime(TimePoint t);

// One page of exams: the page's records in the service's order and the count of all matches.
struct ExamPage {
  std::vector<std::shared_ptr<const Exam>> resources;
  int totalResources = 0;
};

// Earlier exams of a patient for the expert option. The application's implementation sends the
// query through the exam record's list operation (resource "exams", a query record that is not
// cacheable and not in screening mode); a failed request raises the request layer's error.
class ExamHistoryQuery {
public:
  virtual ~ExamHistoryQuery() = default;
  virtual QCoro::Task<ExamPage> fetchMany(ExamListQuery query) const = 0;
};

// The query the expert option uses unless given one; none until the application installs it.
std::shared_ptr<const ExamHistoryQuery> installedExamHistoryQuery();
void installExamHistoryQuery(std::shared_ptr<const ExamHistoryQuery> query);

}  // namespace vx
