// The country and region table: its order, the options of the address fields, the one shared
// load of the asset and the table the build makes from iso-codes.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/run_task.h"
#include "utils/app_state_globals.h"
#include "utils/country_region_data.h"
#include "utils/manual_clock.h"

using namespace vx;

namespace {

// The rows are out of order, two names differ only in case, and regions occurs as a list, as null
// and not at all, so this one table serves the sorting, matching and empty-region checks.
const QByteArray sample = R"([
  {"countryName": "canada", "regions": [{"name": "Yukon"}, {"name": "Alberta"}]},
  {"countryName": "Zambia", "regions": null},
  {"countryName": "Åland"},
  {"countryName": "Canada", "regions": [{"name": "Ontario"}, {"name": "Quebec"}]}
])";

// Flattens each option to value=label, with "none" in place of a missing value, so that one list
// comparison checks order, values and labels together.
QStringList names(const CountryRegionData::Options& options) {
  QStringList out;
  for (const auto& [value, label] : options) out << (value ? *value + "=" + label : "none=" + label);
  return out;
}

TEST(CountryRegionData, SortsByCodeUnitsAndOffersTheFieldsOptions) {
  const CountryRegionData table = CountryRegionData::fromJson(sample);
  // Code unit order puts C (0x43) before Z (0x5A), c (0x63) and Å (0xC5). A locale-aware sort
  // would place Åland and canada elsewhere.
  EXPECT_EQ(names(table.countryOptions(std::nullopt)),
            (QStringList{"none=Select country", "Canada=Canada", "Zambia=Zambia", "canada=canada", "Åland=Åland"}));
  EXPECT_EQ(table.countryOptions(QString("")), table.countryOptions(std::nullopt));
  EXPECT_EQ(table.countryOptions(QString("Zambia")), table.countryOptions(std::nullopt)) << "no second Zambia";
  // A current value the table does not hold is added at the end, so the field can still show it.
  EXPECT_EQ(names(table.countryOptions(QString("Atlantis"))).last(), "Atlantis=Atlantis");

  EXPECT_EQ(names(table.regionOptionsForCountry(QString("Canada"))),
            (QStringList{"none=Select state / province", "Ontario=Ontario", "Quebec=Quebec"}));
  // Nothing equals CANADA exactly, and both Canada and canada equal it in lower case. The sorted
  // order decides: Canada comes first, so its regions are offered and not Yukon and Alberta.
  EXPECT_EQ(names(table.regionOptionsForCountry(QString("CANADA"))),
            (QStringList{"none=Select state / province", "Ontario=Ontario", "Quebec=Quebec"}))
      << "the first country equal in lower case";
  EXPECT_EQ(names(table.regionOptionsForCountry(QString("canada"))).value(1), "Yukon=Yukon") << "exact first";
  // No country, an empty one, null regions, absent regions and an unknown country all leave just
  // the prompt.
  for (const std::optional<QString>& none :
       {std::optional<QString>(), std::optional<QString>(""), std::optional<QString>("Zambia"),
        std::optional<QString>("Åland"), std::optional<QString>("Atlantis")})
    EXPECT_EQ(names(table.regionOptionsForCountry(none)), QStringList{"none=Select state / province"});
}

// The inputs are, in turn, broken JSON, a top level that is no list, a missing country name, a
// name that is a number and a region without a name. EXPECT_THROW also accepts classes derived
// from runtime_error.
TEST(CountryRegionData, AMalformedTableIsRefused) {
  for (const char* bad :
       {"{", "{}", "[{\"regions\": []}]", "[{\"countryName\": 3}]", "[{\"countryName\": \"A\", \"regions\": [{}]}]"})
    EXPECT_THROW(CountryRegionData::fromJson(bad), std::runtime_error) << bad;
}

// Gives each test an unloaded table and its own asset directory. The loaded table and the asset
// root are shared by the whole process, so both are reset before and after a test.
class CountryLoadTest : public ::testing::Test {
protected:
  CountryLoadTest() {
    CountryRegionData::resetForTesting();
    QDir().mkpath(root.filePath("assets/database"));
    setAssetRoot(root.path());
  }
  // This body runs before the members are destroyed, so the asset root no longer names the
  // temporary directory when that is deleted.
  ~CountryLoadTest() override {
    setAssetRoot(QString());
    CountryRegionData::resetForTesting();
  }
  void writeAsset(const QByteArray& text) {
    QFile f(root.filePath("assets/database/country_region_data.json"));
    // A failed ASSERT leaves only this helper, not the test that called it. On success the file is
    // flushed and closed when f goes out of scope, before the test starts a load.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  QTemporaryDir root;
  ManualClock clock;
  // Declared after clock because it refers to it: members are destroyed in reverse order, so the
  // scope ends while the clock still exists.
  ManualClock::Scope scope{clock};
};

TEST_F(CountryLoadTest, CallersBeforeTheLoadEndsShareOneReadAndTheInstanceWaitsForIt) {
  writeAsset(sample);
  try {
    CountryRegionData::instance();
    FAIL() << "read before loading";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "CountryRegionData.ensureLoaded() was not awaited before runApp.");
  }
  auto first = test::startTask(CountryRegionData::ensureLoaded());
  // Started while the first load is still pending, which the next check confirms. It has to join
  // that load, so waiting for the second task alone also finishes the first and the read count
  // stays at 1.
  auto second = test::startTask(CountryRegionData::ensureLoaded());
  EXPECT_FALSE(first->done);
  ASSERT_TRUE(test::waitForTask(second, test::virtualTime(clock)));
  EXPECT_TRUE(first->done);
  EXPECT_EQ(CountryRegionData::assetReads(), 1);
  EXPECT_EQ(CountryRegionData::instance().countries().size(), 4);
  test::runTask(CountryRegionData::ensureLoaded(), test::virtualTime(clock));
  EXPECT_EQ(CountryRegionData::assetReads(), 1) << "loaded once for the run";
}

TEST_F(CountryLoadTest, AMalformedAssetFailsTheCaller) {
  writeAsset("[{");
  const auto state = test::settleTask(CountryRegionData::ensureLoaded(), test::virtualTime(clock));
  ASSERT_TRUE(state.error);
  // A failed load leaves no half-built table behind: the instance is refused just as it is before
  // any load.
  EXPECT_THROW(CountryRegionData::instance(), std::logic_error);
}

TEST(CountryRegionAsset, TheBuiltTableListsCountriesWithTheirTopLevelRegions) {
  QFile f(VX_DATA_DIR "/assets/database/country_region_data.json");
  // GTEST_SKIP returns from the test, so an absent file is reported as skipped and the checks
  // below do not run.
  if (!f.open(QIODevice::ReadOnly)) GTEST_SKIP() << "the table is made by the build";
  const CountryRegionData table = CountryRegionData::fromJson(f.readAll());
  EXPECT_GT(table.countries().size(), 240);
  const auto us = names(table.regionOptionsForCountry(QString("United States")));
  EXPECT_TRUE(us.contains("California=California"));
  EXPECT_TRUE(us.contains("Texas=Texas"));
  EXPECT_TRUE(names(table.regionOptionsForCountry(QString("Canada"))).contains("Ontario=Ontario"));
}

}  // namespace
