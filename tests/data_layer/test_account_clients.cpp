// The account clients against the stand-in: log-in, ping, log-out, passwords, set-up, the tenant,
// users and tenant settings.

#include <gtest/gtest.h>

#include "data_layer/exceptions/custom_exception.h"
#include "data_layer/exceptions/network_exception.h"
#include "data_layer/models/authentication.h"
#include "data_layer/models/preference.h"
#include "data_layer/models/setup_wizard.h"
#include "data_layer/models/tenant.h"
#include "data_layer/models/user.h"
#include "record_test_support.h"
#include "standin_fixture.h"
#include "utils/app_preference.h"
#include "utils/sqlite/database_settings.h"
#include "utils/sqlite/sqlite_cache.h"
#include "data_layer/cloud/cloud_access.h"

using namespace std::chrono_literals;
using namespace vx::test;
using vx::AppPreference;
using vx::AuthResponse;
using vx::Json;
using vx::JsonFormatError;
using vx::JsonTypeError;
using vx::PingResult;
using vx::SetupStepResponse;
using vx::SqliteCache;
namespace data = vx::data;
namespace prefs = vx::prefs;
using vx::standin::FaultStep;

namespace {

// One suite per client, named after its class.
class Authentication : public StandinTest {};
class SetupWizard : public StandinTest {};
class Tenant : public StandinTest {};
class User : public StandinTest {};
class Preference : public StandinTest {};

// This sentence is what message() gives; the text taken from the same exception puts "Error During
// Communication: " in front of it, and the reply checks below compare both.
const QString kCommunicationError =
    QStringLiteral("Could not reach the server. Please check your internet connection and try again.");

}  // namespace

// ---- Authentication

TEST_F(Authentication, PingTellsARefusalFromAServerFault) {
  // One scripted answer and the result that ping must make of it.
  struct Case {
    FaultStep reply;
    PingResult expected;
  };
  // Refusals with 400, 401, 403 and 422 count as ok, even with a body that is not JSON: the server
  // was there to refuse. A 200 is ok only with the exact message, so "pong" without the
  // exclamation mark, a list holding the right word and an empty 204 are server errors. The 418
  // row carries the right message and still fails, so the body alone does not decide.
  const Case cases[] = {
      {FaultStep::pass(), PingResult::ok},  // the stand-in's own {"message": "pong!"}
      {FaultStep::reply(400, "bad request"), PingResult::ok},
      {FaultStep::reply(401, R"({"message":"Unauthenticated."})"), PingResult::ok},
      {FaultStep::reply(403, R"({"message":"Invalid Tenant Token"})"), PingResult::ok},
      {FaultStep::reply(403, R"({"valid_tenant":false})"), PingResult::ok},
      {FaultStep::reply(422, R"({"message":"no"})"), PingResult::ok},
      {FaultStep::reply(500, R"({"message":"Server Error"})"), PingResult::serverError},
      {FaultStep::reply(200, R"({"message":"pong"})"), PingResult::serverError},
      {FaultStep::reply(200, R"(["pong!"])"), PingResult::serverError},
      {FaultStep::reply(204), PingResult::serverError},
      {FaultStep::reply(418, R"({"message":"pong!"})"), PingResult::serverError},
  };
  for (const Case& c : cases) {
    standin->scriptFaults("GET", "/api/landlord/ping", {c.reply});
    const PingResult result = run(vx::Authentication().ping());
    // Both sides are compared as names, so a failure prints readable results, and the status and
    // body after it tell which row failed.
    EXPECT_EQ(vx::toString(result), vx::toString(c.expected)) << c.reply.status << " " << c.reply.body;
  }
  // Checked once after the loop, so it covers all the rows: neither a refusal nor a 500 is
  // reported as being offline.
  EXPECT_EQ(offline.reports, 0);
}

TEST_F(Authentication, APingThatStallsIsUnreachableAfterEightSecondsWithOneAttemptAndNoOfflineReport) {
  standin->scriptFaults("GET", "/api/landlord/ping", {FaultStep::stallBeforeHeaders()});
  auto call = start(vx::Authentication().ping());
  ASSERT_TRUE(vx::test::spinUntil([&] { return standin->stalledCount() == 1; }));
  EXPECT_EQ(clock.nextDue(), std::optional<std::chrono::milliseconds>(8s));
  // The limit is approached from both sides: at 7999 ms the call must still be open, and the one
  // millisecond more that makes 8000 ends it.
  clock.advance(7999ms);
  EXPECT_FALSE(call->done);
  clock.advance(1ms);
  waitFor(call);
  // A timeout comes back as an ordinary result and not as an exception, so callers of ping find it
  // in the value.
  ASSERT_FALSE(call->error);
  EXPECT_EQ(vx::toString(*call->value), "PingResult.unreachable");
  // Another ten seconds pass so that a retry set for later would have come due and would show up
  // as a second request.
  clock.advance(10s);
  EXPECT_EQ(standin->requestCount(), 1u);
  EXPECT_EQ(offline.reports, 0);
}

