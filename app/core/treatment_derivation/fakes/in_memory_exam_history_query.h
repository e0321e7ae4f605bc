#pragma once

#include <exception>
#include <vector>

#include "core/treatment_derivation/exam_history_query.h"

namespace vx {

// Test equipment: answers the expert option's exam queries from memory and records every query
// it was asked, exactly as asked. A query whose "created_at" filter starts with "lt," gets
// `earlier`; any other gets `window`. With `failure` set, every query raises it instead.
class InMemoryExamHistoryQuery : public ExamHistoryQuery {
public:
  ExamPage earlier;
  ExamPage window;
  std::exception_ptr failure;
  mutable std::vector<ExamListQuery> asked;

  QCoro::Task<ExamPage> fetchMany(ExamListQuery query) const override {
    asked.push_back(query);
    if (failure) std::rethrow_exception(failure);
    co_return isEarlierQuery(query) ? earlier : window;
  }

  static ExamPage pageOf(std::vector<std::shared_ptr<const Exam>> exams) {
    ExamPage page;
    page.totalResources = static_cast<int>(exams.size());
    page.resources = std::move(exams);
    return page;
  }

private:
  static bool isEarlierQuery(const ExamListQuery& q) {
    for (const auto& [name, value] : q.filters)
      if (name == u"created_at") return value && value->startsWith(u"lt,");
    return false;
  }
};

}  // namespace vx
