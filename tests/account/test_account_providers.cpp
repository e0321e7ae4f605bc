// The clinic's tenant record, its user names and the remembered user name.

#include <gtest/gtest.h>

#include "data_layer/exceptions/network_exception.h"
#include "login_provider_test.h"
#include "providers/last_user_provider.h"
#include "providers/tenant_info_provider.h"
#include "providers/user_list_provider.h"
#include "utils/app_preference.h"
#include "data_layer/cloud/cloud_access.h"

using namespace vx;
using namespace vx::test;
using standin::FaultStep;
using vx::providers::lastUserProvider;
using vx::providers::tenantInfoProvider;
using vx::providers::userListProvider;

namespace {

// Ends in the id putTenant() stores the record under, so scripted faults and request counts refer
// to the same fetch.
const std::string kTenantPath = "/api/v1/tenants/demo-clinic";
// Differs from the given time in the tests below, so the result shows which of the two was taken.
const QString kServiceTime = QStringLiteral("2025-06-01T09:30:00.000000Z");

class AccountProviders : public LoginProviderTest {
protected:
  // The clinic's record on the service; `completed` is its set-up completion time (null: none).
  void putTenant(Json completed) {
    // The accepted version 1.0 differs from the 1.1 that acceptEula() sends, so a changed record
    // can be told from the fetched one.
    standin->put("api/v1", "tenants",
                 Json{{"email", "office@clinic.example.invalid"},
                      {"setup_completed_at", std::move(completed)},
                      {"setup_step", "new_tenant_start"},
                      {"eula_accepted_at", nullptr},
                      {"eula_accepted_version", "1.0"}},
                 "demo-clinic");
  }
  state::AsyncValue<Tenant> tenant() { return container->read(tenantInfoProvider); }
  providers::TenantInfo& tenantNotifier() { return container->notifier(tenantInfoProvider); }
  // Loads the provider (it is kept, so no watcher is needed) and returns the record.
  Tenant loadTenant() { return next(tenantInfoProvider); }
  std::size_t tenantFetches() const { return sent("GET", kTenantPath).size(); }
};

}  // namespace

TEST_F(AccountProviders, WithoutAStoredClinicTheRecordIsEmptyAndNothingIsSent) {
  // Without this key there is no clinic to ask for; the provider then gives a default Tenant
  // instead of an error.
  store().values.remove(QStringLiteral("preference_tenant_key"));
  const Tenant record = loadTenant();
  EXPECT_EQ(record, Tenant());
  EXPECT_EQ(standin->requestCount(), 0u);
}

TEST_F(AccountProviders, TheStoredClinicsRecordIsFetchedOnceAndKept) {
  putTenant(nullptr);
  const Tenant record = loadTenant();
  EXPECT_EQ(record.id, QStringLiteral("demo-clinic"));
  EXPECT_EQ(record.email, QStringLiteral("office@clinic.example.invalid"));
  EXPECT_EQ(record.eulaAcceptedVersion, QStringLiteral("1.0"));
  awaitQuiet();  // released providers would go now, and a new fetch be answered; this one stays
  EXPECT_TRUE(tenant().isData());
  EXPECT_EQ(tenantFetches(), 1u);
}

TEST_F(AccountProviders, AcceptingTheAgreementSendsTheVersionAndPublishesItWithoutAFetch) {
  putTenant(nullptr);
  loadTenant();
  run(tenantNotifier().acceptEula());
  const auto patches = sent("PATCH", "/accept-eula");
  ASSERT_EQ(patches.size(), 1u);
  EXPECT_EQ(patches[0].jsonBody(), Json({{"version", "1.1"}}));
  const Tenant record = tenant().value();
  EXPECT_EQ(record.eulaAcceptedVersion, QStringLiteral("1.1"));
  ASSERT_TRUE(record.eulaAcceptedAt.has_value());
  EXPECT_FALSE(record.eulaAcceptedAt->isUtc());  // local time
  EXPECT_EQ(record.eulaAcceptedAt->toUtc(), clock.now());
  EXPECT_EQ(tenantFetches(), 1u);
}

