#pragma once

// What the office visit and its drawers do to the records of a visit: load the current patient
// again with its chief complaints, save a chief complaint, delete an entry of a day. Nothing here
// knows a widget; failures of the service are passed on as its exceptions.

#include <QString>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/models/patient.h"
#include "data_layer/models/patient_chief_complaint.h"
#include "state/provider_container.h"
#include "utils/timestamp.h"

namespace vx::providers {

// Fetches the patient with its chief complaints (none in the reply reads as none at all) and
// makes it the current patient.
QCoro::Task<Patient> reloadPatientWithChiefComplaints(state::ProviderContainer& container, QString patientId);

// What a saved chief complaint came to.
struct ChiefComplaintSave {
  // The complaint as sent; a created one holds the id the service gave it.
  PatientChiefComplaint complaint;
  // The patient loaded again after the save, now the current patient.
  Patient patient;
};

// Sends `complaint` (an update when it has an id, else a create), then loads its patient again
// with the chief complaints (reloadPatientWithChiefComplaints). The complaint's patient must hold
// an id. A failed request changes nothing here and its error is passed on.
QCoro::Task<ChiefComplaintSave> saveChiefComplaint(state::ProviderContainer& container,
                                                   PatientChiefComplaint complaint);

// Deletes the record behind an entry of the office visit, by the entry's type ("note",
// "treatment plan", "graph", "patient image", "mugshot", "attachment", "complaint snapshot",
// "location indication"). A deleted plan made on today's local date loads today's plan of
// `patientId` again. False for a type of no record: nothing is sent.
QCoro::Task<bool> deleteVisitRecord(state::ProviderContainer& container, QString type, QString recordId,
                                    Timestamp createdAt, std::optional<QString> patientId);

}  // namespace vx::providers
