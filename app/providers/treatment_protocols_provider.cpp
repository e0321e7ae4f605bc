/*
 * Fetches the protocols with one request and turns the resources of the returned page into a
 * shared list.
 */
#include "providers/treatment_protocols_provider.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::providers {

QCoro::Task<SharedList<reference::TreatmentProtocol>> TreatmentProtocols::build(state::Ref) {
  reference::TreatmentProtocol protocol;
  auto request = protocol.fetchMany();
  auto page = co_await request;
  co_return sharedRecords(std::move(page.resources));
}

}  // namespace vx::providers
