/*
 * Names the resource and requests the clinic's treatment types as a single page, without asking
 * for a second one.
 */
#include "data_layer/models/treatment_type.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx {

TreatmentType::TreatmentType() : JsonApiRecord(QStringLiteral("treatment-types")) {}

QCoro::Task<data::SearchResult<TreatmentType>> TreatmentType::fetchManyRequest() {
  data::FetchManyQuery query;
  query.pageSize = 100;
  auto request = JsonApiRecord::fetchMany(std::move(query));
  co_return co_await request;
}

}  // namespace vx
