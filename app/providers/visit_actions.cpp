/*
 * Runs the requests that reload, save and delete records of a visit, as coroutines that let
 * service exceptions pass to the caller. The request to the service comes first, and the shared
 * state in the ProviderContainer is touched only after it succeeds: a save ends in a reload that
 * replaces the current patient, and a delete may invalidate today's treatment plan. The container
 * is held by reference, so it must outlive the running task.
 */
#include "providers/visit_actions.h"

#include <chrono>
#include <memory>
#include <utility>

#include "data_layer/cloud/cloud_access.h"
#include "data_layer/models/exam.h"
#include "data_layer/models/note.h"
#include "data_layer/models/patient_attachment.h"
#include "data_layer/models/patient_chief_complaint_snapshot.h"
#include "data_layer/models/patient_location_indication.h"
#include "data_layer/models/treatment_plan.h"
#include "providers/current_patient_provider.h"
#include "providers/current_treatment_plan_provider.h"

namespace vx::providers {
namespace {

// Only the id is set on the record before the delete. The record is a local of this coroutine, so
// it stays alive until the awaited request has finished.
template <class R>
QCoro::Task<> destroyRecord(QString recordId) {
  R record;
  record.id = std::move(recordId);
  auto request = record.destroy();
  co_await std::move(request);
}

}  // namespace

QCoro::Task<Patient> reloadPatientWithChiefComplaints(state::ProviderContainer& container, QString patientId) {
  Patient client;
  auto request = client.fetchById(std::move(patientId), {QStringLiteral("chief-complaints")});
  Patient fetched = co_await std::move(request);
  // From here on the optional holds a value, so the shared patient and the returned copy both
  // carry a list, empty when the reply had none.
  if (!fetched.chiefComplaints) fetched.chiefComplaints = QList<PatientChiefComplaint>{};
  container.notifier(currentPatientProvider).set(std::make_shared<const Patient>(fetched));
  co_return fetched;
}

QCoro::Task<ChiefComplaintSave> saveChiefComplaint(state::ProviderContainer& container,
                                                   PatientChiefComplaint complaint) {
  const QString patientId = complaint.patient && complaint.patient->id ? *complaint.patient->id : QString();
  if (complaint.id) {
    auto update = complaint.update();
    co_await std::move(update);
  } else {
    auto create = complaint.create();
    co_await std::move(create);
  }
  // Reached only when the save succeeded, because an exception from it leaves the coroutine
  // earlier.
  auto reload = reloadPatientWithChiefComplaints(container, patientId);
  Patient patient = co_await std::move(reload);
  co_return ChiefComplaintSave{std::move(complaint), std::move(patient)};
}

QCoro::Task<bool> deleteVisitRecord(state::ProviderContainer& container, QString type, QString recordId,
                                    Timestamp createdAt, std::optional<QString> patientId) {
  const bool plan = type == QStringLiteral("treatment plan");
  if (type == QStringLiteral("note")) {
    auto run = destroyRecord<Note>(std::move(recordId));
    co_await std::move(run);
  } else if (plan) {
    auto run = destroyRecord<TreatmentPlan>(std::move(recordId));
    co_await std::move(run);
  } else if (type == QStringLiteral("graph")) {
    auto run = destroyRecord<Exam>(std::move(recordId));
    co_await std::move(run);
  } else if (type == QStringLiteral("patient image") || type == QStringLiteral("mugshot") ||
             type == QStringLiteral("attachment")) {
    auto run = destroyRecord<PatientAttachment>(std::move(recordId));
    co_await std::move(run);
  } else if (type == QStringLiteral("complaint snapshot")) {
    auto run = destroyRecord<PatientChiefComplaintSnapshot>(std::move(recordId));
    co_await std::move(run);
  } else if (type == QStringLiteral("location indication")) {
    auto run = destroyRecord<PatientLocationIndication>(std::move(recordId));
    co_await std::move(run);
  } else {
    co_return false;
  }
  // A removed plan of today's local date: today's plan is loaded again.
  const auto localDay = [](const Timestamp& t) { return std::chrono::floor<date::days>(t.toLocal()); };
  // Both times become local days before they are compared: two hours ahead of UTC, a plan made at
  // 23:30 UTC belongs to the next day. Without a patientId there is no provider to name, so
  // nothing is invalidated.
  if (plan && patientId && localDay(createdAt) == localDay(Timestamp::nowUtc()))
    container.invalidate(currentTreatmentPlanProvider(*patientId));
  co_return true;
}

}  // namespace vx::providers