TEST_F(Authentication, AuthenticateStoresTheTokenProtectedAndTheNextRequestSendsItInTheClear) {
  standin->addUser("ann", "secret");
  const AuthResponse response = run(vx::Authentication().authenticate("ann", "secret"));
  EXPECT_FALSE(response.changePassword);
  ASSERT_FALSE(response.token.isEmpty());
  // The raw store is read here because AppPreference::readProtected would give the clear token
  // back and hide how it is kept.
  const QString stored = store().values.value("preference_user_bearer_token_key").toString();
  EXPECT_EQ(stored, protector.protect(response.token));
  // Equality with the protector's output is not enough alone: a protector that changed nothing
  // would pass it too. This check rules that out.
  EXPECT_FALSE(stored.contains(response.token));
  EXPECT_EQ(bodyOf(*standin->lastRequest()).dump(), R"({"username":"ann","password":"secret"})");

  // A second call follows only to look at its Authorization header, which must carry the clear
  // token although the store holds the protected one.
  const QStringList users = run(vx::Authentication().userList());
  EXPECT_EQ(users, QStringList{"ann"});
  EXPECT_EQ(standin->lastRequest()->header("Authorization"), "Bearer " + response.token.toStdString());
}

TEST_F(Authentication, AuthenticateChecksTheWholeReplyBeforeItStoresAnything) {
  // A reply body with status 200 and the kind of error it must lead to.
  struct Case {
    const char* reply;
    bool communicationError;  // else a type error
  };
  // A missing or null token, or a reply that is not an object, is a communication error. A token
  // of the wrong kind, or a change_password that is missing or is text, is a type error. The last
  // two rows have a usable token and still fail, which is what shows that both fields are checked
  // first.
  const Case cases[] = {
      {R"({"change_password":false})", true},
      {R"({"token":null,"change_password":false})", true},
      {R"(["token"])", true},
      {R"({"token":5,"change_password":false})", false},
      {R"({"token":"t-1"})", false},
      {R"({"token":"t-1","change_password":"true"})", false},
  };
  for (const Case& c : cases) {
    standin->scriptFaults("POST", "/auth", {FaultStep::reply(200, c.reply)});
    auto call = start(vx::Authentication().authenticate("demo", "demo"));
    waitFor(call);
    std::string text;
    if (c.communicationError) {
      // The helper returns null when the stored error is of another type, so the pointer is
      // asserted before message() is read.
      const auto* e = as<data::FetchDataException>(call->error, &text);
      ASSERT_NE(e, nullptr) << c.reply;
      EXPECT_EQ(e->message(), kCommunicationError);
      EXPECT_EQ(text, "Error During Communication: " + kCommunicationError.toStdString());
    } else {
      EXPECT_NE(as<JsonTypeError>(call->error), nullptr) << c.reply;
    }
    // The value from before the call must survive each bad reply. Had the token been written
    // before change_password was checked, the last two rows would leave "t-1" here.
    EXPECT_EQ(store().values.value("preference_user_bearer_token_key").toString(), "user-token-1") << c.reply;
  }

  // A demand for a new password does not hold the token back: it is stored as usual, and the flag
  // is only handed to the caller.
  standin->scriptFaults("POST", "/auth", {FaultStep::reply(200, R"({"token":"t-2","change_password":true})")});
  EXPECT_TRUE(run(vx::Authentication().authenticate("demo", "demo")).changePassword);
  EXPECT_EQ(AppPreference::readProtected(prefs::userBearerToken), "t-2");
}

TEST_F(Authentication, RefusedCredentialsRaiseAndStoreNothing) {
  standin->addUser("ann", "secret");
  auto call = start(vx::Authentication().authenticate("ann", "wrong"));
  waitFor(call);
  EXPECT_NE(as<data::UnauthorisedException>(call->error), nullptr);
  // A failed log-in leaves the earlier session's token as it was; it neither clears nor replaces
  // it.
  EXPECT_EQ(store().values.value("preference_user_bearer_token_key").toString(), "user-token-1");
}

