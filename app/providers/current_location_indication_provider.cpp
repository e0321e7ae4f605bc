/*
 * Drafts or fetches one location marking and stores its points. save runs its requests on a local
 * copy and publishes that copy once they have all succeeded.
 */
#include "providers/current_location_indication_provider.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::providers {

QCoro::Task<LocationIndicationRecord> CurrentLocationIndication::build(state::Ref, QString patientId,
                                                                       std::optional<QString> recordId) {
  if (!recordId) {
    auto record = std::make_shared<PatientLocationIndication>();
    record->patient = Patient::withIdOnly(std::move(patientId));
    co_return record;
  }
  PatientLocationIndication blank;
  auto request = blank.fetchById(*recordId, {QStringLiteral("points")});
  co_return std::make_shared<const PatientLocationIndication>(co_await std::move(request));
}

QCoro::Task<bool> CurrentLocationIndication::save(QList<PatientLocationIndicationPoint> points) {
  if (!state().isData()) co_return false;
  PatientLocationIndication record = *state().value();
  const state::Ref r = ref();
  // The create has to finish before the points are synced, since both run on this same object and
  // the points belong to a stored marking.
  if (!record.id) {
    auto create = record.create();
    co_await std::move(create);
  }
  auto sync = record.syncPoints(std::move(points));
  co_await std::move(sync);
  // The state is untouched until here, so an error from either request leaves the earlier record
  // published.
  if (r.alive()) setData(std::make_shared<const PatientLocationIndication>(std::move(record)));
  co_return true;
}

}  // namespace vx::providers
