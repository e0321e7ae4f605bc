/*
 * Fetches the treatment types with one request and returns that page's resources, without asking
 * for further pages.
 */
#include "providers/treatment_types_provider.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::providers {

QCoro::Task<QList<TreatmentType>> TreatmentTypes::build(state::Ref) {
  TreatmentType blank;
  auto request = blank.fetchMany();
  const data::SearchResult<TreatmentType> page = co_await std::move(request);
  co_return page.resources;
}

}  // namespace vx::providers