TEST_F(Authentication, AccountLogoutRemovesTheFiveKeysInOrderAlsoWhenTheRequestFails) {
  // The fake store records removals in a list and the comparison respects order, so changing the
  // order in which log-out removes the keys breaks this test.
  const QStringList five{"preference_tenant_key", "preference_tenant_token_key", "preference_user_bearer_token_key",
                         "preference_username_key_key", "preference_eam_enabled"};
  // These two keys get values so that the empty store after the log-out shows they were really
  // removed.
  store().values.insert("preference_username_key_key", "demo");
  store().values.insert("preference_eam_enabled", true);
  EXPECT_TRUE(run(vx::Authentication().logout(false, true)));
  EXPECT_EQ(store().removed, five);
  EXPECT_EQ(standin->lastRequest()->path, "/user/logout");
  EXPECT_EQ(standin->lastRequest()->body, "");
  EXPECT_TRUE(store().values.isEmpty());

  storeCredentials();
  // The record of removals grows over the test, so it is cleared; otherwise the second comparison
  // would see ten entries instead of five.
  store().removed.clear();
  standin->scriptFaults("POST", "/user/logout", {FaultStep::reply(503, "down")});
  auto failed = start(vx::Authentication().logout(false, true));
  waitFor(failed);
  // The caller still gets the error of the 503, but the keys are gone by then, so a failed request
  // does not leave the account logged in on this machine.
  EXPECT_NE(as<data::FetchDataException>(failed->error), nullptr);
  EXPECT_EQ(store().removed, five);
}

TEST_F(Authentication, UserLogoutRemovesOnlyTheBearerTokenAndTheSkipFlagSendsNothing) {
  // With both flags the other way round from the account log-out, no request goes out, one key is
  // removed and the clinic stays known, so the next user can log in without choosing the clinic
  // again.
  EXPECT_TRUE(run(vx::Authentication().logout(true, false)));
  EXPECT_EQ(standin->requestCount(), 0u);
  EXPECT_EQ(store().removed, QStringList{"preference_user_bearer_token_key"});
  EXPECT_EQ(store().values.value("preference_tenant_key").toString(), "demo-clinic");
}

TEST_F(Authentication, AccountCallsSendTheirBodiesAndReadTheirReplies) {
  standin->addUser("ann", "old");
  standin->addUser("ben", "x");
  run(completion(vx::Authentication().acceptEula()));
  EXPECT_EQ(standin->lastRequest()->method, "PATCH");
  EXPECT_EQ(bodyOf(*standin->lastRequest()).dump(), R"({"version":"1.1"})");

  // Ann's password moves from "old" to "new" to "newer" through this test, so the steps depend on
  // each other and cannot be reordered.
  EXPECT_TRUE(run(vx::Authentication().confirmedChangePassword("ann", "new", "new", "old")));
  EXPECT_EQ(
      bodyOf(*standin->lastRequest()).dump(),
      R"({"username":"ann","password":"new","password_confirmation":"new","current_password":"old","validate_previous":true})");
  // Logging in with "new" shows that the change took effect. It also makes ann's token the stored
  // one for the calls that follow.
  const AuthResponse again = run(vx::Authentication().authenticate("ann", "new"));
  EXPECT_FALSE(again.token.isEmpty());

  // This form sends neither a user name nor the current password, and says so with
  // validate_previous false.
  EXPECT_TRUE(run(vx::Authentication().simpleChangePassword("newer", "newer")));
  EXPECT_EQ(bodyOf(*standin->lastRequest()).dump(),
            R"({"password":"newer","password_confirmation":"newer","validate_previous":false})");
  auto mismatch = start(vx::Authentication().simpleChangePassword("a", "b"));
  waitFor(mismatch);
  EXPECT_NE(as<data::UnprocessableContentException>(mismatch->error), nullptr);

  EXPECT_FALSE(run(vx::Authentication().forgotPassword("ann")).isEmpty());
  EXPECT_EQ(bodyOf(*standin->lastRequest()).dump(), R"({"username":"ann"})");
  EXPECT_EQ(run(vx::Authentication().userList()), (QStringList{"ann", "ben"}));

  // A 200 alone is not success here: the call returns the reply's message, and a reply without one
  // is a communication failure.
  standin->scriptFaults("POST", "/forgot-password", {FaultStep::reply(200, R"({"status":"sent"})")});
  auto noMessage = start(vx::Authentication().forgotPassword("ann"));
  waitFor(noMessage);
  EXPECT_NE(as<data::FetchDataException>(noMessage->error), nullptr);
}

