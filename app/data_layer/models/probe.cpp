/*
 * Loads the clinic's probes in one sorted request.
 */
#include "data_layer/models/probe.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx {

Probe::Probe() : JsonApiRecord(QStringLiteral("probes")) {}

QCoro::Task<data::SearchResult<Probe>> Probe::fetchManyRequest() {
  data::FetchManyQuery query;
  query.page = 1;
  query.pageSize = 1000;
  // The leading minus sorts descending, so the most recently used probes survive the 1000 limit.
  query.sortBy = QStringLiteral("-last_used_at");
  auto request = JsonApiRecord::fetchMany(std::move(query));
  co_return co_await request;
}

}  // namespace vx
