// The open patient: opening one (exam id, crash context, notification), the local changes, the
// two saved attributes and the delete.

#include <gtest/gtest.h>

#include "data_layer/exceptions/custom_exception.h"
#include "login_provider_test.h"
#include "providers/current_exam_id_provider.h"
#include "providers/current_patient_provider.h"
#include "support/uncaught_errors.h"
#include "utils/app_state_globals.h"
#include "utils/sqlite/database_settings.h"
#include "utils/sqlite/sqlite_cache.h"

using namespace vx;
using namespace vx::test;
using vx::providers::currentExamIdProvider;
using vx::providers::currentPatientProvider;
using vx::providers::CurrentPatientRecord;
using vx::standin::FaultStep;

namespace {

// Each call builds a new record, so two calls with the same id give equal content under different
// pointers, which the change tests rely on. The default names join to "Ann B Lee", the text
// expected in the crash context. The id is optional so that a case can open a patient that has
// none.
std::shared_ptr<Patient> patient(std::optional<QString> id, const char* first = "Ann") {
  auto p = std::make_shared<Patient>();
  p->id = std::move(id);
  p->firstName = first;
  p->middleName = "B";
  p->lastName = "Lee";
  return p;
}

class CurrentPatient : public LoginProviderTest {
protected:
  // The crash report data lives outside the container, so a patient name or id written by one test
  // would still be there in the next one without this reset.
  void TearDown() override {
    appCrashReportData() = AppCrashReportData();
    LoginProviderTest::TearDown();
  }
  // Looked up again on each call, because one test replaces the container inside its loop and a
  // reference kept from the old container would dangle.
  providers::CurrentPatient& notifier() { return container->notifier(currentPatientProvider); }
  CurrentPatientRecord current() { return container->read(currentPatientProvider); }
  // A patient stored on the stand-in, opened with only some of its fields (as a list row holds it).
  std::shared_ptr<Patient> openStoredPatient() {
    const std::string id = standin->put(
        "api/v1", "patients",
        Json{{"first_name", "Ann"}, {"last_name", "Lee"}, {"email", "ann@example.invalid"}, {"gender", "F"}});
    auto partial = std::make_shared<Patient>();
    partial->id = QString::fromStdString(id);
    partial->firstName = "Ann";
    notifier().set(partial);
    return partial;
  }
};

}  // namespace

TEST_F(CurrentPatient, StartsEmptyWithALightSkinToneAndNamesTheOpenedPatientInTheCrashContext) {
  // A record is present before any patient is opened, so it can be dereferenced without a check;
  // it is the id inside it that is absent.
  const CurrentPatientRecord first = current();
  EXPECT_FALSE(first->id.has_value());
  EXPECT_EQ(first->skinTone, "light");

  notifier().set(patient("p-1"));
  EXPECT_EQ(current()->id, "p-1");
  EXPECT_EQ(appCrashReportData().patientName, "Ann B Lee");
  EXPECT_EQ(appCrashReportData().patientId, "p-1");
  // Opening is a local step: the crash context is filled from the record passed in, with no
  // request.
  EXPECT_EQ(standin->requestCount(), 0u);
}

