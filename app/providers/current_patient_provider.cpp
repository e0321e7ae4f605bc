#include "providers/current_patient_provider.h"

#include "providers/current_exam_id_provider.h"
#include "utils/app_state_globals.h"
#include "utils/json.h"
#include "utils/spawn.h"
#include "utils/sqlite/sqlite_cache.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::providers {

namespace {

// The patient's cached row gets exactly these three columns, no relationships.
QCoro::Task<> cacheMugshot(Json row) {
  SqliteCache::upsert(QStringLiteral("patients"), row);
  co_return;
}

// The open patient may hold only some of its fields (a search row, a recent patient): only the
// attributes that changed are sent, never the missing ones as nulls.
QCoro::Task<> saveChangedAttributes(CurrentPatientRecord before, CurrentPatientRecord after) {
  Patient request = *after;
  auto save = request.updateChanges(*before);
  co_await std::move(save);
}

}  // namespace

CurrentPatientRecord CurrentPatient::build(state::Ref) {
  auto patient = std::make_shared<Patient>();
  patient->skinTone = QStringLiteral("light");
  return patient;
}

void CurrentPatient::set(CurrentPatientRecord patient) {
  if (patient->id != state()->id) ref().invalidate(currentExamIdProvider);
  appCrashReportData().setPatientInfo(patient->fullRealName(), patient->id.value_or(QString()));
  setState(std::move(patient));
}

void CurrentPatient::setLocallyMugshotId(std::optional<QString> mugshotId) {
  auto next = std::make_shared<Patient>(*state());
  next->mugshotUuid = mugshotId;
  next->mugshotFileExistsOnCloud = mugshotId.has_value();
  Json row = Json::object();
  row["id"] = next->id ? Json(next->id->toStdString()) : Json(nullptr);
  row["mugshot_uuid"] = mugshotId ? Json(mugshotId->toStdString()) : Json(nullptr);
  row["mugshot_exists_on_disk"] = mugshotId.has_value();
  setState(std::move(next));
  spawn(cacheMugshot(std::move(row)));
}

void CurrentPatient::updateEmailLocally(QString email) {
  auto next = std::make_shared<Patient>(*state());
  next->email = std::move(email);
  setState(std::move(next));
}

QCoro::Task<> CurrentPatient::setAnonymousNickname(std::optional<QString> nickname) {
  return changeAndSave(&Patient::anonymousNickname, std::move(nickname));
}

QCoro::Task<> CurrentPatient::updateGraphEffectiveGender(QString gender) {
  return changeAndSave(&Patient::graphEffectiveGender, std::move(gender));
}

QCoro::Task<> CurrentPatient::changeAndSave(std::optional<QString> Patient::*field, std::optional<QString> value) {
  const CurrentPatientRecord before = state();
  auto next = std::make_shared<Patient>(*before);
  (*next).*field = std::move(value);
  setState(next);
  auto save = saveChangedAttributes(before, next);
  co_await std::move(save);
}

QCoro::Task<> CurrentPatient::deletePatient() {
  state::Ref r = ref();
  Patient request = *state();
  auto removal = request.destroy();
  co_await std::move(removal);
  if (!r.alive()) co_return;
  // The record's constructor defaults: unlike the first state, no skin tone.
  setState(std::make_shared<Patient>());
}

}  // namespace vx::providers