// ---- SetupWizard

TEST_F(SetupWizard, ANewClinicGoesFromNotStartedThroughTheFirstUserToCompleted) {
  // Before the set-up is started there is no step to report, which reads as nullopt and not as an
  // error.
  EXPECT_EQ(run(vx::SetupWizard().retrieveSetupStep()), std::nullopt);
  EXPECT_EQ(run(vx::SetupWizard().startSetupWizardProcess()), "new_tenant_start");
  const auto started = run(vx::SetupWizard().retrieveSetupStep());
  ASSERT_TRUE(started);
  EXPECT_EQ(*started, (SetupStepResponse{"new_tenant_start", 0, std::nullopt}));

  // Creating the first user is also what finishes the set-up: the next read shows 100 percent and
  // a completion time, where it showed 0 and none before.
  EXPECT_TRUE(run(vx::SetupWizard().createFirstUser("first", "pw")));
  EXPECT_EQ(bodyOf(*standin->lastRequest()).dump(), R"({"username":"first","password":"pw"})");
  const auto done = run(vx::SetupWizard().retrieveSetupStep());
  // The optional is tested before its member is read; the short-circuit keeps an absent step from
  // being dereferenced.
  ASSERT_TRUE(done && done->setupCompletedAt);
  EXPECT_EQ(done->setupStepPercentage, 100);
  EXPECT_FALSE(run(vx::Authentication().authenticate("first", "pw")).token.isEmpty());

  auto second = start(vx::SetupWizard().startSetupWizardProcess());
  waitFor(second);
  const auto* refused = as<data::UnprocessableContentException>(second->error);
  ASSERT_NE(refused, nullptr);
  EXPECT_TRUE(vx::SetupWizard::isSetupAlreadyCompletedError(*refused));
}

TEST_F(SetupWizard, RepliesOfTheEdgesReadAsTheServerMeantThem) {
  // The three replies are used up in order, one for each call below. Without a step name the
  // result is nullopt, even with a completion time; a percentage sent as text is a type error; a
  // time that cannot be parsed is a format error.
  standin->scriptFaults("GET", "/setup/step",
                        {FaultStep::reply(200, R"({"setup_completed_at":"2026-01-01T00:00:00Z"})"),
                         FaultStep::reply(200, R"({"setup_step_name":"x","setup_step_percentage":"5"})"),
                         FaultStep::reply(200, R"({"setup_step_name":"x","setup_completed_at":"soon"})")});
  EXPECT_EQ(run(vx::SetupWizard().retrieveSetupStep()), std::nullopt);
  auto badPercentage = start(vx::SetupWizard().retrieveSetupStep());
  waitFor(badPercentage);
  EXPECT_NE(as<JsonTypeError>(badPercentage->error), nullptr);
  auto badTime = start(vx::SetupWizard().retrieveSetupStep());
  waitFor(badTime);
  EXPECT_NE(as<JsonFormatError>(badTime->error), nullptr);

  // Success is judged by the presence of the "user" key, so a null user still gives true, while a
  // reply that lacks the key gives false whatever else it says.
  standin->scriptFaults("POST", "/setup/create-first-user",
                        {FaultStep::reply(200, R"({"user":null})"), FaultStep::reply(200, R"({"created":true})")});
  EXPECT_TRUE(run(vx::SetupWizard().createFirstUser("a", "b")));
  EXPECT_FALSE(run(vx::SetupWizard().createFirstUser("a", "b")));
  // A null step and a missing one read the same.
  standin->scriptFaults("POST", "/setup/start",
                        {FaultStep::reply(200, R"({"setup_step":null})"), FaultStep::reply(200, "{}")});
  EXPECT_EQ(run(vx::SetupWizard().startSetupWizardProcess()), std::nullopt);
  EXPECT_EQ(run(vx::SetupWizard().startSetupWizardProcess()), std::nullopt);
}