// acceptEula() works on a held record, so both a failed and an unfinished load must end in
// NoTenantRecordError before any PATCH is sent.
TEST_F(AccountProviders, AcceptingWithoutAHeldRecordFailsAndSendsNothing) {
  struct Case {
    const char* name;
    bool failFetch;
  };
  // The failed fetch first: a build left running would take the scripted fault.
  for (const Case c : {Case{"fetch failed", true}, Case{"first load still running", false}}) {
    SCOPED_TRACE(c.name);
    container = std::make_unique<state::ProviderContainer>();
    standin->clearRequests();
    if (c.failFetch) {
      standin->scriptFaults("GET", kTenantPath, {FaultStep::reply(422, R"({"message":"No such clinic."})")});
      EXPECT_NE(failure(container->future(tenantInfoProvider)), nullptr);
      ASSERT_TRUE(tenant().hasError());
    } else {
      putTenant(nullptr);
      container->read(tenantInfoProvider);  // starts the build
      // The event loop has not run since the read, so the answer cannot have arrived.
      ASSERT_TRUE(tenant().isLoading());
    }
    EXPECT_NE(as<providers::NoTenantRecordError>(failure(tenantNotifier().acceptEula())), nullptr);
    EXPECT_TRUE(sent("PATCH", "/accept-eula").empty());
  }
}

TEST_F(AccountProviders, ARefusedAcceptanceLeavesTheRecordAndPassesTheErrorOn) {
  putTenant(nullptr);
  const Tenant before = loadTenant();
  standin->scriptFaults("PATCH", "/accept-eula", {FaultStep::reply(422, R"({"message":"Not allowed."})")});
  std::string text;
  EXPECT_NE(as<data::UnprocessableContentException>(failure(tenantNotifier().acceptEula()), &text), nullptr);
  EXPECT_EQ(text, "Not allowed.");
  // Compares the whole record, so neither the version nor the acceptance time may have moved.
  EXPECT_EQ(tenant().value(), before);
}

// The order is the freshly fetched record's time, then the caller's, then the set-up progress
// answer's. The progress is asked for only when the first two are empty, and if it brings no time
// or fails, the completion time stays empty.
TEST_F(AccountProviders, MarkingTheSetUpCompletedTakesTheFirstKnownTime) {
  const Timestamp given = Timestamp::parse(std::string_view("2025-07-04T12:00:00Z"));
  const Timestamp service = Timestamp::parse(kServiceTime);
  struct Case {
    const char* name;
    Json recordTime;  // on the fresh record
    Json stepTime;  // in the set-up progress answer
    bool stepFails;
    std::optional<Timestamp> completedAt;
    std::optional<Timestamp> expected;
    bool stepAsked;
  };
  // In the first row the record has 09:30 and the caller gives a later time: 09:30 is kept and no
  // progress request goes out. In the last row the step time is never served, because a 422
  // answers instead.
  const Case cases[] = {
      {"the service's record keeps its time", kServiceTime.toStdString(), nullptr, false, given, service, false},
      {"the given time", nullptr, nullptr, false, given, given, false},
      {"the progress answer's time", nullptr, kServiceTime.toStdString(), false, std::nullopt, service, true},
      {"progress without a time", nullptr, nullptr, false, std::nullopt, std::nullopt, true},
      {"progress request failed", nullptr, kServiceTime.toStdString(), true, std::nullopt, std::nullopt, true},
  };
  putTenant(nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Otherwise the completion time of the previous case would still be held.
    container = std::make_unique<state::ProviderContainer>();
    loadTenant();
    // Drops the GET of loadTenant(), so that the count below covers markSetupCompleted() alone.
    standin->clearRequests();
    // The fresh fetch finds the record as the case has it.
    const Json fresh{
        {"data",
         {{"type", "tenants"},
          {"id", "demo-clinic"},
          {"attributes", {{"email", "office@clinic.example.invalid"}, {"setup_completed_at", c.recordTime}}}}}};
    // Scripted after the load, so the fetch inside markSetupCompleted() takes it; before the load,
    // the load itself would.
    standin->scriptFaults("GET", kTenantPath, {FaultStep::reply(200, fresh.dump(), "application/vnd.api+json")});
    if (c.stepFails) standin->scriptFaults("GET", "/setup/step", {FaultStep::reply(422, R"({"message":"No."})")});
    else
      standin->setPlainRoute(
          "GET", "setup/step",
          [t = c.stepTime](const standin::CapturedRequest&, const std::string&) {
            return standin::RouteReply{
                200, Json{{"setup_step_name", "completed"}, {"setup_step_percentage", 100}, {"setup_completed_at", t}}};
          },
          standin::AuthLevel::clinic);
    run(tenantNotifier().markSetupCompleted(c.completedAt));
    EXPECT_EQ(tenant().value().setupCompletedAt, c.expected);
    EXPECT_EQ(sent("GET", "/setup/step").size(), c.stepAsked ? 1u : 0u);
    EXPECT_EQ(tenantFetches(), 1u);  // fetched afresh once
    standin->clearFaults();
  }
}

