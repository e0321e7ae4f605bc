/*
 * Checks typed reading, writing and removing of preferences through AppPreference. Its calls are
 * static and reach their store through the platform services that are set at the time, so the
 * fixture puts fake services in place for each test and restores the earlier ones afterwards. Some
 * tests write through AppPreference and read back; others write raw values straight into the store
 * to see how they are converted or refused.
 */
#include <gtest/gtest.h>

#include "platform/fakes/fake_platform_services.h"
#include "support/hook_scope.h"
#include "utils/app_preference.h"

using vx::AppPreference;
namespace prefs = vx::prefs;

namespace {

class AppPreferenceTest : public ::testing::Test {
protected:
  std::unique_ptr<vx::platform::PlatformServices> services = vx::platform::fakes::makeFakePlatformServices();
  // Members are destroyed in reverse order, so this scope, declared after services, ends first and
  // the global pointer never refers to destroyed fakes.
  vx::test::HookScope<vx::platform::PlatformServices*> servicesScope{&vx::platform::setServices, services.get(),
                                                                     vx::platform::services()};
  vx::platform::fakes::FakeKeyValueStore& store() {
    // The cast holds because the services come from makeFakePlatformServices; it gives access to
    // failWrites.
    return *static_cast<vx::platform::fakes::FakeKeyValueStore*>(services->keyValueStore());
  }
};

TEST_F(AppPreferenceTest, StoresAndReadsEachKindAndAbsentKeysAreNone) {
  EXPECT_EQ(AppPreference::get(prefs::tenant), std::nullopt);
  EXPECT_EQ(AppPreference::get(prefs::eamEnabled), std::nullopt);
  EXPECT_EQ(AppPreference::get(prefs::windowWidth), std::nullopt);
  EXPECT_EQ(AppPreference::get(prefs::probesUpdateAlertTimestamp), std::nullopt);
  // A key given as plain text carries no type, so the caller names it; the prefs constants bring
  // their own.
  EXPECT_EQ(AppPreference::get<qint64>("preference_some_count"), std::nullopt);

  EXPECT_TRUE(AppPreference::set(prefs::tenant, QStringLiteral("demo-clinic")));
  EXPECT_TRUE(AppPreference::set(prefs::eamEnabled, false));
  EXPECT_TRUE(AppPreference::set(prefs::windowWidth, 1000.5));
  EXPECT_TRUE(AppPreference::set(prefs::probesUpdateAlertTimestamp, QStringList{"a", "b"}));
  EXPECT_TRUE(AppPreference::set<qint64>("preference_some_count", 7));
  EXPECT_EQ(AppPreference::get(prefs::tenant), "demo-clinic");
  // A stored false must come back as false and not as nullopt, which stands for an absent key.
  EXPECT_EQ(AppPreference::get(prefs::eamEnabled), false);
  EXPECT_EQ(AppPreference::get(prefs::windowWidth), 1000.5);
  EXPECT_EQ(AppPreference::get(prefs::probesUpdateAlertTimestamp), (QStringList{"a", "b"}));
  EXPECT_EQ(AppPreference::get<qint64>("preference_some_count"), 7);
  EXPECT_TRUE(AppPreference::containsKey(prefs::tenant));

  EXPECT_TRUE(AppPreference::remove(prefs::tenant));
  EXPECT_TRUE(AppPreference::remove(prefs::tenant));  // absent: no error
  EXPECT_FALSE(AppPreference::containsKey(prefs::tenant));
}

TEST_F(AppPreferenceTest, WritesReportWhatTheStoreReports) {
  ASSERT_TRUE(AppPreference::set(prefs::tenant, QStringLiteral("demo-clinic")));
  store().failWrites = true;
  EXPECT_FALSE(AppPreference::set(prefs::tenant, QStringLiteral("other-clinic")));
  EXPECT_FALSE(AppPreference::set(prefs::eamEnabled, true));
  EXPECT_FALSE(AppPreference::remove(prefs::tenant));
  // The refused write and removal leave the earlier value readable.
  EXPECT_EQ(AppPreference::get(prefs::tenant), "demo-clinic");

  store().failWrites = false;
  EXPECT_TRUE(AppPreference::set(prefs::tenant, QStringLiteral("other-clinic")));
  EXPECT_EQ(AppPreference::get(prefs::tenant), "other-clinic");
  EXPECT_TRUE(AppPreference::remove(prefs::tenant));
  EXPECT_FALSE(AppPreference::containsKey(prefs::tenant));
}

TEST_F(AppPreferenceTest, ReadsWhatTheIniStoreGivesBackAsTextAndRefusesOtherKinds) {
  auto& store = *services->keyValueStore();
  store.setValue("preference_eam_enabled", QStringLiteral("true"));
  store.setValue("preference_window_x_key", QStringLiteral("12.5"));
  store.setValue("preference_probes_update_alert_timestamp", QStringLiteral("only"));
  EXPECT_EQ(AppPreference::get(prefs::eamEnabled), true);
  EXPECT_EQ(AppPreference::get(prefs::windowX), 12.5);
  // A single text reads as a list of one.
  EXPECT_EQ(AppPreference::get(prefs::probesUpdateAlertTimestamp), QStringList{"only"});
  store.setValue("preference_window_y_key", QStringLiteral("left"));
  // Text that is no number throws instead of passing for an absent key.
  EXPECT_THROW(AppPreference::get(prefs::windowY), vx::PreferenceError);
  // Conversion goes one way: text becomes a number, but a number is not turned into text.
  store.setValue("preference_tenant_key", 5);
  EXPECT_THROW(AppPreference::get(prefs::tenant), vx::PreferenceError);
}

TEST_F(AppPreferenceTest, WithoutAStoreItFails) {
  // This scope is nested in the fixture's and ends before it, so the fakes return first and the
  // earlier services after them.
  vx::test::HookScope noServices(&vx::platform::setServices, nullptr, vx::platform::services());
  EXPECT_THROW(AppPreference::get(prefs::tenant), vx::PreferenceError);
}

}  // namespace