TEST_F(CurrentPatient, OnlyAPatientOfAnotherIdSendsTheExamIdBackToNone) {
  struct Case {
    const char* name;
    std::optional<QString> openBefore;  // nullopt: the empty first patient stays
    std::optional<QString> opened;
    bool examIdKept;
  };
  const Case cases[] = {
      {"the same id again", QStringLiteral("p-1"), QStringLiteral("p-1"), true},
      {"another id", QStringLiteral("p-1"), QStringLiteral("p-2"), false},
      {"a patient when none was open", std::nullopt, QStringLiteral("p-1"), false},
      {"no id over the empty patient", std::nullopt, std::nullopt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new container for each case starts again from the empty patient, so the patient and exam
    // id of the case before cannot decide the result.
    container = std::make_unique<state::ProviderContainer>();
    if (c.openBefore) notifier().set(patient(c.openBefore));
    // The exam id has to be set between the two patients. Opening "p-1" over the empty patient
    // already clears it, so in the first case an exam id set any earlier would be gone before the
    // step under test.
    container->notifier(currentExamIdProvider).set(QStringLiteral("exam-9"));
    notifier().set(patient(c.opened));
    const auto examId = container->read(currentExamIdProvider);
    // Two absent ids count as the same patient: none over none keeps "exam-9", while "p-1" over
    // none clears it.
    EXPECT_EQ(examId, c.examIdKept ? std::optional<QString>("exam-9") : std::nullopt);
  }
}

TEST_F(CurrentPatient, TheSameRecordAgainIsNoChangeAnEqualNewRecordIs) {
  const auto ann = patient("p-1");
  notifier().set(ann);
  int changes = 0;
  // Counting starts after the first set, so opening Ann is not part of the number.
  const auto keep = count(currentPatientProvider, changes);
  notifier().set(ann);
  EXPECT_EQ(changes, 0);
  // Change is judged by the pointer and not by the fields: this record has the same id and names
  // as the open one but is another object, so listeners are told once.
  notifier().set(patient("p-1"));
  EXPECT_EQ(changes, 1);
}

TEST_F(CurrentPatient, LocalChangesReplaceTheRecordAndSendNothing) {
  // The key is set before the cache is initialised, and the end of the test undoes both, the cache
  // first and then the key, so that later tests start with neither.
  vx::setDatabaseKey(QByteArray("current-patient-cache-key"));
  SqliteCache::resetForTesting();
  SqliteCache::init();
  const auto ann = patient("p-1");
  ann->mugshotUuid = "old-photo";
  ann->mugshotFileExistsOnCloud = true;
  notifier().set(ann);

  notifier().updateEmailLocally("new@example.invalid");
  EXPECT_EQ(current()->email, "new@example.invalid");
  EXPECT_EQ(ann->email, std::nullopt);  // the published record is not changed

  // A new photo id leaves the cloud flag as it was, here true from the opened record. Clearing the
  // id further down also turns the flag to false, so no record says that a file exists for a photo
  // it does not name.
  notifier().setLocallyMugshotId(QStringLiteral("photo-2"));
  EXPECT_EQ(current()->mugshotUuid, "photo-2");
  EXPECT_EQ(current()->mugshotFileExistsOnCloud, true);
  notifier().setLocallyMugshotId(std::nullopt);
  EXPECT_EQ(current()->mugshotUuid, std::nullopt);
  EXPECT_EQ(current()->mugshotFileExistsOnCloud, false);
  // The email from the first change outlives both photo changes, so each change starts from the
  // current record and not from the one first opened.
  EXPECT_EQ(current()->email, "new@example.invalid");

  // The photo changes also reach the local cache. Three columns are expected, so the names and the
  // locally changed email must not have been written with them.
  const auto row = SqliteCache::fetchBy("patients", "id", "p-1");
  ASSERT_TRUE(row.has_value());
  EXPECT_EQ(row->size(), 3u) << row->dump();
  EXPECT_TRUE((*row)["mugshot_uuid"].is_null()) << row->dump();
  EXPECT_EQ((*row)["mugshot_exists_on_disk"].dump(), "false");  // the cache keeps flags as text
  EXPECT_EQ(standin->requestCount(), 0u);
  SqliteCache::resetForTesting();
  vx::setDatabaseKey(std::nullopt);
}

// A patient opened from partial data: a whole PATCH would send its missing fields as nulls and
// wipe them on the server.
TEST_F(CurrentPatient, TheNicknameAndTheGraphGenderChangeTheStateFirstThenPatchOnlyThatAttribute) {
  const auto partial = openStoredPatient();
  const std::string id = partial->id->toStdString();

  // The task is started but not awaited, which leaves room to read the state while the PATCH is
  // still open.
  auto nickname = start(notifier().setAnonymousNickname("Blue Heron"));
  EXPECT_EQ(current()->anonymousNickname, "Blue Heron");  // before the reply
  waitFor(nickname);
  ASSERT_FALSE(nickname->error) << describe(nickname->error);
  run(notifier().updateGraphEffectiveGender("M"));
  EXPECT_EQ(current()->graphEffectiveGender, "M");

  const auto patches = sent("PATCH", "/api/v1/patients/" + id);
  ASSERT_EQ(patches.size(), 2u);
  // The attributes are compared as one whole text, so any further field in the body, even a null
  // one, fails the test.
  EXPECT_EQ(patches[0].jsonBody()["data"]["attributes"].dump(), R"({"anonymous_nickname":"Blue Heron"})");
  EXPECT_EQ(patches[1].jsonBody()["data"]["attributes"].dump(), R"({"graph_effective_gender":"M"})");
  const Json stored = standin->store().find("api/v1", "patients", id)->attributes;
  // The open record has neither an email nor a last name, so these values survive only if the
  // PATCH left them out.
  EXPECT_EQ(stored["email"], "ann@example.invalid");
  EXPECT_EQ(stored["last_name"], "Lee");
  EXPECT_EQ(stored["anonymous_nickname"], "Blue Heron");
}

TEST_F(CurrentPatient, NoNicknameClearsItAndSendsANull) {
  const auto partial = openStoredPatient();
  const std::string id = partial->id->toStdString();
  // A nickname is saved first so that the null afterwards has a stored value to replace.
  run(notifier().setAnonymousNickname(QStringLiteral("Anonymous Female")));
  run(notifier().setAnonymousNickname(std::nullopt));
  EXPECT_FALSE(current()->anonymousNickname.has_value());
  const auto patches = sent("PATCH", "/api/v1/patients/" + id);
  ASSERT_EQ(patches.size(), 2u);
  // The key must be present with a null. A body without the key would leave the old nickname on
  // the server.
  EXPECT_EQ(patches[1].jsonBody()["data"]["attributes"].dump(), R"({"anonymous_nickname":null})");
  EXPECT_TRUE(standin->store().find("api/v1", "patients", id)->attributes["anonymous_nickname"].is_null());
}

TEST_F(CurrentPatient, AFailedSaveKeepsTheChangedStateAndReachesTheCaller) {
  const auto partial = openStoredPatient();
  standin->scriptFaults("PATCH", "/api/v1/patients/" + partial->id->toStdString(),
                        {FaultStep::reply(422, R"({"message":"The nickname is taken."})")});
  // The 422 reply reaches the caller as UnprocessableContentException, while the nickname was
  // already published before the request.
  const auto error = failure(notifier().setAnonymousNickname("Taken"));
  EXPECT_NE(as<data::UnprocessableContentException>(error), nullptr) << describe(error);
  // Nothing is rolled back here: the refused nickname stays in the state. The point toggles of the
  // treatment plan behave differently and restore the stored value.
  EXPECT_EQ(current()->anonymousNickname, "Taken");
}

TEST_F(CurrentPatient, DeleteClearsThePatientWithoutSkinToneOnlyWhenTheServerDeleted) {
  const auto partial = openStoredPatient();
  const std::string path = "/api/v1/patients/" + partial->id->toStdString();
  // One fault is scripted, so it answers the first DELETE and the second one reaches the store.
  standin->scriptFaults("DELETE", path, {FaultStep::reply(422, R"({"message":"No."})")});
  (void)failure(notifier().deletePatient());
  // This compares pointers: after the refusal the very same record is still published, not a copy
  // of it.
  EXPECT_EQ(current(), partial);

  run(notifier().deletePatient());
  EXPECT_FALSE(current()->id.has_value());
  // The record left by a delete is not the starting one: a new container begins with the skin tone
  // "light", a deleted patient leaves none.
  EXPECT_FALSE(current()->skinTone.has_value());
  EXPECT_EQ(sent("DELETE", path).size(), 2u);
}
