#pragma once

#include "core/treatment_derivation/exam_history_query.h"

namespace vx {

// Earlier exams of a patient through the exam record's list operation on the cloud service
// (resource "exams"): each filter as filter[name]=value in the query's order, its sort, page and
// page size. Request failures reach the caller unchanged.
class JsonApiExamHistoryQuery final : public ExamHistoryQuery {
public:
  QCoro::Task<ExamPage> fetchMany(ExamListQuery query) const override;
};

}  // namespace vx
