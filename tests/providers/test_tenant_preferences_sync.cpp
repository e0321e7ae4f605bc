// The start-up sync of the tenant settings against the stand-in: what a new tenant gets, what an
// unknown setting and a stored date format do, a failure part way and the next sync, the cost on
// an up-to-date tenant, and the sync made on the clinic's credentials alone.

#include <QStringList>

#include "core/tenant_preferences/nimbrel_tenant_preferences.h"
#include "login_provider_test.h"
#include "providers/preferred_date_formatter_provider.h"
#include "providers/tenant_preferences_sync.h"
#include "support/log_capture.h"
#include "utils/sqlite/database_settings.h"
#include "utils/sqlite/logger.h"
#include "data_layer/cloud/cloud_access.h"

using namespace vx;
using namespace vx::test;
using standin::FaultStep;
using standin::Json;

namespace {

const std::string kPreferences = "/api/v1/preferences";

class TenantPreferencesSync : public LoginProviderTest {
protected:
  // The logger and the database key live outside the fixture, so TearDown puts both back;
  // otherwise the next test would inherit this key.
  void SetUp() override {
    LoginProviderTest::SetUp();
    Logger::resetForTesting();
    setDatabaseKey(QByteArray("tenant-sync-test-key"));
  }
  void TearDown() override {
    Logger::resetForTesting();
    setDatabaseKey(std::nullopt);
    LoginProviderTest::TearDown();
  }
  bool sync() { return run(providers::syncTenantPreferences(*container)); }
  // The stored settings as name = value, in the order stored.
  QStringList stored() const {
    // Deleted records remain in the store with deletedAt set, so they are skipped to show the
    // tenant as it now stands.
    QStringList out;
    for (const auto& r : standin->store().all("api/v1", "preferences"))
      if (!r.deletedAt)
        out << QString::fromStdString(r.attributes.value("name", std::string()) + "=" +
                                      r.attributes.value("value", std::string("<none>")));
    return out;
  }
  // Uses the value as the default too, so a setting stored this way does not show which of the two
  // fields the sync reads.
  void storeSetting(const std::string& name, Json value) {
    standin->put("api/v1", "preferences", Json{{"name", name}, {"value", value}, {"default_value", value}});
  }
  // Every built-in setting stored with its default.
  void storeAll() {
    for (const auto& p : NimbrelTenantPreferences::builtIn())
      storeSetting(p.name.toStdString(), p.defaultValue.toStdString());
  }
  QString dateFormat() { return container->read(providers::preferredDateFormatterProvider); }
  LogCapture log{true};
};

TEST_F(TenantPreferencesSync, AnEmptyTenantGetsEveryBuiltInSettingInListOrderWithALinePerCreation) {
  // Before anyone has logged in on this machine: the clinic's credentials are enough.
  store().values.remove(QStringLiteral("preference_user_bearer_token_key"));
  ASSERT_TRUE(sync());
  const auto posts = sent("POST", kPreferences);
  const auto& list = NimbrelTenantPreferences::builtIn();
  // The loop below uses one index for both the requests and the built-in list, so the test must
  // stop here if their sizes differ.
  ASSERT_EQ(posts.size(), list.size());
  // Pins the size of the built-in list. The other counts in these tests follow from it, so adding
  // a setting means updating 58 and 49 together.
  ASSERT_EQ(list.size(), 58u);
  QStringList created, lines;
  for (std::size_t i = 0; i < posts.size(); ++i) {
    const Json attributes = posts[i].jsonBody()["data"]["attributes"];
    created << QString::fromStdString(attributes["name"].get<std::string>());
    EXPECT_EQ(attributes["value"], list[i].defaultValue.toStdString()) << list[i].name.toStdString();
    EXPECT_EQ(attributes["default_value"], list[i].defaultValue.toStdString()) << list[i].name.toStdString();
  }
  QStringList expected;
  for (const auto& p : list) expected << p.name;
  EXPECT_EQ(created, expected);
  EXPECT_EQ(log.count("INFO: Created missing preference 'clinic_name' in the cloud database and assigned default "
                      "value: Veltrix Clinical Suite."),
            1);
  EXPECT_EQ(log.count("INFO: Created missing preference 'clinic_phone' in the cloud database and assigned default "
                      "value: ."),
            1);
  EXPECT_EQ(int(log.lines.filter("Created missing preference").size()), 58);
  // The formatter still has its first pattern: creating date_format during this sync does not
  // change it, only a value that was stored beforehand does.
  EXPECT_EQ(dateFormat(), "YYYY-MM-DD") << "no date format was stored yet";
}

TEST_F(TenantPreferencesSync, AnUnknownSettingIsDeletedAndTheStoredDateFormatIsTheApplications) {
  // The tenant is complete, so nothing needs creating. Only date_format differs from its default,
  // which shows that the pattern checked at the end came from the stored value.
  for (const auto& p : NimbrelTenantPreferences::builtIn())
    storeSetting(p.name.toStdString(), p.name == u"date_format" ? "dd-MM-yyyy" : p.defaultValue.toStdString());
  storeSetting("fax_number", "555");
  standin->clearRequests();
  ASSERT_TRUE(sync());
  EXPECT_EQ(sent("POST").size(), 0u);
  const auto deletes = sent("DELETE");
  ASSERT_EQ(deletes.size(), 1u);
  EXPECT_FALSE(stored().contains("fax_number=555"));
  EXPECT_EQ(log.count("INFO: Deleted unnecessary preference 'fax_number' from the cloud database."), 1);
  EXPECT_EQ(dateFormat(), "dd-MM-yyyy");
}

TEST_F(TenantPreferencesSync, AStoredDateFormatWithoutValueGivesTheDefaultPattern) {
  storeAll();
  // r is a copy, so the null takes effect only through update().
  for (auto r : standin->store().all("api/v1", "preferences"))
    if (r.attributes["name"] == "date_format") {
      r.attributes["value"] = nullptr;
      standin->store().update(r);
    }
  ASSERT_TRUE(sync());
  EXPECT_EQ(dateFormat(), "yyyy-MM-dd");
}

TEST_F(TenantPreferencesSync, AFailureAtTheTenthCreationKeepsNineAndTheNextSyncMakesTheRest) {
  // Nine requests pass and the tenth gets the 500, so the failure falls in the middle of the
  // creations.
  std::vector<FaultStep> steps(9, FaultStep::pass());
  steps.push_back(FaultStep::reply(500, R"({"message":"Server Error"})"));
  standin->scriptFaults("POST", kPreferences, steps);
  EXPECT_FALSE(sync());
  // Nothing is rolled back: the settings created before the failure stay, and the next sync builds
  // on them.
  EXPECT_EQ(stored().size(), 9);
  EXPECT_EQ(int(log.lines.filter("Created missing preference").size()), 9);
  EXPECT_TRUE(log.lines.filter("date_format").isEmpty()) << "the 11th was never tried";

  standin->clearRequests();
  EXPECT_TRUE(sync());
  // 58 settings less the 9 already stored leaves 49, so the second sync creates only what is
  // missing.
  EXPECT_EQ(sent("POST").size(), 49u);
  EXPECT_EQ(stored().size(), 58);

  // Up to date: one request.
  standin->clearRequests();
  EXPECT_TRUE(sync());
  ASSERT_EQ(standin->requestCount(), 1u);
  EXPECT_EQ(standin->lastRequest()->target, "/api/v1/preferences?page[size]=9999");
}

TEST_F(TenantPreferencesSync, ASettingsReadThatFailsOrCarriesNoPageEndsItWithoutChanges) {
  // A reply without a page and a server error must end alike: one request, no retry and a false
  // result.
  for (const FaultStep& fault : {FaultStep::reply(204, ""), FaultStep::reply(500, R"({"message":"Server Error"})")}) {
    standin->clearRequests();
    standin->scriptFaults("GET", kPreferences, {fault});
    EXPECT_FALSE(sync()) << "status " << fault.status;
    EXPECT_EQ(standin->requestCount(), 1u);
  }
  // The tenant is empty, so a failed read taken for an empty list would have led to 58 creations.
  // No stored setting shows that the sync tells the two apart.
  EXPECT_TRUE(stored().isEmpty());
}

}  // namespace