// With a held record the given time is put on it; with none, the time is not applied and the
// provider fetches anew.
TEST_F(AccountProviders, MarkingWhenTheFetchFailsFallsBackToTheHeldRecordOrFetchesAgain) {
  const Timestamp given = Timestamp::parse(std::string_view("2025-07-04T12:00:00Z"));
  putTenant(nullptr);
  loadTenant();
  standin->scriptFaults("GET", kTenantPath, {FaultStep::reply(422, R"({"message":"No."})")});
  run(tenantNotifier().markSetupCompleted(given));
  EXPECT_EQ(tenant().value().setupCompletedAt, given);
  EXPECT_EQ(tenant().value().email, QStringLiteral("office@clinic.example.invalid"));

  // Nothing held either: the provider builds again.
  container = std::make_unique<state::ProviderContainer>();
  // The first reply fails the build below, the second the fetch inside markSetupCompleted(); the
  // rebuild after them reaches the stored record, whose time is null.
  standin->scriptFaults("GET", kTenantPath,
                        {FaultStep::reply(422, R"({"message":"No."})"), FaultStep::reply(422, R"({"message":"No."})")});
  // Waits for the build to fail, so that no record is held and the first reply is used up.
  failure(container->future(tenantInfoProvider));
  standin->clearRequests();
  run(tenantNotifier().markSetupCompleted(given));
  const Tenant again = loadTenant();
  EXPECT_EQ(again.setupCompletedAt, std::nullopt);  // the service's record, not the given time
  EXPECT_EQ(tenantFetches(), 2u);  // the fresh fetch and the rebuild
}

TEST_F(AccountProviders, TheUserListKeepsTheServicesOrderAndNeedsItsKey) {
  // Not in alphabetical order, so a sorted list would fail the comparison.
  for (const char* name : {"zoe", "adam", "mia"}) standin->addUser(name, "secret-1");
  int changes = 0;
  auto watch = count(userListProvider, changes);
  EXPECT_EQ(next(userListProvider), (QStringList{"zoe", "adam", "mia"}));

  // The status is 200 and only the key is wrong, so the failure has to come from reading the body.
  standin->setPlainRoute("GET", "users", [](const standin::CapturedRequest&, const std::string&) {
    return standin::RouteReply{200, Json{{"names", Json::array({"zoe"})}}};
  });
  // Without this the list already held would be given again and the new answer never fetched.
  container->invalidate(userListProvider);
  EXPECT_NE(as<data::FetchDataException>(state::unwrapProviderError(failure(container->future(userListProvider)))),
            nullptr);
}

