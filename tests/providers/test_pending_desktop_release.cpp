// The pending desktop release: the feed's newest newer release, the notified flag, and a holder
// released while the feed was asked.

#include <gtest/gtest.h>

#include "login_provider_test.h"
#include "providers/data/desktop_update_download_phase.h"
#include "providers/new_update_notified_provider.h"
#include "providers/pending_desktop_release_provider.h"
#include "state/state_test_support.h"
#include "support/zone_scope.h"

using namespace vx;
using namespace vx::test;
using vx::providers::newUpdateNotifiedProvider;
using vx::providers::pendingDesktopReleaseProvider;
using vx::standin::FaultStep;

namespace {

class PendingDesktopRelease : public LoginProviderTest {
protected:
  void SetUp() override {
    LoginProviderTest::SetUp();
    installed("2.4.1", "37");
    // Both providers are released when unwatched: the test keeps them.
    keepRelease = container->listen(pendingDesktopReleaseProvider, nullptr, [] {});
    // Held apart from the release subscription, because the last test drops the two at different
    // moments.
    keepFlag = container->listen(newUpdateNotifiedProvider, nullptr, [] {});
  }
  void TearDown() override {
    // Both subscriptions end before the base fixture takes its own part down.
    keepRelease.reset();
    keepFlag.reset();
    LoginProviderTest::TearDown();
  }
  // The cast relies on the test services holding a FakePackageInfo. A change counts from the next
  // getReleases call, which the second test uses to "install" the update halfway.
  void installed(const char* version, const char* build) {
    auto* package = static_cast<platform::fakes::FakePackageInfo*>(services->packageInfo());
    package->versionText = version;
    package->buildText = build;
  }
  void release(const char* version, int build) {
    standin->put("api/landlord", "windows-releases",
                 Json{{"version", version}, {"build", build}, {"release_notes", std::string("Notes of ") + version}});
  }
  providers::PendingDesktopRelease& notifier() { return container->notifier(pendingDesktopReleaseProvider); }
  SubscriptionPtr keepRelease, keepFlag;
  ZoneScope zone{"America/Chicago"};
};

}  // namespace

TEST_F(PendingDesktopRelease, TheNewestNewerReleaseBecomesTheStateAndSetsTheNotifiedFlag) {
  EXPECT_EQ(container->read(pendingDesktopReleaseProvider), nullptr);
  // The first release equals the installed one and the other two are newer. 2.5.0 build 1 wins
  // over 2.4.1 build 38, so the version outranks both the build number and the order of insertion.
  release("2.4.1", 37);
  release("2.5.0", 1);
  release("2.4.1", 38);

  const auto found = run(notifier().getReleases());
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->version, "2.5.0");
  EXPECT_EQ(found->currentVersion, "2.4.1.37");
  EXPECT_EQ(container->read(pendingDesktopReleaseProvider), found);
  EXPECT_TRUE(container->read(newUpdateNotifiedProvider));
  EXPECT_EQ(sent("GET").at(0).path, "/api/landlord/updates/windows/releases.json");
}

TEST_F(PendingDesktopRelease, AFailureLeavesTheStateNothingPendingClearsItTheFlagStays) {
  release("2.5.0", 1);
  const auto found = run(notifier().getReleases());
  ASSERT_NE(found, nullptr);

  standin->scriptFaults("GET", "/api/landlord/updates/windows/releases.json",
                        {FaultStep::reply(422, R"({"message":"No."})")});
  (void)failure(notifier().getReleases());
  EXPECT_EQ(container->read(pendingDesktopReleaseProvider), found);

  // The installed app now equals the one release in the feed, so nothing newer is left and the
  // state is cleared.
  installed("2.5.0", "1");
  EXPECT_EQ(run(notifier().getReleases()), nullptr);
  EXPECT_EQ(container->read(pendingDesktopReleaseProvider), nullptr);
  EXPECT_TRUE(container->read(newUpdateNotifiedProvider));  // never set back
}

TEST_F(PendingDesktopRelease, AHolderReleasedWhileTheFeedWasAskedOnlyReturnsTheRelease) {
  release("2.5.0", 1);
  // With its subscription gone the flag provider can be released too, so the check at the end can
  // show that the late answer didn't bring it back.
  keepFlag->cancel();
  // The stall holds the answer open, which leaves time to release the provider in the middle of
  // the request.
  standin->scriptFaults("GET", "/api/landlord/updates/windows/releases.json", {FaultStep::stallBeforeHeaders()});
  auto asked = start(notifier().getReleases());
  ASSERT_TRUE(spinUntilRequests(1));
  keepRelease->cancel();
  // Cancelling alone doesn't release the provider; that happens as the turn ends.
  endTurn();
  EXPECT_FALSE(container->exists(pendingDesktopReleaseProvider));
  standin->releaseStalls();
  waitFor(asked);
  ASSERT_FALSE(asked->error);
  ASSERT_NE(*asked->value, nullptr);
  EXPECT_EQ((*asked->value)->version, "2.5.0");
  EXPECT_FALSE(container->exists(newUpdateNotifiedProvider));
  EXPECT_EQ(container->read(pendingDesktopReleaseProvider), nullptr);  // a new holder starts empty
}
