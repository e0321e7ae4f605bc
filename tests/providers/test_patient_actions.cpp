// The patient actions against the stand-in, without widgets: opening a patient (the current
// patient, the section, the record of the opening, the move, each as the opening asks) and saving
// one (create or update, the duplicate check's answers, a refused save).

#include <gtest/gtest.h>

#include <QStringList>
#include <set>

#include "data_layer/drivers/http_transport.h"
#include "data_layer/exceptions/custom_exception.h"
#include "list_provider_test.h"
#include "providers/current_patient_provider.h"
#include "providers/current_section_provider.h"
#include "providers/patient_actions.h"
#include "providers/recent_patients_provider.h"
#include "providers/tenant_info_provider.h"
#include "record_test_support.h"
#include "support/log_capture.h"
#include "utils/app_state_globals.h"

using namespace vx;
using namespace vx::test;
using providers::currentPatientProvider;
using providers::CurrentPatientRecord;
using providers::currentSectionProvider;
using providers::PatientOpening;
using providers::tenantInfoProvider;

namespace {

// Records each move with the patient and the section that were open when it was asked for.
class RecordingNavigator final : public providers::Navigator {
public:
  // The container is kept by reference and read at every move, so it must outlive the navigator.
  explicit RecordingNavigator(state::ProviderContainer& container) : container_(container) {}
  // "push office-visit (p-1, Patient Records)".
  QStringList moves;
  void goNamed(const QString& name, const providers::RouteQuery&) override { record("go ", name); }
  void pushNamed(const QString& name, const providers::RouteQuery&) override { record("push ", name); }
  bool pop() override {
    moves << QStringLiteral("pop");
    return true;
  }
  std::optional<QString> queryParameter(const QString&) const override { return std::nullopt; }

private:
  // Reads the patient and the section at the moment of the call. The text therefore shows what was
  // already set when the move was asked for, and an opening that moved first would show the old
  // patient or section.
  void record(const char* verb, const QString& name) {
    const CurrentPatientRecord open = container_.read(currentPatientProvider);
    moves << QLatin1String(verb) + name +
                 QStringLiteral(" (%1, %2)")
                     .arg(open && open->id ? *open->id : QStringLiteral("no id"),
                          container_.read(currentSectionProvider));
  }
  state::ProviderContainer& container_;
};

// Makes a new record on each call. Records are compared by pointer in several tests, so two calls
// with the same id don't give equal results.
CurrentPatientRecord patient(std::optional<QString> id, const char* first = "Ann") {
  auto p = std::make_shared<Patient>();
  p->id = std::move(id);
  p->firstName = first;
  p->lastName = "Lee";
  return p;
}

// Seeds a clinic record and patients with fixed ids, and gives the tests two ways to prove that
// something did not happen: a marker request for openings that must not be recorded, and a change
// count on the clinic's record for saves that must not reload it.
class PatientActions : public ListProviderTest {
protected:
  void SetUp() override {
    ListProviderTest::SetUp();
    standin->put("api/v1", "tenants", Json{{"customer_name", "Demo"}}, "demo-clinic");
    // The service records openings of the patients it holds only.
    for (const char* id : {"p-open", "p-1", "p-2", "p-3", "p-4", "p-5", "marker"})
      standin->put("api/v1", "patients", Json{{"first_name", "Ann"}, {"last_name", "Lee"}}, id);
  }
  // The patient ids the service was told were opened, in order of arrival.
  std::vector<std::string> recorded() const {
    std::vector<std::string> out;
    // A body without a patient_uuid adds an empty id, so a malformed request still shows up in the
    // comparison.
    for (const auto& r : sent("POST", "/recent-patients")) out.push_back(r.jsonBody().value("patient_uuid", ""));
    return out;
  }
  // A record of an opening sent after everything before it, run to its end: what was started
  // before it has reached the service by then.
  void recordMarker(const QString& id) {
    ASSERT_TRUE(run(completion(container->notifier(providers::recentPatientsProvider).updateLastOpenedAtPatient(id))));
  }
  CurrentPatientRecord current() { return container->read(currentPatientProvider); }
  QString section() { return container->read(currentSectionProvider); }
  // Loads the clinic's record and counts its changes from now on in `tenantChanges` while the
  // returned watch lives.
  SubscriptionPtr watchTenant() {
    // The subscription comes first, then the load runs to its end, and then the count is set back
    // to 0, so the first load is not taken for a reload.
    auto watching = count(tenantInfoProvider, tenantChanges);
    (void)next(tenantInfoProvider);
    tenantChanges = 0;
    return watching;
  }
  // What a save that stored nothing leaves: the very open patient of `before`, and the clinic's
  // record not loaded again.
  void expectNothingChanged(const CurrentPatientRecord& before) {
    // Compares the pointers: a new record with the same contents would count as a change.
    EXPECT_EQ(current(), before) << "the open patient is not touched";
    // Lets the work that is already queued run before the count is read; a reload started by the
    // save could otherwise go unnoticed.
    endTurn();
    EXPECT_EQ(tenantChanges, 0) << "the clinic's record is not loaded again";
  }
  int tenantChanges = 0;
};

}  // namespace

