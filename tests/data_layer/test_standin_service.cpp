// The stand-in as a service that is stopped and started again: its request log (credentials only
// as matched or not) and a restart on its database file.

#include <QFile>
#include <QTemporaryDir>
#include <utility>

#include "data_layer/exceptions/custom_exception.h"
#include "data_layer/models/authentication.h"
#include "data_layer/models/email_report.h"
#include "data_layer/models/exam.h"
#include "data_layer/models/global_search.h"
#include "data_layer/models/patient.h"
#include "data_layer/models/preference.h"
#include "data_layer/models/treatment_plan.h"
#include "standin_fixture.h"
#include "utils/service_config.h"
#include "data_layer/cloud/cloud_access.h"

using namespace vx;
using namespace vx::test;

namespace {

// Adds to the shared fixture what a restart needs: a second service in place of the first, the
// demo clinic's credentials and a list of record ids to compare before and after.
class StandinService : public StandinTest {
protected:
  // Replaces the fixture's stand-in on the same port by one with `options` and the same accounts.
  void restartWith(standin::StandinOptions options) {
    // The port is read before the old service stops, and the new one starts on it, so the base URL
    // the application already uses stays right.
    const int port = standin->port();
    data::HttpTransport::resetConnections();
    standin->stop();
    standin = std::make_unique<standin::CloudStandin>(std::move(options));
    standin->addTenant("demo-clinic", "tenant-token-1");
    standin->addUserToken("demo-clinic", "user-token-1");
    ASSERT_EQ(standin->start(port), port);
  }
  // The ids of every record the demo clinic's seed writes, by namespace and type.
  std::vector<std::pair<std::string, std::vector<std::string>>> demoRecords() const {
    // Pairs of namespace and type, in a fixed order so that two results can be compared directly.
    static const std::pair<const char*, const char*> kinds[] = {{"api/v1", "tenants"},
                                                                {"api/v1", "users"},
                                                                {"api/v1", "patients"},
                                                                {"api/v1", "exams"},
                                                                {"api/v1", "notes"},
                                                                {"api/v1", "public-directory-entries"},
                                                                {"api/v1", "meridian-information"},
                                                                {"api/landlord", "meridians"},
                                                                {"api/landlord", "treatment-protocols"},
                                                                {"api/landlord", "point-information"},
                                                                {"api/landlord", "app-links"},
                                                                {"api/landlord", "windows-releases"},
                                                                {"api/landlord", "changelog"}};
    std::vector<std::pair<std::string, std::vector<std::string>>> out;
    for (const auto& [ns, type] : kinds) {
      std::vector<std::string> ids;
      // Ids are enough to find a doubled record: a second seed that added records again would make
      // one of these lists longer.
      for (const auto& r : standin->store().all(ns, type)) ids.push_back(r.id);
      out.emplace_back(std::string(ns) + "/" + type, std::move(ids));
    }
    return out;
  }
  // The application's credentials for the demo clinic, with `bearer` as the user's token (none:
  // nobody logged in).
  void signInAsDemoClinic(std::optional<std::string> bearer) {
    store().values.insert(QStringLiteral("preference_tenant_token_key"), QStringLiteral("demo-tenant-token"));
    // Without a bearer the stored key is removed and not just left alone, or the token of an
    // earlier step would still be sent.
    if (bearer)
      store().values.insert(QStringLiteral("preference_user_bearer_token_key"), QString::fromStdString(*bearer));
    else store().values.remove(QStringLiteral("preference_user_bearer_token_key"));
  }
  // One fetch of the settings, whatever it ends with.
  void fetchSettings() { waitFor(start(Preference().fetchMany(10))); }
  QTemporaryDir folder;
};

TEST_F(StandinService, TheRequestLogSaysWhetherEachCredentialMatchedAndShowsNone) {
  const QString logPath = folder.filePath("requests.log");
  standin::StandinOptions options;
  options.requestLogPath = logPath.toStdString();
  restartWith(options);
  fetchSettings();
  // A tenant token the service does not know. It stays in place for the third fetch, which is why
  // that line shows two credentials as not matched.
  store().values.insert(QStringLiteral("preference_tenant_token_key"), QStringLiteral("tenant-token-2"));
  fetchSettings();
  // Sends no user token at all. The log words this as "not matched", the same as for a wrong
  // token.
  store().values.remove(QStringLiteral("preference_user_bearer_token_key"));
  fetchSettings();

  QFile file(logPath);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  // The line break after the last entry would give an empty last part, so empty parts are skipped.
  EXPECT_EQ(text.split('\n', Qt::SkipEmptyParts),
            (QStringList{"GET /api/v1/preferences X-Veltrix-Token=matched X-Tenant-Token=matched Authorization=matched",
                         "GET /api/v1/preferences X-Veltrix-Token=matched X-Tenant-Token=not matched "
                         "Authorization=matched",
                         "GET /api/v1/preferences X-Veltrix-Token=matched X-Tenant-Token=not matched "
                         "Authorization=not matched"}));
  // "tenant-token" covers both the right token ending in 1 and the wrong one ending in 2. The
  // search minds case, so the header name X-Tenant-Token does not count as a find.
  for (const char* secret : {"tenant-token", "user-token", "standin-application-token"})
    EXPECT_FALSE(text.contains(secret)) << secret;
}

TEST_F(StandinService, TheDemoClinicStartedAgainOnItsDatabaseFileIsTheOneLeft) {
  const std::string path = folder.filePath("standin.db").toStdString();
  std::size_t patients = 0, channels = 0;
  {
    standin::StandinOptions options;
    options.databasePath = path;
    // This one is never started: seeding, put() and reading the store work without a port.
    standin::CloudStandin first(options);
    first.seedDemoClinic();
    // A record the seed does not make. A second seed that wiped the store would lose it and lower
    // the count, while one that added its records again would raise it.
    first.put("api/v1", "patients", standin::Json{{"first_name", "Dora"}});
    patients = first.store().all("api/v1", "patients").size();
    channels = first.store().all("api/landlord", "meridians").size();
  }
  standin::StandinOptions options;
  options.databasePath = path;
  standin::CloudStandin again(options);
  again.seedDemoClinic();
  EXPECT_EQ(again.store().all("api/v1", "patients").size(), patients) << "the added patient stays, none doubled";
  EXPECT_EQ(again.store().all("api/landlord", "meridians").size(), channels);
  ASSERT_GT(again.start(0), 0);
  config::setServiceBaseUrl(QString::fromStdString(again.baseUrl()));
  store().values.insert(QStringLiteral("preference_tenant_token_key"), QStringLiteral("demo-tenant-token"));
  store().values.insert(QStringLiteral("preference_user_bearer_token_key"), QStringLiteral("demo-user-token"));
  config::setApplicationToken(QStringLiteral("standin-application-token"));
  EXPECT_NO_THROW(run(Preference().fetchMany(10))) << "the clinic's accounts are there again";
  // The client's connections are reset while this service still runs, and then it is stopped, the
  // same order as in every restart here.
  data::HttpTransport::resetConnections();
  again.stop();
}

TEST_F(StandinService, TheDemoClinicsGlobalSearchFindsAdasKneeNoteWithItsRichText) {
  standin->seedDemoClinic();
  signInAsDemoClinic("demo-user-token");
  const GlobalSearch found = run(GlobalSearch().search(QStringLiteral("KNEE")));
  ASSERT_TRUE(found.suggestions);
  // Fatal checks, since front() on an empty list is undefined.
  ASSERT_EQ(found.suggestions->entries.size(), 1u);
  const auto& [patientId, suggestion] = found.suggestions->entries.front();
  EXPECT_EQ(suggestion.patient->firstName, QStringLiteral("Ada"));
  ASSERT_EQ(suggestion.results->size(), 1);
  const GlobalSearchSuggestionResult& hit = suggestion.results->front();
  EXPECT_EQ(hit.source, QStringLiteral("Note"));
  const auto note = standin->store().find("api/v1", "notes", hit.id->toStdString());
  ASSERT_TRUE(note);
  // The suggestions are keyed by patient id, and the key must be the patient the found note
  // belongs to.
  EXPECT_EQ(note->attributes["patient_uuid"], patientId.toStdString());
  // The context is the stored delta: a bold word, a bulleted list and a link.
  const standin::Json delta = standin::Json::parse(hit.context->toStdString());
  // Parsing and writing out again gives JSON without spaces, so the fragments below match however
  // the context was spaced.
  const std::string text = delta.dump();
  for (const char* part : {R"("bold":true)", R"("list":"bullet")", R"("link":"https://example.com/knee-care")"})
    EXPECT_NE(text.find(part), std::string::npos) << part;
  // Written two days ago.
  ASSERT_TRUE(hit.date);
  // Two days are 48 hours, and the bounds leave an hour on either side for the time between
  // seeding and this line.
  const auto age = std::chrono::system_clock::now() - hit.date->toUtc();
  EXPECT_GT(age, std::chrono::hours(47));
  EXPECT_LT(age, std::chrono::hours(49));
}

// A service does not forget its clinics and sessions in an outage: started again on the same port
// and file, with or without the demo seed, every token it issued still counts (one logged out
// stays out), the agreement stays accepted and no demo record is there twice.
TEST_F(StandinService, StartedAgainOnItsFileTheServiceKnowsEveryTokenItIssuedWithOrWithoutTheSeed) {
  for (const bool seedAgain : {true, false}) {
    SCOPED_TRACE(seedAgain ? "seeded again" : "not seeded again");
    // A folder for each pass, so the second pass starts on an empty database and its counts are
    // not raised by the first.
    QTemporaryDir dir;
    standin::StandinOptions options;
    options.databasePath = dir.filePath("standin.db").toStdString();
    restartWith(options);
    standin->seedDemoClinic();
    signInAsDemoClinic(std::nullopt);
    // Two log-ins of the same user must give two different tokens. Were they equal, logging one
    // out below would end the kept session too.
    const AuthResponse kept = run(Authentication().authenticate("demo", "demo"));
    const AuthResponse loggedOut = run(Authentication().authenticate("demo", "demo"));
    ASSERT_NE(kept.token, loggedOut.token);
    // Logging out ends the session whose token is in the preferences, so the token to be dropped
    // is put there first and the kept one is put back afterwards.
    signInAsDemoClinic(loggedOut.token.toStdString());
    run(Authentication().logout(false, false));
    signInAsDemoClinic(kept.token.toStdString());
    run(Authentication().acceptEula());
    // Taken after the agreement is accepted, as the last state before the restart.
    const auto records = demoRecords();

    const int port = standin->port();
    data::HttpTransport::resetConnections();
    standin->stop();
    // Made by hand and not through restartWith(), which would add accounts again. In the pass
    // without the seed, whatever the service still knows can have come only from the file.
    standin = std::make_unique<standin::CloudStandin>(options);
    if (seedAgain) standin->seedDemoClinic();
    ASSERT_EQ(standin->start(port), port);

    EXPECT_EQ(demoRecords(), records);
    // One token issued by a log-in and one written by the seed, as both have to survive the
    // restart.
    for (const std::string& token : {kept.token.toStdString(), std::string("demo-user-token")}) {
      signInAsDemoClinic(token);
      const auto patients = run(Patient().fetchMany(20, QStringLiteral("-last_opened_at")));
      EXPECT_EQ(patients.totalResources, 3) << token;
    }
    // The log-in screen's list of users asks for the clinic's credentials only.
    signInAsDemoClinic(std::nullopt);
    EXPECT_EQ(run(Authentication().userList()), QStringList{"demo"});
    // The demo clinic's own routes are served again: it takes the application's crash reports.
    EXPECT_NO_THROW(run(CrashReportEmail().send(standin::Json{{"description", "a test report"}})));
    // Exactly one in both passes, since each pass has its own database.
    EXPECT_EQ(standin->store().all("api/v1", "crash-reports").size(), 1u);
    signInAsDemoClinic(loggedOut.token.toStdString());
    EXPECT_TRUE(as<data::UnauthorisedException>(failure(Patient().fetchMany(20, QStringLiteral("-last_opened_at")))))
        << "a logged-out token stays out";
    const auto tenant = standin->store().find("api/v1", "tenants", "demo-clinic");
    ASSERT_TRUE(tenant);
    // The acceptance is kept as text in the tenant's record, so a missing or null value would mean
    // that it was lost.
    EXPECT_TRUE(tenant->attributes["eula_accepted_at"].is_string()) << "the agreement stays accepted";
  }
}

TEST_F(StandinService, AReportEmailIsKeptWithItsBodyAndAnswersSentAsTold) {
  EmailReport::Message message{.mailTo = "ada@example.invalid",
                               .content = "<p>Hello</p>",
                               .type = "report",
                               .base64Report = "JVBERi0=",
                               .updatePatientEmail = true,
                               .patientId = "p-1",
                               .mailCopy = "office@example.invalid",
                               .attachmentIds = QStringList{"a-1"}};
  EXPECT_TRUE(run(EmailReport().send(message)));
  // From here on the service answers that it did not send. The message is still stored, so two
  // records are expected below.
  standin->setEmailReportsSent(false);
  message.type = "compare";
  // The optional fields are cleared for the second message, to show that an empty one is left out
  // of the body and not written as null.
  message.mailCopy.reset();
  message.attachmentIds.reset();
  EXPECT_FALSE(run(EmailReport().send(message))) << "the service said it could not send";

  const auto kept = standin->store().all("api/v1", "email-reports");
  ASSERT_EQ(kept.size(), 2u);
  // The stored list is in the order of sending: the first entry is the full message, the second
  // the one with the cleared fields.
  EXPECT_EQ(kept[0].attributes.value("mail_copy", ""), "office@example.invalid");
  EXPECT_EQ(kept[0].attributes["attachment_ids"], standin::Json::array({"a-1"}));
  EXPECT_EQ(kept[1].attributes.value("type", ""), "compare");
  EXPECT_FALSE(kept[1].attributes.contains("mail_copy"));
  EXPECT_EQ(kept[1].attributes.value("base64_report", ""), "JVBERi0=");
}

TEST_F(StandinService, DeliveryInfoMarksOnlyTheListedExams) {
  // Both exams belong to the same patient, so only the list of ids can tell them apart.
  const std::string listed = standin->put("api/v1", "exams", standin::Json{{"patient_uuid", "p-1"}});
  const std::string other = standin->put("api/v1", "exams", standin::Json{{"patient_uuid", "p-1"}});
  // The ids are passed as a parameter and not captured. A coroutine keeps its parameters in its
  // own frame, while captures live in the lambda object, which is a temporary here.
  run([](QStringList ids) -> QCoro::Task<bool> {
    Exam exam;
    // The exam and the task are locals of the coroutine, so both live until the awaited call has
    // finished. The unknown id in the list must not keep the known exam from being marked.
    auto sending = exam.updateDeliveryInfo(ids, "email");
    co_await sending;
    co_return true;
  }(QStringList{QString::fromStdString(listed), "no-such-exam"}));

  const auto marked = standin->store().find("api/v1", "exams", listed);
  ASSERT_TRUE(marked);
  EXPECT_EQ(marked->attributes.value("delivered_via", ""), "email");
  EXPECT_TRUE(marked->attributes["delivered_at"].is_string());
  const auto untouched = standin->store().find("api/v1", "exams", other);
  EXPECT_FALSE(untouched->attributes.contains("delivered_via"));
  EXPECT_FALSE(untouched->attributes.contains("delivered_at"));
}

TEST_F(StandinService, TheDemoClinicHasATemplateOfEachKind) {
  standin::CloudStandin demo;
  demo.seedDemoClinic();
  QStringList types;
  for (const auto& t : demo.store().all("api/v1", "custom-note-templates")) {
    types << QString::fromStdString(t.attributes.value("template_type", ""));
    // Each body is a delta the editors read.
    const auto body = standin::Json::parse(t.attributes.value("template_text", ""), nullptr, false);
    EXPECT_TRUE(body.is_array() && !body.empty()) << t.attributes.dump();
  }
  // Sorted because the order in the store does not matter here. A missing kind or a second
  // template of one kind would still make the lists differ.
  types.sort();
  EXPECT_EQ(types, (QStringList{"email", "patient", "treatment"}));
}

}  // namespace

// The demo clinic is the service a practitioner tries the application against: it resolves every
// relation the application's day plan asks to include.
TEST_F(StandinService, TheDemoClinicAnswersTheDaysPlanWithEveryIncludeTheApplicationAsksFor) {
  standin::CloudStandin demo{standin::StandinOptions{}};
  demo.seedDemoClinic();
  std::string ada;
  // The seed gives no id to rely on, so the patient is looked up by first name.
  for (const auto& p : demo.store().all("api/v1", "patients"))
    if (p.attributes.value("first_name", std::string()) == "Ada") ada = p.id;
  ASSERT_FALSE(ada.empty());
  // Started on a port of its own, so the application's base URL must be pointed at this service
  // before the fetch.
  ASSERT_GT(demo.start(0), 0);
  config::setServiceBaseUrl(QString::fromStdString(demo.baseUrl()));
  config::setApplicationToken(QStringLiteral("standin-application-token"));
  signInAsDemoClinic("demo-user-token");
  // The includes of the application's day plan.
  EXPECT_NO_THROW(run(TreatmentPlan().fetchPatientDate(QString::fromStdString(ada), Timestamp::nowUtc(),
                                                       {"points", "recommendations", "note"})));
  data::HttpTransport::resetConnections();
  demo.stop();
}
