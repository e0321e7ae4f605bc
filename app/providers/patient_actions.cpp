/*
 * Runs the patient operations the screens share as free functions, most of them over a provider
 * container. The saves and the exam move wait for the service first and touch the providers
 * afterwards, so an error thrown by a request leaves the providers as they were. The container is
 * held by reference across those waits and must outlive them.
 */
#include "providers/patient_actions.h"

#include <utility>

#include "providers/background_calls.h"
#include "providers/current_exam_id_provider.h"
#include "providers/current_section_provider.h"
#include "providers/paginated_current_exam_provider.h"
#include "providers/paginated_exams_direction_provider.h"
#include "providers/extensions/unconfirmed_creates.h"
#include "providers/recent_patients_provider.h"
#include "providers/tenant_info_provider.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::providers {
namespace {
// The newest patients of a last name looked at for a create that may have been stored.
constexpr qint64 kLookupPageSize = 20;
}  // namespace

void openPatient(state::ProviderContainer& container, Navigator* navigator, const PatientOpening& opening) {
  if (opening.patient) container.notifier(currentPatientProvider).set(opening.patient);
  if (opening.section) container.notifier(currentSectionProvider).set(*opening.section);
  if (opening.recordOpening) {
    // Read back from the provider, not taken from `opening`, because a null `opening.patient`
    // means the patient already current is the one opened. The set above has to come first for
    // this.
    const CurrentPatientRecord opened = container.read(currentPatientProvider);
    if (opened && opened->id)
      startLogged(container.notifier(recentPatientsProvider).updateLastOpenedAtPatient(*opened->id),
                  QStringLiteral("Recording the opened patient"));
  }
  if (opening.route && navigator) navigator->pushNamed(*opening.route);
}

// A member counts only with the expected JSON type: {"can_continue": 1, "message": "Exists"} gives
// canContinue false with the text "Exists". An answer that is not an object gives both defaults.
DuplicateWarning readDuplicateWarning(const Json& answer) {
  DuplicateWarning warning;
  if (!answer.is_object()) return warning;
  if (const auto it = answer.find("can_continue"); it != answer.end() && it->is_boolean())
    warning.canContinue = it->get<bool>();
  if (const auto it = answer.find("message"); it != answer.end() && it->is_string())
    warning.message = json::toQString(it->get_ref<const std::string&>());
  return warning;
}

QCoro::Task<PatientSaveOutcome> savePatient(state::ProviderContainer& container, Patient record, bool ignoreWarning,
                                            bool mayBeStored) {
  PatientSaveOutcome outcome;
  outcome.created = !record.id;
  outcome.record = std::move(record);
  std::optional<Json> warning;
  std::optional<Patient> stored;
  if (outcome.created && mayBeStored) {
    Patient query;
    // Newest first, so a record stored moments ago falls within the 20 looked at. One further down
    // is not found, and the create below goes out.
    auto lookup = query.fetchMany(kLookupPageSize, QStringLiteral("-created_at"),
                                  Json{{"name_search", json::toStd(outcome.record.lastName.value_or(QString()))}});
    const data::SearchResult<Patient> candidates = co_await std::move(lookup);
    stored = findSentRecord(outcome.record, candidates.resources);
  }
  // Only the id and the timestamps come from the stored record; the other values stay as sent.
  // `warning` stays empty on this path, so it reaches the publishing steps like a successful save.
  if (stored) {
    outcome.record.id = stored->id;
    outcome.record.createdAt = stored->createdAt;
    outcome.record.updatedAt = stored->updatedAt;
  } else if (outcome.created) {
    auto request = outcome.record.create(ignoreWarning);
    warning = co_await std::move(request);
  } else {
    auto request = outcome.record.update(ignoreWarning);
    warning = co_await std::move(request);
  }
  // Any answer here means the record was held back, so the return comes before the providers
  // change.
  if (warning) {
    outcome.duplicate = readDuplicateWarning(*warning);
    co_return outcome;
  }
  container.invalidate(currentPatientProvider);
  container.notifier(currentPatientProvider).set(std::make_shared<const Patient>(outcome.record));
  container.invalidate(tenantInfoProvider);
  co_return outcome;
}

QCoro::Task<Patient> fetchPatient(QString patientId) {
  Patient blank;
  auto fetch = blank.fetchById(std::move(patientId));
  co_return co_await std::move(fetch);
}

QCoro::Task<std::optional<Patient>> fetchLastOpenedPatient() {
  Patient blank;
  auto fetch = blank.fetchLastPatient();
  co_return co_await std::move(fetch);
}

QCoro::Task<> savePatientChanges(state::ProviderContainer& container, Patient changed, Patient before) {
  // The request works on a copy, so what is published below is `changed` exactly as the caller
  // passed it.
  Patient request = changed;
  auto update = request.updateChanges(std::move(before));
  co_await std::move(update);
  container.invalidate(currentPatientProvider);
  container.notifier(currentPatientProvider).set(std::make_shared<Patient>(std::move(changed)));
}

QCoro::Task<> expireAnonymousNicknames() {
  Patient patients;
  auto request = patients.expireAnonymousNicknames();
  co_await std::move(request);
}

QCoro::Task<> moveExamToPatient(state::ProviderContainer& container, Exam exam, Patient target) {
  // Copied out before `target` is moved into the provider, since the recording below still needs
  // it.
  const QString targetId = target.id.value_or(QString());
  auto update = exam.moveToPatient(targetId);
  co_await std::move(update);
  container.notifier(currentPatientProvider).set(std::make_shared<const Patient>(std::move(target)));
  container.notifier(currentExamIdProvider).set(exam.id);
  container.notifier(currentSectionProvider).set(section::graphing);
  // The move is done: a failure to record the opened patient is only logged.
  startLogged(container.notifier(recentPatientsProvider).updateLastOpenedAtPatient(targetId),
              QStringLiteral("Recording the opened patient"));
  // Invalidated last, once the patient and the exam id are in place, so a reload starts from the
  // new pair.
  container.invalidate(paginatedCurrentExamProvider);
  container.invalidate(paginatedExamsDirectionProvider);
}

}  // namespace vx::providers
