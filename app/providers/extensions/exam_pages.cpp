/*
 * Fetches a page of exams with their relations through a short-lived Exam, and picks the first
 * exam of such a page.
 */
#include "providers/extensions/exam_pages.h"
#include "data_layer/cloud/cloud_access.h"

#include <utility>

namespace vx::providers {

QCoro::Task<data::SearchResult<Exam>> fetchExamPage(Json filters, QString sort, qint64 page, qint64 pageSize) {
  data::FetchManyQuery query;
  query.filters = std::move(filters);
  query.sortBy = std::move(sort);
  query.page = page;
  query.pageSize = pageSize;
  query.include = examIncludes;
  Exam client;
  auto request = client.fetchMany(std::move(query));
  co_return co_await std::move(request);
}

ExamRecord firstExam(const data::SearchResult<Exam>& page) {
  if (page.resources.empty()) return nullptr;
  // Copies the exam, so the record stays valid after the page has gone.
  return std::make_shared<const Exam>(page.resources.front());
}

}  // namespace vx::providers
