// The desktop release client: the feed against the stand-in, the version comparison, the summary.

#include <gtest/gtest.h>

#include "data_layer/models/auto_updater.h"
#include "standin_fixture.h"
#include "support/zone_scope.h"
#include "data_layer/cloud/cloud_access.h"

using namespace vx::test;
using vx::AppRelease;
using vx::Json;
using vx::ReleaseNote;
using vx::standin::FaultStep;
using Updater = vx::AutoUpdater;

namespace {

// Each test starts with version 2.4.1, build 37 installed and with Chicago as the local zone, so
// the dates in the headings do not depend on the machine. The model has the same name and is
// reached through the alias Updater.
class AutoUpdater : public StandinTest {
protected:
  void SetUp() override {
    StandinTest::SetUp();
    installed("2.4.1", "37");
  }
  void installed(const char* version, const char* build) {
    // The cast is unchecked, so the services of this fixture must supply the fake package info.
    auto* package = static_cast<vx::platform::fakes::FakePackageInfo*>(services->packageInfo());
    package->versionText = version;
    package->buildText = build;
  }
  void release(Json attributes) { standin->put("api/landlord", "windows-releases", std::move(attributes)); }
  // Leaves out the date, which the summary then shows as a dash.
  static AppRelease make(std::optional<QString> version, std::optional<qint64> build,
                         std::optional<QString> notes = std::nullopt) {
    AppRelease r;
    r.version = std::move(version);
    r.build = build;
    r.releaseNotes = std::move(notes);
    return r;
  }
  ZoneScope zone{"America/Chicago"};
};

}  // namespace

TEST_F(AutoUpdater, TheNewestPendingReleaseCarriesTheSummaryOfEveryNewerReleaseAndTheInstalledVersion) {
  // The feed holds the installed release itself, which must drop out, and two newer ones in no
  // useful order. 2.5.0 wins with build 1 against 37, because the build counts only when the
  // versions are equal. Build 38.9 is read as 38, which still beats 37.
  release({{"version", "2.4.1"}, {"build", 37}, {"release_notes", "Installed."}, {"pub_date", "2026-01-10T12:00:00Z"}});
  release({{"critical", true},
           {"version", "2.5.0"},
           {"build", 1},
           {"url", "uploads/setup-2.5.0.exe"},
           {"md5", "00ff"},
           {"release_notes", "  New graphs.\n"},
           {"pub_date", "2026-03-01T03:00:00Z"}});
  release({{"version", "2.4.1"}, {"build", 38.9}, {"release_notes", "Fixes."}, {"pub_date", "2026-02-01T18:00:00Z"}});

  const auto found = run(Updater().checkForUpdates());
  ASSERT_TRUE(found);
  EXPECT_EQ(found->version, "2.5.0");
  EXPECT_EQ(found->build, 1);
  EXPECT_EQ(found->critical, true);
  EXPECT_EQ(found->url, "uploads/setup-2.5.0.exe");
  // The installed version and build are joined with a dot, in the same form as the headings of the
  // summary.
  EXPECT_EQ(found->currentVersion, "2.4.1.37");
  // 03:00 UTC on March 1 is still February 28 in Chicago
  EXPECT_EQ(found->releaseNotes->toStdString(),
            "**2.5.0.1 \u2014 February 28, 2026**\n\nNew graphs.\n\n**2.4.1.38 \u2014 February 1, 2026**\n\nFixes.");
  EXPECT_EQ(standin->lastRequest()->path, "/api/landlord/updates/windows/releases.json");
  // The date goes back out in UTC with milliseconds; only the heading uses the local day.
  EXPECT_EQ(found->toJson()["pub_date"], "2026-03-01T03:00:00.000Z");
}

TEST_F(AutoUpdater, NothingNewerOrAFeedThatIsNoListGivesNone) {
  EXPECT_EQ(run(Updater().checkForUpdates()), std::nullopt);  // empty feed
  // An equal version and build is not newer, and build 90 cannot lift 2.4.0 above 2.4.1.
  release({{"version", "2.4.1"}, {"build", 37}});
  release({{"version", "2.4.0"}, {"build", 90}});
  EXPECT_EQ(run(Updater().checkForUpdates()), std::nullopt);
  // Four replies for four checks in order. An object instead of a list simply means no update. The
  // other three are lists with a bad element: a bare 5, a numeric version and a date that cannot
  // be read. Each fails the whole check, even where a valid 9.0.0 stands beside the bad element.
  standin->scriptFaults(
      "GET", "/api/landlord/updates/windows/releases.json",
      {FaultStep::reply(200, R"({"version":"9.0.0"})"), FaultStep::reply(200, R"([{"version":"9.0.0"}, 5])"),
       FaultStep::reply(200, R"([{"version":9}])"), FaultStep::reply(200, R"([{"pub_date":"soon"}])")});
  EXPECT_EQ(run(Updater().checkForUpdates()), std::nullopt);
  for (int i = 0; i < 3; ++i) {
    auto failed = start(Updater().checkForUpdates());
    waitFor(failed);
    EXPECT_TRUE(failed->error) << i;
  }
}

