// The machine's EAM flag and the raw per-machine flag behind it.

#include <gtest/gtest.h>

#include "probe_provider_test.h"
#include "providers/eam_enabled_provider.h"
#include "providers/local_boolean_preference_provider.h"
#include "utils/app_preference.h"

using namespace vx;
using namespace vx::test;
using vx::providers::eamEnabledProvider;
using vx::providers::localBooleanPreferenceProvider;

namespace {

// Both providers under test read the store under this one key, but they treat an absent value
// differently: one gives false, the other none. The fixture watches both from the start and counts
// their changes, so a test can tell a value that was published directly from one that was built
// again. The tests write through the notifier and compare the store, both states and the two
// counters.
const QString kKey = QStringLiteral("preference_eam_enabled");

class EamEnabled : public ProbeProviderTest {
protected:
  // Subscribing does not count as a change: the refused write below expects both counters at 0.
  void SetUp() override {
    ProbeProviderTest::SetUp();
    watchers.push_back(count(eamEnabledProvider, eamChanges));
    watchers.push_back(count(localBooleanPreferenceProvider(kKey), rawChanges));
  }
  state::AsyncValue<bool> eam() { return container->read(eamEnabledProvider); }
  state::AsyncValue<std::optional<bool>> raw() { return container->read(localBooleanPreferenceProvider(kKey)); }
  providers::EamEnabled& notifier() { return container->notifier(eamEnabledProvider); }

  // Holds the subscriptions for the life of the fixture, so that counting goes on through the
  // whole test.
  std::vector<SubscriptionPtr> watchers;
  int eamChanges = 0;
  int rawChanges = 0;
};

}  // namespace

TEST_F(EamEnabled, ANeverStoredFlagReadsFalseAsTheAnalysisCountsItWhileTheRawFlagReadsNone) {
  EXPECT_FALSE(eam().value());
  EXPECT_EQ(raw().value(), std::nullopt);
}

TEST_F(EamEnabled, ToggleStoresTheOppositePublishesItAndMakesTheRawFlagReadAgain) {
  // The absent flag counts as false, so the first toggle stores true and the second false.
  for (const bool expected : {true, false}) {
    run(notifier().toggle());
    EXPECT_EQ(store().values.value(kKey), QVariant(expected));
    EXPECT_EQ(eam().value(), expected);
    EXPECT_EQ(raw().value(), expected);  // built again from the store
  }
  EXPECT_EQ(eamChanges, 2);
  // The raw provider is rebuilt after each write and passes through two states, 2 x 2 = 4, while
  // the flag is published once per toggle.
  EXPECT_EQ(rawChanges, 4);  // loading and data, twice
}

TEST_F(EamEnabled, ARefusedWriteFailsBeforeAnythingChanged) {
  store().failWrites = true;
  EXPECT_THROW(run(notifier().set(true)), PreferenceError);
  EXPECT_FALSE(store().values.contains(kKey));
  EXPECT_FALSE(eam().value());
  EXPECT_EQ(raw().value(), std::nullopt);
  // Counters only go up, so a sum of 0 means that neither provider told its watchers anything.
  EXPECT_EQ(eamChanges + rawChanges, 0);
}

TEST_F(EamEnabled, ToggleWithoutALoadedValueDoesNothing) {
  store().values.insert(kKey, QStringLiteral("perhaps"));  // not a flag: the build fails
  // The flag was already built in SetUp; without this it would not look at the new text.
  container->invalidate(eamEnabledProvider);
  ASSERT_TRUE(eam().hasError());
  run(notifier().toggle());
  // With an error there is no value to negate, and the stored text is not overwritten.
  EXPECT_EQ(store().values.value(kKey), QVariant(QStringLiteral("perhaps")));
  EXPECT_TRUE(eam().hasError());
}

class LocalBooleanPreference : public ProbeProviderTest {};

TEST_F(LocalBooleanPreference, EachKeyReadsTheFlagStoredUnderItOrNone) {
  store().values.insert(QStringLiteral("stored_true"), true);
  // A flag stored as text is accepted as well as a real boolean.
  store().values.insert(QStringLiteral("stored_text_false"), QStringLiteral("false"));
  const std::pair<const char*, std::optional<bool>> cases[] = {
      {"stored_true", true}, {"stored_text_false", false}, {"never_stored", std::nullopt}};
  for (const auto& [key, expected] : cases)
    EXPECT_EQ(next(localBooleanPreferenceProvider(QString::fromLatin1(key))), expected) << key;
}
