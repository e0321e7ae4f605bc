/*
 * Moves the user into and out of the exam screen by setting shared providers and asking the
 * navigator for a route. openNewExam stores where the exam was opened from in
 * graphingOpenedOnProvider; closeGraphing reads that to choose the way back and then resets it.
 * redirectToSelectPatient takes over when there is no patient to examine. The navigator and toasts
 * may be null: the providers are still set, only the visible step is left out.
 */
#include "exam_flow/exam_navigation.h"

#include "providers/current_exam_id_provider.h"
#include "providers/current_patient_provider.h"
#include "providers/current_section_provider.h"
#include "providers/graphing_opened_on_provider.h"
#include "providers/new_exam_provider.h"
#include "providers/patient_actions.h"
#include "utils/app_state_globals.h"
#include "exam_flow/exam_strings.h"

namespace vx::exam {

bool openNewExam(QPointer<QObject> caller, const ExamUi& ui, state::ProviderContainer& container,
                 std::optional<QString> examId, std::optional<QString> openedOn,
                 std::shared_ptr<const Patient> patient) {
  // A QPointer turns null when its object is destroyed, so a late call ends here before the
  // section or the route changes.
  if (!caller) return false;
  // A patient passed in wins over the current one. A patient without an id counts as none.
  const std::shared_ptr<const Patient> examined = patient ? patient : container.read(providers::currentPatientProvider);
  if (!examined || !examined->id) {
    redirectToSelectPatient(ui, container);
    return false;
  }
  // The patient becomes current and is recorded as opened; the section and the route are the exam's.
  if (patient)
    providers::openPatient(container, ui.navigator,
                           {.patient = patient, .section = std::nullopt, .route = std::nullopt});
  container.notifier(providers::graphingOpenedOnProvider).set(openedOn.value_or(vx::section::patientRecords));
  container.notifier(providers::currentSectionProvider).set(vx::section::newExam);
  // Dropped before the route changes, so the exam screen finds a rebuilt state instead of the
  // previous exam's entries.
  container.invalidate(providers::newExamProvider);
  providers::RouteQuery query;
  if (examId) query.append({QStringLiteral("examId"), *examId});
  if (ui.navigator) ui.navigator->goNamed(routes::newExam, query);
  return true;
}

void redirectToSelectPatient(const ExamUi& ui, state::ProviderContainer& container, bool mounted) {
  if (!mounted) return;
  if (ui.toasts) ui.toasts->showError(strings::selectPatientFirst, 5);
  container.notifier(providers::currentSectionProvider).set(vx::section::selectPatient);
  if (ui.navigator) ui.navigator->goNamed(routes::patientSearch);
}

void closeGraphing(const ExamUi& ui, state::ProviderContainer& container, const providers::NewExamProviderData& state) {
  auto& section = container.notifier(providers::currentSectionProvider);
  if (!state.currentExam) {
    // Only "Graphing" leads back to graphing. With any other value the section becomes patient
    // records while the route is the office visit.
    const bool toGraphing = container.read(providers::graphingOpenedOnProvider) == vx::section::graphing;
    section.set(toGraphing ? vx::section::graphing : vx::section::patientRecords);
    if (ui.navigator) ui.navigator->goNamed(toGraphing ? routes::graphing : routes::officeVisit);
  } else {
    section.set(vx::section::graphing);
    if (ui.navigator) ui.navigator->goNamed(routes::graphing);
    container.notifier(providers::currentExamIdProvider).set(state.currentExam->id);
  }
  // Reset last, because the branch above still needs the old value; an earlier reset would send
  // each unsaved exam to the office visit.
  container.notifier(providers::graphingOpenedOnProvider).set(vx::section::patientRecords);
}

}  // namespace vx::exam