TEST_F(AutoUpdater, VersionsCompareNumberByNumberOnTheirCore) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  };
  // Text after \"-\" or \"+\" is cut off, blanks are trimmed, and a part that is no number counts
  // as 0. So \"v2.1\" becomes 0.1, \"1.x.2\" becomes 1.0.2, and \"+7\" has an empty core that
  // equals 0. Shorter versions are filled up with zeros: 3.1 is compared as 3.1.0 and lies below
  // 3.1.1.
  const Case cases[] = {
      {"1.10.0", "1.9.9", 1}, {"1.2", "1.2.0", 0},    {"2.0.0-rc1", "2.0.0", 0}, {"2.0.0+5", "2.0.0", 0},
      {"2.10", "2.9", 1},     {"v2.1", "0.1", 0},     {"", "0.0.0", 0},          {"  ", "0.0.1", -1},
      {"+7", "0", 0},         {" 3.1 ", "3.1.1", -1}, {"1.x.2", "1.0.2", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Updater::_compareSemverLike(c.a, c.b), c.expected) << c.a << " vs " << c.b;
    // Swapping the sides must flip the sign, which a sort by this comparison relies on.
    EXPECT_EQ(Updater::_compareSemverLike(c.b, c.a), -c.expected) << c.b << " vs " << c.a;
  }
  // The core keeps as many numbers as the text has, so the filling up happens in the comparison.
  // Only a blank text gives three zeros.
  EXPECT_EQ(Updater::_numericVersionCore("2.10"), (QList<qint64>{2, 10}));
  EXPECT_EQ(Updater::_numericVersionCore("v2.1"), (QList<qint64>{0, 1}));
  EXPECT_EQ(Updater::_numericVersionCore(" "), (QList<qint64>{0, 0, 0}));
}

TEST_F(AutoUpdater, AReleaseIsNewerByVersionThenByBuild) {
  struct Case {
    AppRelease release;
    const char* installedVersion;
    const char* installedBuild;
    bool newer;
  };
  // A release without a version is judged by its build alone, so 40 beats 37 even against 9.9.9. A
  // release without a build does not beat an installed build of 0.
  const Case cases[] = {
      {make("2.4.1", 38), "2.4.1", "37", true},  {make("2.4.1", 37), "2.4.1", "37", false},
      {make("2.4.1", 1), "2.4.1", "beta", true},  // a build text that is no number counts as 0
      {make("2.4.0", 99), "2.4.1", "37", false}, {make(std::nullopt, 40), "9.9.9", "37", true},
      {make("  ", 30), "0.0.1", "37", false},    {make("2.4.1", std::nullopt), "2.4.1", "0", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Updater::_releaseIsNewerThanInstalled(c.release, c.installedVersion, c.installedBuild), c.newer)
        << c.release.toJson().dump() << " over " << c.installedVersion << "+" << c.installedBuild;
}

TEST_F(AutoUpdater, TheSummaryOfOneReleaseIsItsNotesAndTwoGetHeadingsWithStandInsForWhatIsMissing) {
  EXPECT_EQ(Updater::_markdownForPendingReleases({}), "");
  // Notes made only of blanks and line breaks count as missing after trimming.
  EXPECT_EQ(Updater::_markdownForPendingReleases({make("2.5.0", 1, " \n")}), "(No release notes)");
  EXPECT_EQ(Updater::_markdownForPendingReleases({make("2.5.0", 1, " Only.\n")}), "Only.");
  AppRelease older = make("", 3, "Old.");
  AppRelease newer = make("2.6.0", 4);
  newer.pubDate = vx::Timestamp::parse(std::string_view("2026-05-04T12:00:00Z"));
  // The older release is passed first but printed last, so the method sorts by itself. An empty
  // version is shown as \"?\" and a missing date as a dash, which gives \"?.3\" followed by two
  // dashes.
  EXPECT_EQ(Updater::_markdownForPendingReleases({older, newer}).toStdString(),
            "**2.6.0.4 \u2014 May 4, 2026**\n\n(No release notes)\n\n**?.3 \u2014 \u2014**\n\nOld.");
}

TEST_F(AutoUpdater, TheChangeLogComesNewestFirstAndIsEmptyForAReplyThatIsNoList) {
  // The entries are stored out of order. 1.10.0 must come before 1.9.0, which a plain text sort
  // would reverse, and build 2 before build 1 of the same version. The empty version counts as
  // zeros and goes last despite its build 9.
  const std::pair<const char*, int> feed[] = {{"1.9.0", 5}, {"1.10.0", 1}, {"1.10.0", 2}, {"", 9}};
  for (const auto& [version, build] : feed)
    standin->put("api/landlord", "changelog",
                 Json{{"version", version}, {"build", build}, {"published_at", "2026-01-01T00:00:00Z"}});
  const QList<ReleaseNote> notes = run(Updater().fetchChangelog());
  QStringList order;
  // Dereferencing is allowed because each stored entry has a version and a build; the empty
  // version prints as \"+9\".
  for (const ReleaseNote& n : notes) order << *n.version + "+" + QString::number(*n.build);
  EXPECT_EQ(order, (QStringList{"1.10.0+2", "1.10.0+1", "1.9.0+5", "+9"}));
  EXPECT_EQ(
      notes.front().toJson().dump(),
      R"({"version":"1.10.0","build":2,"channel":null,"critical":null,"release_notes":null,"published_at":"2026-01-01T00:00:00.000Z"})");

  // An object keyed by version is not a list, so the result is empty and no error is raised.
  standin->scriptFaults("GET", "/api/landlord/updates/changelog.json", {FaultStep::reply(200, R"({"1.0.0":{}})")});
  EXPECT_TRUE(run(Updater().fetchChangelog()).isEmpty());
}
