#include "data_layer/models/probe.h"

namespace vx {

Probe::Probe() : JsonApiRecord(QStringLiteral("probes")) {}

QCoro::Task<data::SearchResult<Probe>> Probe::fetchMany() {
  data::FetchManyQuery query;
  query.page = 1;
  query.pageSize = 1000;
  query.sortBy = QStringLiteral("-last_used_at");
  auto request = JsonApiRecord::fetchMany(std::move(query));
  co_return co_await request;
}

}  // namespace vx
