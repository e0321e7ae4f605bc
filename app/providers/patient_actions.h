#pragma once

// What the patient screens, the header and the exam do to a patient: open it (make it the
// current patient, open a section, tell the service, move to its records) and save it (create or
// update, the duplicate check's answer as an outcome). Nothing here knows a widget.

#include <QString>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/models/exam.h"
#include "data_layer/models/patient.h"
#include "providers/current_patient_provider.h"
#include "providers/route_names.h"
#include "providers/ui_ports.h"
#include "state/provider_container.h"
#include "utils/app_state_globals.h"
#include "utils/json.h"

namespace vx::providers {

// The route of a patient's records: the office visits.
inline const QString& patientRecordsRoute = routes::officeVisit;

// How a patient is opened. The defaults open the current patient's records.
struct PatientOpening {
  // Made the current patient first; null keeps the current one.
  CurrentPatientRecord patient;
  // The section opened next; none leaves the open section as it is.
  std::optional<QString> section = section::patientRecords;
  // Whether the service is then told that the patient was opened (never for a patient without
  // id). Not waited for: a failure is logged locally and remotely and changes nothing.
  bool recordOpening = true;
  // Laid over the current page last (not waiting for it to close); none moves nowhere.
  std::optional<QString> route = patientRecordsRoute;
};

// Opens a patient in the order of `opening`: the current patient, the section, the record of the
// opening, the route. Without a navigator nothing moves.
void openPatient(state::ProviderContainer& container, Navigator* navigator, const PatientOpening& opening = {});

// The duplicate check's answer to a save: whether the user may save anyway, and its text.
struct DuplicateWarning {
  bool canContinue = false;
  QString message;
};
// The warning in the service's answer ({"can_continue", "message"}); a member of another kind
// counts as absent.
DuplicateWarning readDuplicateWarning(const Json& answer);

// What a save of a patient came to.
struct PatientSaveOutcome {
  // The record as sent; a created one holds the id the service gave it.
  Patient record;
  // Whether the record was new (it had no id).
  bool created = false;
  // Set when the service's duplicate check held the record back: nothing was stored.
  std::optional<DuplicateWarning> duplicate;
};

// Sends `record`: an update when it has an id, else a create; with `ignoreWarning` the service
// skips its duplicate check. A stored record replaces the current patient and the clinic's
// record loads again; a record held back changes nothing here. A failed request changes nothing
// and its error is passed on. With `mayBeStored` (an earlier create of this record went out
// without an answer) a new record is first looked for among the clinic's patients of its last
// name: one holding the values it sends is the stored record, taken instead of a second create.
QCoro::Task<PatientSaveOutcome> savePatient(state::ProviderContainer& container, Patient record, bool ignoreWarning,
                                            bool mayBeStored = false);

// The patient of that id, as the service has it.
QCoro::Task<Patient> fetchPatient(QString patientId);
// The most recently opened patient of the clinic, if any.
QCoro::Task<std::optional<Patient>> fetchLastOpenedPatient();

// Sends the attributes of `changed` that differ from `before` (the current patient); once
// stored, the current patient loads again and holds `changed` meanwhile. A failed request changes
// nothing and its error is passed on.
QCoro::Task<> savePatientChanges(state::ProviderContainer& container, Patient changed, Patient before);

// Asks the service to clear the anonymous nicknames whose time has run out.
QCoro::Task<> expireAnonymousNicknames();

// Files `exam` under `target`, then opens it there: the target becomes the current patient
// (its opening recorded, not waited for), the exam the current exam, the graphing the open
// section, and the shown exam and its paging load again. A failed move changes nothing.
QCoro::Task<> moveExamToPatient(state::ProviderContainer& container, Exam exam, Patient target);

}  // namespace vx::providers
