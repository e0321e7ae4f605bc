// Patients, exams and imbalance overrides: their JSON, their requests against the stand-in and
// the completed-override save of the analysis.

#include <gtest/gtest.h>

#include "core/graph/exam_analysis.h"
#include "data_layer/exceptions/model_exception.h"
#include "data_layer/models/exam.h"
#include "data_layer/models/patient.h"
#include "record_test_support.h"
#include "standin_fixture.h"
#include "data_layer/cloud/cloud_access.h"

using vx::Exam;
using vx::ExamImbalanceOverride;
using vx::Json;
using vx::Patient;
using vx::test::fixture;

namespace {

TEST(ClinicalRecordJson, FixturesRoundTripWithKeyOrderNullsAndDateTexts) {
  for (const char* name : {"patient.json", "exam.json", "exam_imbalance_override.json"}) {
    const Json json = fixture(name);
    std::string out;
    if (std::string(name) == "patient.json") out = vx::test::roundTrip<Patient>(json);
    else if (std::string(name) == "exam.json") out = vx::test::roundTrip<Exam>(json);
    else out = vx::test::roundTrip<ExamImbalanceOverride>(json);
    // Both sides are dumped by the same writer, so the layout of the fixture file does not matter,
    // but the order of its keys and its nulls do.
    EXPECT_EQ(out, json.dump()) << name;
  }
}

TEST(ClinicalRecordJson, ReadingRulesForNumbersDatesAndMissingDefaults) {
  // Fractions are cut toward zero: 512.8 becomes 512 and -3.5 becomes -3, where rounding down
  // would give -4. The date has a blank instead of "T" and an offset of two hours, so 14:07:09 is
  // kept as 12:07:09 UTC.
  const Exam exam =
      Exam::fromJson(Json{{"id", "e"}, {"llu", 512.8}, {"rlu", -3.5}, {"delivered_at", "2024-03-05 14:07:09+02:00"}});
  EXPECT_EQ(exam.llu, 512);
  EXPECT_EQ(exam.rlu, -3);
  ASSERT_TRUE(exam.deliveredAt);
  EXPECT_TRUE(exam.deliveredAt->isUtc());
  EXPECT_EQ(exam.deliveredAt->toIsoString(), "2024-03-05T12:07:09.000Z");
  // A flag with a default in code is null when the reply lacks it.
  EXPECT_EQ(exam.screeningMode, std::nullopt);
  // An exam made in code is sent as a full exam (screening_mode false), which the service stores.
  EXPECT_EQ(Exam().screeningMode, false);

  // A birth date has no zone and must not gain one: it is read as local midnight and written
  // without "Z". Treating it as UTC could move it to the day before in zones west of Greenwich.
  const Patient p = Patient::fromJson(Json{{"id", "p"}, {"dob", "1980-05-01"}});
  EXPECT_EQ(p.isActive, std::nullopt);
  EXPECT_EQ(p.followupNeeded, std::nullopt);
  ASSERT_TRUE(p.dob);
  EXPECT_FALSE(p.dob->isUtc());
  EXPECT_EQ(p.dob->toIsoString(), "1980-05-01T00:00:00.000");
}

TEST(ClinicalRecordJson, WrongKindsFailTheWholeConversion) {
  struct Case {
    const char* record;
    const char* key;
    Json value;
    bool formatError;
  };
  // The rows with a nested patient, exam or override show that a wrong kind inside a related
  // record fails the outer one too. Dates split into two errors: a number is the wrong kind, while
  // a text in an unknown layout is a format error.
  const std::vector<Case> cases = {
      {"patient", "first_name", 12, false},
      {"patient", "is_active", "true", false},
      {"patient", "exams_count", "3", false},
      {"patient", "dob", "05/01/1980", true},
      {"patient", "dob", 19800501, false},
      {"patient", "exams", Json{{"id", "e"}}, false},
      {"patient", "exams", Json::array({"e-1"}), false},
      {"exam", "llu", "512", false},
      {"exam", "screening_mode", 0, false},
      {"exam", "patient", Json::array(), false},
      {"exam", "patient", Json{{"first_name", true}}, false},
      {"exam", "imbalance-overrides", Json{{"id", "o"}}, false},
      {"exam", "imbalance-overrides", Json::array({Json{{"state", 1}}}), false},
      {"override", "meridian", Json::array(), false},
      {"override", "exam", "e-1", false},
      {"override", "updated_at", "yesterday", true},
  };
  for (const Case& c : cases) {
    // The valid id leaves the tested key as the only reason to fail.
    Json json{{"id", "x"}, {c.key, c.value}};
    auto parse = [&] {
      if (std::string(c.record) == "patient") Patient::fromJson(json);
      else if (std::string(c.record) == "exam") Exam::fromJson(json);
      else ExamImbalanceOverride::fromJson(json);
    };
    if (c.formatError) EXPECT_THROW(parse(), vx::JsonFormatError) << c.record << "." << c.key;
    else EXPECT_THROW(parse(), vx::JsonTypeError) << c.record << "." << c.key << " = " << c.value.dump();
  }
}

TEST(ClinicalRecordJson, ReadingsThatDoNotFitTheirFieldAreTypeErrorsNamingIt) {
  struct Case {
    const char* number;
    std::optional<int> read;  // nullopt: a type error
  };
  // The fraction is cut before the range is checked, so 2147483647.9 still fits while 2147483648
  // does not. Plain narrowing to 32 bits would turn 4294967396 into a believable reading of 100,
  // which is why such values must be refused. The lowest int is written as a subtraction because
  // 2147483648 is itself too large for an int literal.
  const Case cases[] = {
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483647.9", 2147483647},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"4294967396", std::nullopt},  // 100 above 2^32
      {"18446744073709551615", std::nullopt},
      {"1e300", std::nullopt},
  };
  for (const Case& c : cases) {
    // The number is parsed from text so that it takes the form it would have in a reply: signed,
    // unsigned for 18446744073709551615, or floating point for 1e300. Each form needs its own
    // range check.
    const Json reply = vx::json::parse("{\"id\": \"e\", \"llu\": " + std::string(c.number) + "}");
    if (c.read) {
      EXPECT_EQ(Exam::fromJson(reply).llu, c.read) << c.number;
      continue;
    }
    // The exception is caught by hand because its text matters too: it has to name the field.
    try {
      const Exam exam = Exam::fromJson(reply);
      ADD_FAILURE() << c.number << " read as " << exam.llu.value_or(0);
    } catch (const vx::JsonTypeError& e) {
      EXPECT_NE(std::string(e.what()).find("'llu'"), std::string::npos) << e.what();
    }
  }
}

// An exam whose patient holds the exam again, `cycles` times, built without parsing.
Json examNestedThroughItsPatient(int cycles) {
  // Built from the inside out: the innermost patient is bare, and each turn wraps the patient so
  // far in an exam, a list and a new patient. One cycle thus adds three levels of nesting.
  Json patient = Json::object();
  patient["id"] = "p";
  for (int i = 0; i < cycles; ++i) {
    Json exam = Json::object();
    exam["id"] = "e";
    // Moving avoids copying the whole tree built so far on each turn.
    exam["patient"] = std::move(patient);
    Json exams = Json::array();
    exams.push_back(std::move(exam));
    // The old value was moved from above, so the patient starts again as a new object.
    patient = Json::object();
    patient["id"] = "p";
    patient["exams"] = std::move(exams);
  }
  Json exam = Json::object();
  exam["id"] = "e";
  exam["patient"] = std::move(patient);
  return exam;
}

TEST(ClinicalRecordJson, RecordsNestedBeyondAnyReplyAreATypeErrorNotACrash) {
  // Modest nesting must still be read; otherwise a limit that refused all nesting would pass this
  // test.
  const Exam shallow = Exam::fromJson(examNestedThroughItsPatient(3));
  ASSERT_TRUE(shallow.patient && shallow.patient->exams);
  EXPECT_TRUE(shallow.patient->exams->at(0).patient);
  // At three levels a cycle this is about 12,000 levels. The value never passes through the
  // parser, so the reading of the records itself has to stop the recursion before the stack runs
  // out.
  EXPECT_THROW(Exam::fromJson(examNestedThroughItsPatient(4000)), vx::JsonTypeError);
}

TEST(PatientDerived, AvatarFollowsThePhotoThenTheSamplePatientThenTheGender) {
  Patient p;
  EXPECT_TRUE(p.avatar().endsWith("user_warning_avatar.png"));
  p.gender = "M";
  p.mugshotUuid = "m-1";
  EXPECT_TRUE(p.avatar().endsWith("male_avatar.png"));  // the file is not known to exist
  p.mugshotFileExistsOnCloud = false;
  EXPECT_TRUE(p.avatar().endsWith("male_avatar.png"));
  // The photo id is still set but its file is marked as absent, so the sample patient's picture
  // wins over the gender's.
  p.id = vx::kSamplePatientId;
  EXPECT_TRUE(p.avatar().endsWith("sample_patient.png"));
  // Once the file is known to exist, the photo wins even for the sample patient.
  p.mugshotFileExistsOnCloud = true;
  EXPECT_TRUE(p.avatar().endsWith("patient-uploads/m-1"));
  // The avatar follows the gender, not the gender the graphs use.
  Patient g;
  g.gender = "F";
  // With both switches at "Y", the effective gender is the one chosen for the graphs, M, although
  // the patient's own gender is F.
  g.showGenderOptions = "Y";
  g.genderSelectionOnGraphs = "Y";
  g.graphEffectiveGender = "M";
  EXPECT_EQ(g.effectiveGender(), "M");
  EXPECT_TRUE(g.avatar().endsWith("female_avatar.png"));
}

class ClinicalRecords : public vx::test::StandinTest {
protected:
  void SetUp() override {
    StandinTest::SetUp();
    standin->defineRelation("exams", "patient", {"patients", "belongsTo", "patient_uuid"});
    standin->defineRelation("exams", "imbalance-overrides", {"exam-imbalance-overrides", "hasMany", "exam_uuid"});
  }
};

TEST_F(ClinicalRecords, PatientCreateWithADuplicateWarningReturnsItAndKeepsNoId) {
  standin->scriptFaults("POST", "/api/v1/patients",
                        {vx::standin::FaultStep::reply(200, R"({"can_continue":true,"message":"Ann Lee exists"})")});
  Patient p;
  p.firstName = "Ann";
  p.lastName = "Lee";
  // The warning comes with status 200 and is handed back as a value, not thrown. No id is set, so
  // the same object can be sent again once the user agrees.
  const std::optional<Json> warning = run(p.create());
  ASSERT_TRUE(warning);
  EXPECT_EQ((*warning)["message"], "Ann Lee exists");
  EXPECT_EQ((*warning)["can_continue"], true);
  EXPECT_FALSE(p.id);
  EXPECT_EQ(standin->lastRequest()->target, "/api/v1/patients");
  // Nulls are left out of a create.
  const Json sent = vx::test::bodyOf(*standin->lastRequest());
  // The two flags were never set in this test; they are the defaults of a patient made in code.
  EXPECT_EQ(sent["data"]["attributes"].dump(),
            R"({"first_name":"Ann","last_name":"Lee","is_active":true,"followup_needed":false})");

  const std::optional<Json> none = run(p.create(/*ignoreWarning=*/true));
  EXPECT_FALSE(none);
  EXPECT_TRUE(p.id);
  EXPECT_TRUE(p.createdAt);
  EXPECT_EQ(standin->lastRequest()->target, "/api/v1/patients?ignore_warning=true");
}

TEST_F(ClinicalRecords, ADeeplyNestedExamReplyFailsItsFetchAndTheApplicationGoesOn) {
  auto reply = [](int cycles) {
    std::string patient = R"({"id":"p"})";
    // Each turn adds 42 characters and three levels, so 1,400 turns give about 58,800 characters.
    // The size check below would notice if the nesting were not built.
    for (int i = 0; i < cycles; ++i) patient = R"({"id":"p","exams":[{"id":"e","patient":)" + patient + "}]}";
    return R"({"data":{"type":"exams","id":"e1","attributes":{"llu":5,"patient":)" + patient + "}}}";
  };
  const std::string deep = reply(1400);  // about 4,200 levels
  EXPECT_GT(deep.size(), 40000u);
  // The replies are used in order: the first fetch gets the deep one, the second the shallow one.
  standin->scriptFaults("GET", "/api/v1/exams/e1",
                        {vx::standin::FaultStep::reply(200, deep), vx::standin::FaultStep::reply(200, reply(4))});
  // Here the text goes through the parser, which refuses the depth as a format error, while an
  // already built value of this kind is refused as a type error.
  EXPECT_NE(vx::test::as<vx::JsonFormatError>(failure(Exam().fetchById("e1"))), nullptr);
  // The same call succeeds right after the failure, so the refused reply leaves nothing behind
  // that blocks later requests.
  const Exam shallow = run(Exam().fetchById("e1"));
  EXPECT_EQ(shallow.llu, 5);
  ASSERT_TRUE(shallow.patient && shallow.patient->exams);
}

TEST_F(ClinicalRecords, ExpireAnonymousNicknamesPostsTheCollectionAction) {
  // The answer follows the reply: an empty array means false, an object with a cleared count means
  // true.
  std::vector<Json> replies = {Json::array(), Json{{"cleared", 2}}};
  std::size_t next = 0;
  standin->setAction("patients", "expire-anonymous-nicknames",
                     [&](const vx::standin::CapturedRequest&, const std::string&) {
                       // Each request takes the next reply, so the list needs as many entries as
                       // the test makes calls.
                       return vx::standin::RouteReply{200, replies[next++]};
                     });
  Patient p;
  EXPECT_FALSE(run(p.expireAnonymousNicknames()));
  EXPECT_TRUE(run(p.expireAnonymousNicknames()));
  const auto requests = sent("POST", "/api/v1/patients/vx-actions/expire-anonymous-nicknames");
  ASSERT_EQ(requests.size(), 2u);
  // An action on the collection has no id: the type carries the whole action path, and the
  // attributes are an empty object.
  EXPECT_EQ(vx::test::bodyOf(requests[0]).dump(),
            R"({"data":{"type":"patients/vx-actions/expire-anonymous-nicknames","attributes":{}}})");
}

TEST_F(ClinicalRecords, AnUpdateFromAPartlyFilledRecordChangesOnlyWhatChanged) {
  const std::string id = standin->put(
      "api/v1", "patients", Json{{"first_name", "Ann"}, {"last_name", "Lee"}, {"email", "old@example.invalid"}});
  // A screen holds the patient by its id only and changes the e-mail.
  Patient partial;
  partial.id = QString::fromStdString(id);
  // The copy has to be taken before the edit, because the update sends the difference between the
  // two.
  const Patient before = partial;
  partial.email = "ann@example.invalid";
  EXPECT_FALSE(run(partial.updateChanges(before)));
  const Json sent = vx::test::bodyOf(*standin->lastRequest());
  EXPECT_EQ(sent["data"]["id"], id);
  // The names are unset in both copies, so they are no change and stay out of the body. Sent as
  // null, they would wipe the stored names that the fetch below expects.
  EXPECT_EQ(sent["data"]["attributes"].dump(), R"({"email":"ann@example.invalid"})");

  const Patient stored = run(Patient().fetchById(QString::fromStdString(id)));
  EXPECT_EQ(stored.firstName, "Ann");
  EXPECT_EQ(stored.lastName, "Lee");
  EXPECT_EQ(stored.email, "ann@example.invalid");

  // The full update sends every field, nulls included.
  Patient full = stored;
  full.phone = "555-0100";
  run(full.update());
  const Json fullSent = vx::test::bodyOf(*standin->lastRequest())["data"]["attributes"];
  // contains() has to come first: reading a missing key of a const JSON object with [] is
  // undefined.
  EXPECT_TRUE(fullSent.contains("middle_name") && fullSent["middle_name"].is_null());
  EXPECT_EQ(fullSent["first_name"], "Ann");
  // Related records are not attributes, so they are left out even of the full update.
  EXPECT_FALSE(fullSent.contains("exams"));

  // Without an id nothing is sent.
  const auto count = standin->requestCount();
  // The missing id is found before anything is sent, for both kinds of update, so the count stays
  // the same.
  Patient none;
  EXPECT_THROW(run(none.updateChanges(Patient())), vx::data::ModelIdentifierException);
  EXPECT_THROW(run(none.update()), vx::data::ModelIdentifierException);
  EXPECT_EQ(standin->requestCount(), count);
}

TEST_F(ClinicalRecords, OverrideImbalanceSendsTheExamActionWithOnlyTheGivenStates) {
  standin->setAction("exams", "override-imbalance", [](const vx::standin::CapturedRequest&, const std::string&) {
    return vx::standin::RouteReply{200, Json{{"ok", true}}};
  });
  ExamImbalanceOverride o;
  run(o.overrideImbalance(std::nullopt, "e-1", "LU", std::nullopt));
  // The order of the arguments is easy to mistake: EAM state, exam id, meridian, original state,
  // new state. The expected bodies show where each one lands.
  run(o.overrideImbalance("normal", "e-1", "KI", "Low", "high"));
  const auto requests = sent("PATCH", "/api/v1/exams/e-1/vx-actions/override-imbalance");
  ASSERT_EQ(requests.size(), 2u);
  // A missing original state is sent as "normal", while a missing state or EAM state is left out
  // altogether. A given original state such as "Low" keeps its capital.
  EXPECT_EQ(vx::test::bodyOf(requests[0]).dump(),
            R"({"data":{"type":"exams","id":"e-1","attributes":{"meridian":"LU","original_state":"normal"}}})");
  EXPECT_EQ(vx::test::bodyOf(requests[1])["data"]["attributes"].dump(),
            R"({"meridian":"KI","original_state":"Low","state":"high","eam_state":"normal"})");
}

TEST_F(ClinicalRecords, MoveToPatientSendsTheWholeExamWithThePatientRelationship) {
  const std::string patient = standin->put("api/v1", "patients", Json{{"first_name", "Ann"}});
  const std::string examId =
      standin->put("api/v1", "exams", Json{{"method", "source"}, {"llu", 90}, {"patient_uuid", patient}});
  // The patient is loaded with the exam on purpose, so that the body below can show it is not sent
  // along as an attribute.
  Exam exam = run(Exam().fetchById(QString::fromStdString(examId), {"patient"}));
  ASSERT_TRUE(exam.patient);
  EXPECT_EQ(exam.patient->firstName, "Ann");

  run(exam.moveToPatient("p-2"));
  const auto requests = sent("PATCH", "/api/v1/exams/" + examId);
  ASSERT_EQ(requests.size(), 1u);
  const Json data = vx::test::bodyOf(requests[0])["data"];
  // The new owner travels only as a relationship, which names p-2 although the exam was loaded
  // with another patient.
  EXPECT_EQ(data["relationships"].dump(), R"({"patient":{"data":{"type":"patients","id":"p-2"}}})");
  EXPECT_EQ(data["attributes"]["llu"], 90);
  // Unset readings are sent as null, because the whole exam is written and not just what changed.
  EXPECT_TRUE(data["attributes"].contains("lpc") && data["attributes"]["lpc"].is_null());
  EXPECT_FALSE(data["attributes"].contains("patient"));
  EXPECT_FALSE(data["attributes"].contains("imbalance-overrides"));
  EXPECT_EQ(run(Exam().fetchById(QString::fromStdString(examId))).toJson()["llu"], 90);

  const auto count = standin->requestCount();
  Exam unsaved;
  EXPECT_THROW(run(unsaved.moveToPatient("p-2")), vx::data::ModelIdentifierException);
  // The refused move must leave the exam as it was, so the id is checked before the patient is
  // replaced.
  EXPECT_FALSE(unsaved.patient);
  EXPECT_EQ(standin->requestCount(), count);
}

TEST_F(ClinicalRecords, DeliveryInfoPostsTheExamIdsAndAnEmptyListSendsNothing) {
  standin->setAction("exams", "update-delivery-info", [](const vx::standin::CapturedRequest&, const std::string&) {
    return vx::standin::RouteReply{200, Json::object()};
  });
  Exam exam;
  // The exam is passed as a parameter, which is copied into the coroutine's frame. A capture would
  // stay in the lambda object and not live as long as the coroutine by itself.
  run([](Exam* e) -> QCoro::Task<bool> {
    auto none = e->updateDeliveryInfo({}, "pdf");
    co_await none;
    co_return true;
  }(&exam));
  // The empty list finishes normally without a request, though a route for the action is
  // installed.
  EXPECT_EQ(standin->requestCount(), 0u);

  run([](Exam* e) -> QCoro::Task<bool> {
    auto sending = e->updateDeliveryInfo({"e-1", "e-2"}, "print");
    co_await sending;
    co_return true;
  }(&exam));
  ASSERT_EQ(standin->requestCount(), 1u);
  EXPECT_EQ(standin->lastRequest()->method, "POST");
  // One request covers both exams: the ids are in the body and the path names only the collection.
  EXPECT_EQ(standin->lastRequest()->path, "/api/v1/exams/vx-actions/update-delivery-info");
  EXPECT_EQ(
      vx::test::bodyOf(*standin->lastRequest()).dump(),
      R"({"data":{"type":"exams/vx-actions/update-delivery-info","attributes":{"exam_ids":["e-1","e-2"],"delivered_via":"print"}}})");
}

// The real save of a completed override, counting the saves that have ended.
QCoro::Task<> countedSave(std::shared_ptr<ExamImbalanceOverride> record, int* finished) {
  // The counter is raised after the wait, so it counts answered saves, and one that throws is not
  // counted. It is reached through a plain pointer, so the caller's variable has to outlive the
  // save.
  auto saving = ExamImbalanceOverride::saveCompleted(std::move(record));
  co_await saving;
  ++*finished;
}

TEST_F(ClinicalRecords, AWaitingOverrideIsCompletedAndPatchedOnceAcrossAnalyses) {
  // The application's saver, counting the saves the analyses start and those that have ended.
  int saves = 0;
  int savesFinished = 0;
  // The saver refers to the two counters, so they are declared first and are destroyed after it.
  vx::test::HookScope saver(
      &vx::installImbalanceOverrideSaver,
      [&saves, &savesFinished](std::shared_ptr<ExamImbalanceOverride> record) {
        ++saves;
        return countedSave(std::move(record), &savesFinished);
      },
      vx::installedImbalanceOverrideSaver());
  Json readings = Json::object();
  // Keys and values are paired by position, left side first and then right: entry 12 is "rlu" with
  // 88. Both lists must keep 24 entries to match the loop.
  const char* keys[] = {"llu", "lpc", "lht", "lsi", "lte", "lli", "lsp", "llr", "lki", "lbl", "lgb", "lst",
                        "rlu", "rpc", "rht", "rsi", "rte", "rli", "rsp", "rlr", "rki", "rbl", "rgb", "rst"};
  const int values[] = {92, 110, 130, 75, 101, 98, 140, 60, 95,  100, 120, 85,
                        88, 112, 95,  70, 104, 99, 150, 62, 130, 101, 118, 80};
  for (int i = 0; i < 24; ++i) readings[keys[i]] = values[i];
  readings["method"] = "source";
  const std::string patientId = standin->put("api/v1", "patients", Json{{"gender", "F"}, {"dob", "1989-01-01"}});
  readings["patient_uuid"] = patientId;
  const std::string examId = standin->put("api/v1", "exams", readings);
  // This text in both state fields marks an override that still waits for its measured state; the
  // analysis is expected to replace both.
  const std::string overrideId = standin->put("api/v1", "exam-imbalance-overrides",
                                              Json{{"meridian", "LU"},
                                                   {"state", "treater_update"},
                                                   {"original_state", "treater_update"},
                                                   {"exam_uuid", examId}});

  const Exam fetched = run(Exam().fetchById(QString::fromStdString(examId), {"patient", "imbalance-overrides"}));
  ASSERT_TRUE(fetched.imbalanceOverrides && fetched.imbalanceOverrides->size() == 1);
  auto exam = std::make_shared<const Exam>(fetched);
  auto patient = std::make_shared<const Patient>(*fetched.patient);
  vx::TenantPreferences prefs;
  // The preferences are filled from the built-in defaults, so the analysis does not depend on any
  // stored for a tenant.
  for (const auto& entry : vx::NimbrelTenantPreferences::builtIn()) {
    vx::Preference p;
    p.name = entry.name;
    p.value = entry.defaultValue;
    prefs[entry.name] = p;
  }
  // Forgets the fetch above, so that the total of one request at the end counts the save alone.
  standin->clearRequests();

  const vx::ExamAnalysis first = vx::analyseExam(false, exam, patient, prefs);
  // The expected state is taken from the analysis instead of being written out, so the test does
  // not repeat how a state is derived from the readings.
  const QString measured = first.treatment->meridians[0]->measuredState;
  // The exam is const, but it only points to its overrides, so the analysis can complete this very
  // object. The reference therefore shows the result without a new fetch.
  ExamImbalanceOverride& held = *(*exam->imbalanceOverrides)[0];
  EXPECT_EQ(held.originalState, measured);
  EXPECT_EQ(held.state, measured);
  // What the save sends was taken when it started.
  held.eamState = "changed later";

  const std::string path = "/api/v1/exam-imbalance-overrides/" + overrideId;
  // The save runs on after the analysis has returned, so the test first waits for its request and
  // then for its end.
  ASSERT_TRUE(spinUntilRequests(1));
  // The save ends once the reply is in (the held record already had a time from the fetch).
  ASSERT_TRUE(vx::test::spinUntil([&] { return savesFinished == 1; }));
  EXPECT_EQ(saves, 1);
  // An analysis starts its saves before it returns: the completed override starts none.
  vx::analyseExam(false, exam, patient, prefs);
  EXPECT_EQ(saves, 1);

  const auto patches = sent("PATCH", path);
  ASSERT_EQ(patches.size(), 1u);
  // The total is checked as well as the patches, so a save sent to any other path would also be
  // noticed.
  EXPECT_EQ(standin->requestCount(), 1u);
  const Json attributes = vx::test::bodyOf(patches[0])["data"]["attributes"];
  EXPECT_EQ(attributes["original_state"], measured.toStdString());
  EXPECT_EQ(attributes["state"], measured.toStdString());
  // The text put into the held record after the analysis must not show up here.
  EXPECT_TRUE(attributes["eam_state"].is_null());
  const Json stored = standin->store().find("api/v1", "exam-imbalance-overrides", overrideId)->attributes;
  EXPECT_EQ(stored["original_state"], measured.toStdString());
}

}  // namespace
