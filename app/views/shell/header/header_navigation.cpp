/*
 * Writes the patient, section, exam and visit day into the providers of the context's container
 * first and moves the navigator afterwards, so the page that opens finds the new state already in
 * place. Module picks and search hits run synchronously, while the two coroutines at the end fetch
 * a patient before they change anything. Search hits, recent patients and the last patient all end
 * in providers::openPatient, and they differ in the PatientOpening they hand it. A search hit is
 * first reduced by searchHitTarget to a kind, a route and parameters, which openSearchHit then
 * carries out.
 */
#include "views/shell/header/header_navigation.h"

#include <chrono>

#include "providers/current_exam_id_provider.h"
#include "providers/current_patient_provider.h"
#include "providers/current_section_provider.h"
#include "providers/patient_actions.h"
#include "providers/route_names.h"
#include "providers/todays_visit_date_provider.h"
#include "state/provider_container.h"
#include "utils/app_state_globals.h"
#include "utils/spawn.h"
#include "views/router/app_router.h"

namespace vx::views {
namespace {

// Without a navigator the move is skipped, but provider writes made by the caller before it stay
// in force.
void goTo(const ScreenContext& context, const QString& route) {
  if (context.ui.navigator) context.ui.navigator->goNamed(route);
}

// Midnight of the calendar day the value holds, as a local time: the day as the service wrote
// it, without a move between zones.
Timestamp visitDay(const Timestamp& date) {
  // The clock reading is taken in the value's own frame, so 23:30 UTC on 5 March gives local
  // midnight of 5 March, even where the local clock already shows 6 March.
  const auto held = date.isUtc() ? date.toUtc().time_since_epoch() : date.toLocal().time_since_epoch();
  // floor rounds towards the past, also for times before 1970: one hour before the epoch falls on
  // the previous day, where a plain duration_cast to days would give day zero.
  const auto day = std::chrono::floor<date::days>(held);
  return Timestamp::local(LocalTimePoint(std::chrono::duration_cast<std::chrono::microseconds>(day)));
}

// The patient a summary of one stands for (a search hit's patient, a recent patient): its names,
// gender and photo, and its birth date when the summary carries one.
template <class Summary>
Patient patientOfSummary(const std::optional<QString>& id, const Summary& summary) {
  Patient patient;
  patient.id = id;
  patient.firstName = summary.firstName;
  patient.middleName = summary.middleName;
  patient.lastName = summary.lastName;
  patient.anonymousNickname = summary.anonymousNickname;
  patient.gender = summary.gender;
  patient.mugshotUuid = summary.mugshotUuid;
  patient.mugshotFileExistsOnCloud = summary.mugshotExistsOnDisk;
  // The check is made at compile time for each summary type, so a type without a dob member still
  // compiles and leaves the patient's birth date unset.
  if constexpr (requires { summary.dob; }) patient.dob = summary.dob;
  return patient;
}

}  // namespace

Patient patientOfHit(const QString& id, const GlobalSearchSuggestionPatient& p) { return patientOfSummary(id, p); }

Patient patientOfRecent(const RecentPatient& entry) { return patientOfSummary(entry.uuid, entry); }

const QList<PatientModule>& patientModules() {
  static const QList<PatientModule> modules{
      {section::selectPatient, QStringLiteral("assets/svg/select_patient_icon.svg")},
      {section::patientRecords, QStringLiteral("assets/svg/patient_records_icon.svg")},
      {section::graphing, QStringLiteral("assets/svg/graphing_icon.svg")},
      {section::reference, QStringLiteral("assets/svg/body_reference_icon.svg")},
      {section::customTreatments, QStringLiteral("assets/svg/library_icon.svg")},
  };
  return modules;
}

bool isModuleMarked(const QString& label, const QString& section) {
  const QString marked = section == section::newExam ? section::graphing : section;
  return label == marked;
}

// The provider gets an empty Patient, not a null pointer. Code that asks whether a patient is open
// therefore has to look at the id, as the header does.
void closeCurrentPatient(const ScreenContext& context) {
  auto& container = *context.container;
  container.notifier(providers::currentPatientProvider).set(std::make_shared<const Patient>());
  container.notifier(providers::currentSectionProvider).set(section::selectPatient);
  goTo(context, routes::patientSearch);
}

// Only the first two modules return early when their section is open. Picking one of the other
// three again repeats its provider writes and its move. A label that matches no module does
// nothing.
void selectModule(const ScreenContext& context, const QString& label) {
  auto& container = *context.container;
  const QString open = container.read(providers::currentSectionProvider);
  auto& sectionNotifier = container.notifier(providers::currentSectionProvider);
  if (label == section::selectPatient) {
    if (open == section::selectPatient) return;
    closeCurrentPatient(context);
  } else if (label == section::patientRecords) {
    if (open == section::patientRecords) return;
    sectionNotifier.set(section::patientRecords);
    goTo(context, routes::officeVisit);
  } else if (label == section::graphing) {
    sectionNotifier.set(section::graphing);
    // Graphing invalidates the exam id so that its provider works it out afresh, whereas the
    // custom treatments below set it explicitly to no exam.
    container.invalidate(providers::currentExamIdProvider);
    goTo(context, routes::graphing);
  } else if (label == section::reference) {
    sectionNotifier.set(section::reference);
    goTo(context, routes::bodyReference);
  } else if (label == section::customTreatments) {
    sectionNotifier.set(section::customTreatments);
    container.notifier(providers::currentExamIdProvider).set(std::nullopt);
    goTo(context, routes::editLibrary);
  }
}

void openRoute(const ScreenContext& context, const QString& route, const QueryParameters& query) {
  if (context.ui.navigator) context.ui.navigator->pushNamed(route, query);
}

// The source text is matched exactly, including case. A missing id becomes an empty parameter
// value and does not stop the hit from opening, while a missing or unknown source falls through to
// the default target of kind nothing.
SearchHitTarget searchHitTarget(const GlobalSearchSuggestionResult& hit) {
  using K = SearchHitTarget::Kind;
  const QString source = hit.source.value_or(QString());
  const QString id = hit.id.value_or(QString());
  const QString& visit = routes::todaysVisit;
  const QString tab = QStringLiteral("tab");
  if (source == QLatin1String("Note")) return {K::visit, routes::notes, {{QStringLiteral("note"), id}}};
  if (source == QLatin1String("Patient Location Indication") ||
      source == QLatin1String("Patient Location Indication Point"))
    return {K::visit, visit, {{QStringLiteral("location-indication"), id}, {tab, QStringLiteral("LOCATION")}}};
  if (source == QLatin1String("Patient Chief Complaint") || source == QLatin1String("Patient Chief Complaint Snapshot"))
    return {K::visit, visit, {{QStringLiteral("chief-complaint"), id}, {tab, QStringLiteral("CHIEF COMPLAINT")}}};
  if (source == QLatin1String("Patient Attachment"))
    return {K::visit, visit, {{QStringLiteral("patient-attachment"), id}, {tab, QStringLiteral("ATTACHMENTS")}}};
  if (source == QLatin1String("Patient Image"))
    return {K::visit, visit, {{QStringLiteral("patient-photo"), id}, {tab, QStringLiteral("PHOTOS")}}};
  // No parameter carries the exam's id here; openSearchHit passes it through currentExamIdProvider
  // instead.
  if (source == QLatin1String("Exam")) return {K::graphing, routes::graphing, {}};
  return {};
}

void openSearchHit(const ScreenContext& context, const QString& patientId, const GlobalSearchSuggestionPatient& patient,
                   const GlobalSearchSuggestionResult& hit, const std::optional<QString>& patientWhenBuilt) {
  auto& container = *context.container;
  // The drawer has to go before anything is opened, because a later pop would take away the page
  // just laid on top.
  if (context.router) context.router->pop();
  const SearchHitTarget target = searchHitTarget(hit);
  // The hit's patient becomes current and is recorded as opened; a visit's record opens in the
  // patient's records, the records page first for another patient than the one the drawer was
  // built for.
  providers::PatientOpening opening{.patient = std::make_shared<const Patient>(patientOfHit(patientId, patient)),
                                    .section = std::nullopt,
                                    .recordOpening = true,
                                    .route = std::nullopt};
  if (target.kind == SearchHitTarget::Kind::visit) {
    // A hit without a date leaves the visit day as it is.
    if (hit.date) container.notifier(providers::todaysVisitDateProvider).set(visitDay(*hit.date));
    opening.section = section::patientRecords;
    // An empty patientWhenBuilt differs from every id, so a hit picked with no patient open also
    // goes through the records page. With the same patient already open, the route stays unset.
    if (patientWhenBuilt != patientId) opening.route = providers::patientRecordsRoute;
  }
  // This runs for every kind, so a hit whose source leads nowhere still makes its patient current.
  providers::openPatient(container, context.ui.navigator, opening);
  switch (target.kind) {
    case SearchHitTarget::Kind::nothing: return;
    case SearchHitTarget::Kind::graphing:
      container.notifier(providers::currentSectionProvider).set(section::graphing);
      container.notifier(providers::currentExamIdProvider).set(hit.id);
      goTo(context, routes::graphing);
      return;
    case SearchHitTarget::Kind::visit: openRoute(context, target.route, target.query); return;
  }
}

// The parameters are taken by value because the coroutine outlives its caller's arguments while it
// waits. entry is checked only after the fetch: if it has gone by then, the patient still becomes
// current but no navigator is passed.
QCoro::Task<> openRecentPatient(ScreenContext context, QPointer<QObject> entry, QString patientId) {
  auto fetch = providers::fetchPatient(patientId);
  Patient patient = co_await fetch;
  providers::openPatient(*context.container, entry ? context.ui.navigator : nullptr,
                         {.patient = std::make_shared<const Patient>(std::move(patient))});
}

QCoro::Task<bool> openLastPatient(ScreenContext context, QPointer<QObject> view) {
  auto fetch = providers::fetchLastOpenedPatient();
  std::optional<Patient> last = co_await fetch;
  if (!last) co_return false;
  // recordOpening is false because the service itself named this patient as the last opened one.
  providers::openPatient(*context.container, view ? context.ui.navigator : nullptr,
                         {.patient = std::make_shared<const Patient>(std::move(*last)), .recordOpening = false});
  co_return true;
}

}  // namespace vx::views