TEST_F(SetupWizard, AlreadyCompletedIsReadFromTheBodyMessageOrTheErrorText) {
  // The phrase may stand anywhere in the message, here with more words after it.
  EXPECT_TRUE(vx::SetupWizard::isSetupAlreadyCompletedError(
      data::UnprocessableContentException(Json{{"message", "Setup already completed for this tenant"}})));
  // Only a message that is text counts: a list holding the phrase is not searched, and neither is
  // the "detail" field.
  EXPECT_FALSE(vx::SetupWizard::isSetupAlreadyCompletedError(data::UnprocessableContentException(
      Json{{"message", Json::array({"Setup already completed"})}, {"detail", "Setup already completed"}})));
  EXPECT_FALSE(
      vx::SetupWizard::isSetupAlreadyCompletedError(data::UnprocessableContentException(Json{{"message", "no"}})));
  // For other exceptions the error text is searched instead, and the match is case-sensitive, so a
  // small "setup" is not recognised.
  EXPECT_TRUE(vx::SetupWizard::isSetupAlreadyCompletedError(std::runtime_error("boom: Setup already completed")));
  EXPECT_FALSE(vx::SetupWizard::isSetupAlreadyCompletedError(std::runtime_error("setup already completed")));
}

// ---- Tenant

TEST_F(Tenant, WithoutAStoredSlugFetchReturnsAnEmptyTenantAndSendsNothing) {
  // The slug is the last part of the record's path, so without it there is nothing to ask for.
  store().values.remove("preference_tenant_key");
  EXPECT_EQ(run(vx::Tenant().fetch()), vx::Tenant());
  EXPECT_EQ(standin->requestCount(), 0u);
}

TEST_F(Tenant, FetchCarriesTheClinicsHeadersOnlyAndReadsTheRecord) {
  AppPreference::writeProtected(prefs::tenantToken, "tenant-token-1");
  // The record's id equals the stored slug, which is how the fetch finds it.
  standin->put("api/v1", "tenants",
               Json{{"email", "office@clinic.example.invalid"},
                    {"setup_step", "vx5_upgrade_start"},
                    {"eula_accepted_at", "2026-02-03T04:05:06.000000Z"},
                    {"eula_accepted_version", "1.1"}},
               "demo-clinic");
  const vx::Tenant tenant = run(vx::Tenant().fetch());
  EXPECT_EQ(tenant.id, "demo-clinic");
  EXPECT_EQ(tenant.email, "office@clinic.example.invalid");
  EXPECT_EQ(tenant.setupStep, "vx5_upgrade_start");
  EXPECT_EQ(tenant.eulaAcceptedVersion, "1.1");
  EXPECT_EQ(tenant.setupCompletedAt, std::nullopt);
  const auto sent = *standin->lastRequest();
  EXPECT_EQ(sent.target, "/api/v1/tenants/demo-clinic");
  EXPECT_EQ(sent.header("X-Tenant"), "demo-clinic");
  EXPECT_EQ(sent.header("X-Tenant-Token"), "tenant-token-1");
  // A user token is in the store as well, but the fetch must not send it: this request speaks for
  // the clinic and not for a user.
  EXPECT_EQ(sent.header("Authorization"), std::nullopt);
  EXPECT_EQ(sent.header("X-Veltrix-Token"), std::nullopt);
  EXPECT_EQ(sent.header("Accept"), "application/vnd.api+json");

  store().values.insert("preference_tenant_key", "other-clinic");
  auto unknown = start(vx::Tenant().fetch());
  waitFor(unknown);
  // the service refuses an unknown clinic with 403, which ends the session like any 403
  EXPECT_NE(as<data::SessionEndedException>(unknown->error), nullptr);
  // One refusal leads to exactly one log-out. Ping differs: there a 403 only means that the server
  // answered.
  EXPECT_EQ(logout.calls.size(), 1u);
}

// ---- User

TEST_F(User, FetchByNameAsksTheServerForAnUnknownNameAndGetsAUserWithoutIdWhenThereIsNone) {
  const std::string id = standin->addUser("ann", "pw");
  const vx::User ann = run(vx::User().fetchByName("ann"));
  EXPECT_EQ(ann.id, QString::fromStdString(id));
  EXPECT_EQ(ann.username, "ann");
  EXPECT_EQ(ann.password, std::nullopt);  // the service never shows it
  EXPECT_EQ(standin->lastRequest()->param("filter[username]"), "ann");
  // An unknown name is not an error, so callers have to look at the id to learn whether a user was
  // found.
  const vx::User nobody = run(vx::User().fetchByName("nobody"));
  EXPECT_EQ(nobody.id, std::nullopt);
  EXPECT_EQ(nobody.username, std::nullopt);
}