TEST_F(PatientActions, OpeningAPatientSetsWhatTheOpeningAsksForBeforeItMoves) {
  const CurrentPatientRecord open = patient(QStringLiteral("p-open"));
  const QString records = section::patientRecords;
  // A null patient keeps the open one, and an empty section or route leaves that step to the
  // caller. An opening that names just the patient uses the defaults: the patient records section,
  // a record of the opening and a push to office-visit.
  const struct Case {
    const char* what;
    PatientOpening opening;
    bool withNavigator;
    QString currentId, section;  // afterwards
    bool recorded;
    QStringList moves;
  } cases[] = {
      {"a patient's records",
       {.patient = patient(QStringLiteral("p-1"))},
       true,
       "p-1",
       records,
       true,
       {"push office-visit (p-1, Patient Records)"}},
      {"the open patient's records",
       {.patient = nullptr},
       true,
       "p-open",
       records,
       true,
       {"push office-visit (p-open, Patient Records)"}},
      {"the section and the route left to the caller",
       {.patient = patient(QStringLiteral("p-2")),
        .section = std::nullopt,
        .recordOpening = true,
        .route = std::nullopt},
       true,
       "p-2",
       section::graphing,
       true,
       {}},
      {"not recorded",
       {.patient = patient(QStringLiteral("p-3")), .section = records, .recordOpening = false},
       true,
       "p-3",
       records,
       false,
       {"push office-visit (p-3, Patient Records)"}},
      {"another route",
       {.patient = patient(QStringLiteral("p-4")), .section = records, .recordOpening = true, .route = "graphing"},
       true,
       "p-4",
       records,
       true,
       {"push graphing (p-4, Patient Records)"}},
      {"without a navigator", {.patient = patient(QStringLiteral("p-5"))}, false, "p-5", records, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    container->notifier(currentPatientProvider).set(open);
    // Graphing differs from the section most openings set, so a change is visible, and the case
    // without a section must still show graphing.
    container->notifier(currentSectionProvider).set(section::graphing);
    RecordingNavigator navigator(*container);
    // The request log grows from case to case; this marks where the entries of the current case
    // begin.
    const std::size_t before = recorded().size();
    // Without a navigator the patient, the section and the record of the opening are handled as
    // usual and just the move is left out.
    providers::openPatient(*container, c.withNavigator ? &navigator : nullptr, c.opening);
    EXPECT_EQ(current()->id, c.currentId);
    if (c.opening.patient) {
      EXPECT_EQ(current(), c.opening.patient) << "the very record handed over";
    }
    EXPECT_EQ(section(), c.section);
    EXPECT_EQ(navigator.moves, c.moves);
    recordMarker(QStringLiteral("marker"));
    // An opening started before the marker may travel on another connection and reach the
    // service after it: every exchange still running is waited for.
    ASSERT_TRUE(spinUntil([] { return data::HttpTransport::exchangesRunning() == 0; }, 10000));
    std::vector<std::string> expected;
    if (c.recorded) expected.push_back(c.currentId.toStdString());
    expected.push_back("marker");
    const std::vector<std::string> all = recorded();
    const std::vector<std::string> seen(all.begin() + std::ptrdiff_t(before), all.end());
    // The order of arrival may vary, so the ids are compared as multisets. Duplicates still count:
    // an opening recorded twice fails, and so does one recorded against expectation, as an id
    // beside the marker.
    EXPECT_EQ(std::multiset<std::string>(seen.begin(), seen.end()),
              std::multiset<std::string>(expected.begin(), expected.end()));
  }
}

TEST_F(PatientActions, APatientWithoutIdOpensWithoutARecord) {
  RecordingNavigator navigator(*container);
  // With no id there is nothing to report to the service, but the section and the move go ahead as
  // for other patients.
  providers::openPatient(*container, &navigator, {.patient = patient(std::nullopt)});
  EXPECT_EQ(section(), section::patientRecords);
  EXPECT_EQ(navigator.moves, QStringList{"push office-visit (no id, Patient Records)"});
  recordMarker(QStringLiteral("marker"));
  // The marker was sent after the opening and is the only id to arrive.
  EXPECT_EQ(recorded(), std::vector<std::string>{"marker"});
}

TEST_F(PatientActions, AFailedRecordOfTheOpeningIsLoggedAndLeavesTheOpenedPatient) {
  standin->scriptFaults("POST", "/recent-patients", {standin::FaultStep::reply(500, R"({"message":"Down"})")});
  // The capture must exist before the opening, since the failure is logged at some later point
  // while the test waits.
  LogCapture log;
  RecordingNavigator navigator(*container);
  const CurrentPatientRecord opened = patient(QStringLiteral("p-1"));
  providers::openPatient(*container, &navigator, {.patient = opened});
  // No error reaches the error handler (the fixture fails the test on one): the failure is logged.
  ASSERT_TRUE(
      spinUntil([&] { return log.lines.filter(QStringLiteral("Recording the opened patient: ")).size() == 1; }, 10000))
      << log.lines.join('\n').toStdString();
  // The opening is not undone when its record fails: patient, section and move all stand.
  EXPECT_EQ(current(), opened);
  EXPECT_EQ(section(), section::patientRecords);
  EXPECT_EQ(navigator.moves.size(), 1);
}

TEST_F(PatientActions, ASaveStoresOrHoldsBackAsTheDuplicateCheckAnswers) {
  // The service chooses this id, and the cases that update a stored patient expect it in the PATCH
  // target.
  const std::string storedId =
      standin->put("api/v1", "patients", Json{{"first_name", "Ada"}, {"last_name", "Lind"}, {"gender", "F"}});
  const struct Case {
    const char* what;
    bool stored;  // the patient exists on the service before
    // Empty means that the check finds nothing. With an answer the save is held back, whether
    // can_continue is true or false; the flag and the message just pass through to the caller.
    // With ignoreWarning the same answer holds nothing back, and the query of the request says so.
    std::optional<Json> duplicate;  // the check's answer
    bool ignoreWarning;
    std::string method, target;
    std::optional<providers::DuplicateWarning> warning;
  } cases[] = {
      {"a new patient", false, std::nullopt, false, "POST", "/api/v1/patients", std::nullopt},
      {"a stored patient", true, std::nullopt, false, "PATCH", "/api/v1/patients/" + storedId, std::nullopt},
      {"a possible duplicate", false, Json{{"can_continue", true}, {"message", "Maybe"}}, false, "POST",
       "/api/v1/patients", providers::DuplicateWarning{true, "Maybe"}},
      {"a duplicate found", true, Json{{"can_continue", false}, {"message", "Found"}}, false, "PATCH",
       "/api/v1/patients/" + storedId, providers::DuplicateWarning{false, "Found"}},
      {"the check skipped", false, Json{{"can_continue", true}, {"message", "Maybe"}}, true, "POST",
       "/api/v1/patients?ignore_warning=true", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set for each case, so an answer from the case before doesn't carry over.
    standin->scriptPatientDuplicate(c.duplicate);
    // The patient that the case before left open, or none at the start. The checks after the save
    // compare against this very object.
    const CurrentPatientRecord before = current();
    const SubscriptionPtr watching = watchTenant();
    Patient record;
    // The id decides the request: with one the save is a PATCH to that patient, without one a POST
    // to the collection.
    if (c.stored) record.id = QString::fromStdString(storedId);
    record.firstName = "Nora";
    record.lastName = "Vance";
    record.phone = QString::fromStdString(std::string("555-") + (c.stored ? "01" : "02"));
    // The position the save's first request will take in the log. Reloads may add more requests
    // behind it, which is why the check below asks for more entries and not for exactly one.
    const std::size_t requests = standin->requests().size();

    const providers::PatientSaveOutcome outcome = run(providers::savePatient(*container, record, c.ignoreWarning));

    const auto& sentNow = standin->requests();
    ASSERT_GT(sentNow.size(), requests);
    EXPECT_EQ(sentNow[requests].method, c.method);
    EXPECT_EQ(sentNow[requests].target, c.target);
    // This tells which kind of save was tried, not that it succeeded: a new patient held back by
    // the duplicate check also has created set. A caller has to look at duplicate first.
    EXPECT_EQ(outcome.created, !c.stored);
    EXPECT_EQ(outcome.record.firstName, "Nora");
    ASSERT_EQ(outcome.duplicate.has_value(), c.warning.has_value());
    if (c.warning) {
      EXPECT_EQ(outcome.duplicate->canContinue, c.warning->canContinue);
      EXPECT_EQ(outcome.duplicate->message, c.warning->message);
      EXPECT_EQ(outcome.record.id, record.id) << "a record held back keeps its id, or none";
      expectNothingChanged(before);
      // The checks below are for a record that was stored, which a held-back one was not.
      continue;
    }
    // A new patient has an id from the service by now; the checks below dereference it.
    ASSERT_TRUE(outcome.record.id);
    if (c.stored) {
      EXPECT_EQ(*outcome.record.id, QString::fromStdString(storedId));
    }
    EXPECT_EQ(standin->store().find("api/v1", "patients", outcome.record.id->toStdString())->attributes["phone"],
              record.phone->toStdString());
    // The open patient must be a new object; an equal but unreplaced record would not do.
    ASSERT_NE(current(), before);
    EXPECT_EQ(*current(), outcome.record) << "the stored record is the open patient";
    // The reload runs on after the save has returned, so the change is waited for and not expected
    // at once.
    EXPECT_TRUE(spinUntil([&] { return tenantChanges > 0; }, 10000)) << "the clinic's record loads again";
  }
  // Takes the last scripted duplicate answer away again.
  standin->scriptPatientDuplicate(std::nullopt);
}

TEST_F(PatientActions, ARefusedSavePassesTheErrorOnAndChangesNothing) {
  // The refusal is an error status, unlike a duplicate warning, which comes back in the outcome of
  // a save that ends normally.
  standin->scriptFaults("POST", "/api/v1/patients",
                        {standin::FaultStep::reply(422, R"({"message":"The given data was invalid.","errors":[]})")});
  const CurrentPatientRecord before = current();
  const SubscriptionPtr watching = watchTenant();
  Patient record;
  record.firstName = "Nora";
  const std::exception_ptr error = failure(providers::savePatient(*container, record, false));
  // The 422 reaches the caller as its own exception type, so a form can tell refused data from
  // other failures.
  EXPECT_TRUE(as<data::UnprocessableContentException>(error));
  // The same check as for a save held back by a warning: the open patient stays the same object
  // and the clinic's record is not fetched again.
  expectNothingChanged(before);
}