// A stored name wins without being checked against the users, and an empty stored text counts as
// stored. Without one, a failed list gives data with no name, while a list that loads but is empty
// gives an error.
TEST_F(AccountProviders, TheRememberedNameIsTheStoredOneElseTheFirstUser) {
  struct Case {
    const char* name;
    // Tells a missing key (nullopt) from an empty text: with zoe as the one user, QString() gives
    // the empty name, while nullopt would give zoe.
    std::optional<QString> stored;
    QStringList users;
    bool listFails;
    std::optional<QString> expected;
    bool fails;
  };
  const Case cases[] = {
      {"stored name", QStringLiteral("mia"), {"zoe", "mia"}, false, QStringLiteral("mia"), false},
      {"stored empty text", QString(), {"zoe"}, false, QString(), false},
      {"stored name, no users", QStringLiteral("mia"), {}, false, QStringLiteral("mia"), false},
      {"first user", std::nullopt, {"zoe", "mia"}, false, QStringLiteral("zoe"), false},
      {"list failed", std::nullopt, {"zoe"}, true, std::nullopt, false},
      {"no users", std::nullopt, {}, false, std::nullopt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    container = std::make_unique<state::ProviderContainer>();
    // The store outlives the container, so the name of the previous case has to go first.
    store().values.remove(QStringLiteral("preference_username_key_key"));
    if (c.stored) store().values.insert(QStringLiteral("preference_username_key_key"), *c.stored);
    const QStringList users = c.users;
    standin->setPlainRoute("GET", "users", [users](const standin::CapturedRequest&, const std::string&) {
      Json names = Json::array();
      for (const QString& u : users) names.push_back(u.toStdString());
      return standin::RouteReply{200, Json{{"users", names}}};
    });
    if (c.listFails) standin->scriptFaults("GET", "/users", {FaultStep::reply(422, R"({"message":"No."})")});
    int changes = 0;
    auto watch = count(lastUserProvider, changes);
    // Waits for the list too: in the rows with a stored name the name may be there first, and a
    // list request still open would run on into the next case.
    ASSERT_TRUE(spinUntil(
        [&] {
          return !container->read(lastUserProvider).isLoading() && !container->read(userListProvider).isLoading();
        },
        10000));
    const auto value = container->read(lastUserProvider);
    if (c.fails) {
      EXPECT_TRUE(value.hasError());
    } else {
      ASSERT_TRUE(value.isData());
      EXPECT_EQ(value.value(), c.expected);
    }
    standin->clearFaults();
  }
}

TEST_F(AccountProviders, SettingTheNameStoresItAndANewUserListRebuildsIt) {
  standin->addUser("zoe", "secret-1");
  int changes = 0;
  auto watch = count(lastUserProvider, changes);
  ASSERT_TRUE(spinUntil(
      [&] {
        // isData() alone would also accept a value without a name, so the name itself is waited
        // for.
        return container->read(lastUserProvider).isData() && container->read(lastUserProvider).value().has_value();
      },
      10000));
  EXPECT_EQ(container->read(lastUserProvider).value(), QStringLiteral("zoe"));

  // A user added in front (the service's order): the list changes, the first name with it.
  standin->setPlainRoute("GET", "users", [](const standin::CapturedRequest&, const std::string&) {
    return standin::RouteReply{200, Json{{"users", Json::array({"adam", "zoe"})}}};
  });
  // Only the list is invalidated; that the name moves from zoe to adam shows that it follows the
  // list.
  container->invalidate(userListProvider);
  EXPECT_TRUE(spinUntil(
      [&] {
        return container->read(lastUserProvider).isData() &&
               container->read(lastUserProvider).value() == QStringLiteral("adam");
      },
      10000));

  // Setting no name writes an empty text instead of removing the key, so the next read gives the
  // empty name and not adam, the first user.
  run(container->notifier(lastUserProvider).set(std::nullopt));
  EXPECT_EQ(store().values.value(QStringLiteral("preference_username_key_key")), QVariant(QString()));
  EXPECT_EQ(next(lastUserProvider), QString());

  store().failWrites = true;
  EXPECT_NE(as<PreferenceError>(failure(container->notifier(lastUserProvider).set(QStringLiteral("zoe")))), nullptr);
}
