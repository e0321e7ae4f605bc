#include "providers/patient_actions.h"

#include <utility>

#include "providers/background_calls.h"
#include "providers/current_section_provider.h"
#include "providers/extensions/unconfirmed_creates.h"
#include "providers/recent_patients_provider.h"
#include "providers/tenant_info_provider.h"

namespace vx::providers {
namespace {
// The newest patients of a last name looked at for a create that may have been stored.
constexpr qint64 kLookupPageSize = 20;
}  // namespace

void openPatient(state::ProviderContainer& container, Navigator* navigator, const PatientOpening& opening) {
  if (opening.patient) container.notifier(currentPatientProvider).set(opening.patient);
  if (opening.section) container.notifier(currentSectionProvider).set(*opening.section);
  if (opening.recordOpening) {
    const CurrentPatientRecord opened = container.read(currentPatientProvider);
    if (opened && opened->id)
      startLogged(container.notifier(recentPatientsProvider).updateLastOpenedAtPatient(*opened->id),
                  QStringLiteral("Recording the opened patient"));
  }
  if (opening.route && navigator) navigator->pushNamed(*opening.route);
}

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
    auto lookup = query.fetchMany(kLookupPageSize, QStringLiteral("-created_at"),
                                  Json{{"name_search", json::toStd(outcome.record.lastName.value_or(QString()))}});
    const data::SearchResult<Patient> candidates = co_await std::move(lookup);
    stored = findSentRecord(outcome.record, candidates.resources);
  }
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
  if (warning) {
    outcome.duplicate = readDuplicateWarning(*warning);
    co_return outcome;
  }
  container.invalidate(currentPatientProvider);
  container.notifier(currentPatientProvider).set(std::make_shared<const Patient>(outcome.record));
  container.invalidate(tenantInfoProvider);
  co_return outcome;
}

}  // namespace vx::providers
