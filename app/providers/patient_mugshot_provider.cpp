/*
 * Loads, creates and deletes one patient's photo on the server and keeps the provider's state in
 * step. Both changes take the ref before waiting and publish only if it is still alive afterwards.
 */
#include "providers/patient_mugshot_provider.h"

#include "data_layer/models/patient.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::providers {

QCoro::Task<Mugshot> PatientMugshot::build(state::Ref, const QString& patientId) {
  vx::PatientMugshot query;
  auto request = query.fetchMany(Json{{"patient_uuid", json::toStd(patientId)}});
  auto page = co_await request;
  // Both the reported total and the list are checked, so front() is never called on an empty page.
  if (page.totalResources < 1 || page.resources.isEmpty()) co_return Mugshot();
  co_return std::make_shared<const vx::PatientMugshot>(std::move(page.resources.front()));
}

QCoro::Task<vx::PatientMugshot> PatientMugshot::save(QString base64, QString extension, QString fileName,
                                                     QString patientId) {
  const state::Ref r = ref();
  vx::PatientMugshot mugshot;
  vx::Patient patient;
  patient.id = std::move(patientId);
  mugshot.patient = std::move(patient);
  mugshot.base64 = std::move(base64);
  mugshot.filename = std::move(fileName);
  mugshot.extension = std::move(extension);
  auto request = mugshot.create();
  co_await request;
  if (r.alive()) setData(std::make_shared<const vx::PatientMugshot>(mugshot));
  co_return mugshot;
}

QCoro::Task<> PatientMugshot::deleteMugshot() {
  const auto& current = state();
  const Mugshot* held = current.valueOrNull();
  // Loading alone is enough to return, even if an earlier photo is still readable in the state, so
  // a delete never runs against a photo being reloaded.
  if (current.isLoading() || !held || !*held) co_return;
  const state::Ref r = ref();
  // A copy of its own to send with: the published record stays untouched.
  vx::PatientMugshot mugshot = **held;
  auto request = mugshot.destroy();
  co_await request;
  if (r.alive()) setData(nullptr);
}

}  // namespace vx::providers
