#include "providers/exam_history/json_api_exam_history_query.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx {

QCoro::Task<ExamPage> JsonApiExamHistoryQuery::fetchMany(ExamListQuery query) const {
  // A query record of its own: not in screening mode, and never answered from the cache.
  Exam record;
  data::FetchManyQuery list;
  for (const auto& [name, value] : query.filters)
    list.filters[name.toStdString()] = value ? Json(value->toStdString()) : Json(nullptr);
  list.sortBy = query.sort;
  list.page = query.page;
  list.pageSize = query.pageSize;
  auto request = record.fetchMany(std::move(list));
  data::SearchResult<Exam> result = co_await request;
  ExamPage page;
  page.totalResources = static_cast<int>(result.totalResources);
  page.resources.reserve(static_cast<size_t>(result.resources.size()));
  for (Exam& exam : result.resources) page.resources.push_back(std::make_shared<const Exam>(std::move(exam)));
  co_return page;
}

}  // namespace vx
