/*
 * Fetches the recently opened patients into a shared, immutable result and reports an opened
 * patient to the service through a separate client, without touching the state held here.
 */
#include "providers/recent_patients_provider.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::providers {

QCoro::Task<std::shared_ptr<const vx::RecentPatients>> RecentPatients::build(state::Ref) {
  vx::RecentPatients client;
  auto request = client.retrieve();
  auto recent = co_await request;
  co_return std::make_shared<const vx::RecentPatients>(std::move(recent));
}

QCoro::Task<> RecentPatients::updateLastOpenedAtPatient(QString patientId) {
  vx::RecentPatients client;
  auto request = client.update(std::move(patientId));
  co_await request;
}

}  // namespace vx::providers
