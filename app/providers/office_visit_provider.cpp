/*
 * Retrieves the visit history by the open patient's id and publishes it as a shared const record;
 * without an id a default-constructed record stands in, so the pointer is not null.
 */
#include "providers/office_visit_provider.h"

#include "providers/current_patient_provider.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::providers {

QCoro::Task<OfficeVisitRecord> OfficeVisit::build(state::Ref ref) {
  const CurrentPatientRecord patient = ref.watch(currentPatientProvider);
  if (!patient->id) co_return std::make_shared<const vx::OfficeVisit>();
  vx::OfficeVisit client;
  auto request = client.retrieve(*patient->id);
  vx::OfficeVisit visit = co_await std::move(request);
  co_return std::make_shared<const vx::OfficeVisit>(std::move(visit));
}

}  // namespace vx::providers