TEST_F(User, FetchByNameFoundInTheRecordCacheSendsNothing) {
  // The key and the cache are shared by the whole process. The key is set before the cache is
  // opened, and both are put back at the end so that later tests do not find this user.
  vx::setDatabaseKey(QByteArray("user-cache-test-key"));
  SqliteCache::resetForTesting();
  SqliteCache::init();
  SqliteCache::upsert("users", {{"id", "u-cached"},
                                {"created_at", nullptr},
                                {"updated_at", nullptr},
                                {"deleted_at", nullptr},
                                {"username", "cached"}});
  const vx::User cached = run(vx::User().fetchByName("cached"));
  EXPECT_EQ(cached.id, "u-cached");
  EXPECT_EQ(cached.username, "cached");
  EXPECT_EQ(standin->requestCount(), 0u);
  // A name the cache lacks goes on to the server, which the single request shows.
  run(vx::User().fetchByName("elsewhere"));
  EXPECT_EQ(standin->requestCount(), 1u);
  SqliteCache::resetForTesting();
  vx::setDatabaseKey(std::nullopt);
}

TEST_F(User, ANewUserIsCreatedWithEncryptedPasswordUnlessTheCallerChangedIt) {
  vx::User user;
  user.username = "bob";
  user.password = "pw";
  user.passwordConfirmation = "pw";
  // create() writes the id from the reply into the same object.
  run(user.create());
  EXPECT_TRUE(user.id.has_value());
  // The create request leaves out the id and the times, while toJson() further down writes them as
  // nulls.
  const Json attributes = bodyOf(*standin->lastRequest())["data"]["attributes"];
  EXPECT_EQ(attributes.dump(),
            R"({"username":"bob","password":"pw","password_confirmation":"pw","encrypt_password":true})");
  EXPECT_EQ(
      vx::User().toJson().dump(),
      R"({"id":null,"created_at":null,"updated_at":null,"deleted_at":null,"username":null,"password":null,"password_confirmation":null,"encrypt_password":true})");
}

// ---- Preference

TEST_F(Preference, AnEmptyReplyGivesAnEmptyPageAndAListWithoutPageDataFails) {
  // The first reply has no body and gives an empty page. The second has a list but no page data,
  // and that fails even though the list is empty.
  standin->scriptFaults("GET", "/api/v1/preferences", {FaultStep::reply(204), FaultStep::reply(200, R"({"data":[]})")});
  const auto empty = run(vx::Preference().fetchMany(1000));
  EXPECT_EQ(empty, data::SearchResult<vx::Preference>());
  EXPECT_EQ(standin->lastRequest()->param("page[size]"), "1000");
  auto noMeta = start(vx::Preference().fetchMany(1000));
  waitFor(noMeta);
  EXPECT_NE(as<JsonTypeError>(noMeta->error), nullptr);
}

TEST_F(Preference, ACopyKeepsTheIdSoTheUpdatePatchesTheSameRecordWithoutItsEditor) {
  standin->put("api/v1", "preferences",
               Json{{"last_edited_by", "someone"},
                    {"name", "date_format"},
                    {"value", "YYYY-MM-DD"},
                    {"default_value", "MM-DD-YYYY"}},
               "pref-1");
  // page owns the record that read refers to below, so it has to stay alive until the end of the
  // test.
  const auto page = run(vx::Preference().fetchMany(9999));
  ASSERT_EQ(page.resources.size(), 1);
  const vx::Preference& read = page.resources.front();
  EXPECT_EQ(read.lastEditedBy, "someone");
  EXPECT_EQ(read.defaultValue, "MM-DD-YYYY");
  // The copy takes the new value, keeps the id and creation time and drops the editor. The kept id
  // is what makes the update a PATCH of pref-1.
  vx::Preference changed = read.copyWith("DD-MM-YYYY");
  EXPECT_EQ(changed.id, "pref-1");
  EXPECT_EQ(changed.createdAt, read.createdAt);
  EXPECT_EQ(changed.lastEditedBy, std::nullopt);
  run(changed.update());
  const auto sent = *standin->lastRequest();
  EXPECT_EQ(sent.method, "PATCH");
  EXPECT_EQ(sent.path, "/api/v1/preferences/pref-1");
  const Json attributes = bodyOf(sent)["data"]["attributes"];
  EXPECT_FALSE(attributes.contains("deleted_at"));
  // The cleared editor is sent as an explicit null, not left out.
  EXPECT_TRUE(attributes["last_edited_by"].is_null());
  EXPECT_EQ(attributes["value"], "DD-MM-YYYY");
  EXPECT_EQ(
      vx::Preference().toJson().dump(),
      R"({"id":null,"created_at":null,"updated_at":null,"last_edited_by":null,"name":null,"value":null,"default_value":null})");
}
