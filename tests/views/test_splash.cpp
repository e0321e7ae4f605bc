// The start page: its work with growing retry pauses, what a retry skips, the countdown frozen
// while offline, the progress easing to full, the errors it retries on and those it passes on,
// and what it shows (with screenshots at the start window's size).

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QSignalSpy>
#include <QTest>
#include <stdexcept>

#include "data_layer/exceptions/network_exception.h"
#include "support/screen_test.h"
#include "support/uncaught_errors.h"
#include "utils/connectivity/no_internet_controller.h"
#include "utils/sqlite/database_settings.h"
#include "views/router/app_router.h"
#include "views/screens/splash/splash_controller.h"
#include "views/screens/splash/splash_screen.h"
#include "views/router/kit_ports.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/status/no_internet_view.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/theme.h"

using namespace vx;
using namespace vx::views;
using namespace std::chrono_literals;

namespace {

// Scripted steps: the sync answers from a list (true, false, or throws), the rest complete at once.
struct ScriptedWork final : SplashWork {
  // The counts sit behind a shared pointer because the work object itself is moved into the
  // controller or the page. The test keeps its own pointer and can read them while the work runs.
  struct Log {
    int staticLoads = 0, syncs = 0, invalidations = 0, lists = 0, images = 0, sounds = 0;
  };
  // How one sync attempt ends: ok returns true, fails returns false, connectionFails throws
  // ConnectionFailedException and faults throws a plain logic_error. The retry tests treat fails
  // and connectionFails alike, while faults must come out as an uncaught error.
  enum class Sync { ok, fails, connectionFails, faults };

  ScriptedWork(std::shared_ptr<Log> log, bool clinic, std::vector<Sync> syncs)
      : log(std::move(log)), clinic(clinic), syncs(std::move(syncs)) {}

  QCoro::Task<> loadStatic() override {
    ++log->staticLoads;
    co_return;
  }
  bool hasClinic() override { return clinic; }
  // Takes the next answer from the front of the list. An empty list means ok, so a script names
  // just the attempts that must differ: five failures in the list make the sixth attempt succeed.
  QCoro::Task<bool> syncTenantPreferences() override {
    const Sync next = syncs.empty() ? Sync::ok : syncs.front();
    // The entry is removed and the attempt counted before anything is thrown, so an attempt that
    // throws uses up its answer like one that returns.
    if (!syncs.empty()) syncs.erase(syncs.begin());
    ++log->syncs;
    if (next == Sync::connectionFails) throw data::ConnectionFailedException();
    if (next == Sync::faults) throw std::logic_error("a programming error");
    co_return next == Sync::ok;
  }
  void invalidateReferenceLists() override { ++log->invalidations; }
  QCoro::Task<> loadReferenceList(int) override {
    ++log->lists;
    co_return;
  }
  QCoro::Task<> initImages() override {
    ++log->images;
    co_return;
  }
  QCoro::Task<> initSounds() override {
    ++log->sounds;
    co_return;
  }

  std::shared_ptr<Log> log;
  bool clinic;
  std::vector<Sync> syncs;
};

// Connectivity and the asset root are set through free functions, outside the fixture, so both
// constructor and destructor set them. Without the reset, a test that ends offline would hand that
// state to the next one.
class SplashTest : public test::ScreenTest {
protected:
  SplashTest() {
    // The first argument is the connection: true here is online, and the page test passes false to
    // go offline.
    noInternetController().setState(true, false);
    setAssetBundleRoot(QStringLiteral(VX_DATA_DIR));  // the logo's drawing
  }
  ~SplashTest() override {
    setAssetBundleRoot(std::nullopt);
    noInternetController().setState(true, false);
  }

  // Each call makes new work with its own script, but writes to the fixture's one log. GoogleTest
  // builds a new fixture per test, so the counts start at zero.
  std::unique_ptr<SplashController> controller(bool clinic, std::vector<ScriptedWork::Sync> syncs) {
    return std::make_unique<SplashController>(std::make_unique<ScriptedWork>(log, clinic, std::move(syncs)));
  }
  std::shared_ptr<ScriptedWork::Log> log = std::make_shared<ScriptedWork::Log>();
};

using S = ScriptedWork::Sync;

TEST_F(SplashTest, RetryPausesGrowToThirtySecondsAndARetrySkipsWhatSucceeded) {
  // The pause doubles from 5 seconds and stops at 30, where a fourth doubling step would give 40.
  // The entry for 9 failures checks that it stays there.
  for (const auto& [failures, pause] : std::vector<std::pair<int, int>>{{1, 5}, {2, 10}, {3, 20}, {4, 30}, {9, 30}})
    EXPECT_EQ(SplashController::retryPauseSeconds(failures), pause) << failures;

  auto splash = controller(true, {S::fails, S::connectionFails, S::fails, S::fails, S::fails});
  // The spy must be connected before the work starts, since it records just the signals emitted
  // after its creation.
  QSignalSpy finished(splash.get(), &SplashController::finished);
  splash->setOnline(true);
  processEvents();
  // Each pass begins on a failed attempt and ends by using up its pause, which starts the next
  // attempt. Five passes therefore make five retries, and with the first attempt that gives the
  // six syncs counted below.
  for (int pause : {5, 10, 20, 30, 30}) {
    ASSERT_TRUE(splash->loadFailed());
    ASSERT_EQ(splash->countdown(), pause);
    EXPECT_FALSE(splash->retryDimmed());
    advance(1s);
    EXPECT_EQ(splash->countdown(), pause - 1) << "one second less each second";
    // One second has already gone by, so a pause of 5 is used up as 1 + 4.
    advance(std::chrono::seconds(pause - 1));
  }
  // The sixth attempt succeeds.
  EXPECT_FALSE(splash->loadFailed());
  EXPECT_EQ(log->syncs, 6);
  EXPECT_EQ(log->staticLoads, 1) << "the country table and the cache load once";
  EXPECT_EQ(log->invalidations, 5) << "every later attempt loads the lists anew";
  EXPECT_EQ(log->images, 1);
  EXPECT_EQ(finished.size(), 1);
  advance(2s);
  EXPECT_DOUBLE_EQ(splash->progressShown(), splash->progressTarget()) << "the bar eases to where the work is";
  EXPECT_GE(splash->progressShown(), 1.0) << "with a clinic the bar ends full";
}

TEST_F(SplashTest, RetryNowEndsTheCountdownAndOfflineFreezesItUntilTheReturnRetriesAtOnce) {
  // One failure for each attempt of this test: the start, the return of the connection and the
  // call to retryNow.
  auto splash = controller(true, {S::fails, S::fails, S::fails});
  splash->setOnline(true);
  processEvents();
  ASSERT_EQ(splash->countdown(), 5);
  advance(2s);
  EXPECT_EQ(splash->countdown(), 3);

  splash->setOnline(false);
  // Ten seconds is more than the three left, so a countdown that still ran would have reached zero
  // and made a second sync.
  advance(10s);
  EXPECT_EQ(splash->countdown(), 3) << "frozen while offline";
  EXPECT_EQ(log->syncs, 1);
  splash->setOnline(true);
  processEvents();
  EXPECT_EQ(log->syncs, 2) << "the return retries at once";
  // The second failure gives 10, not 5: the attempt made on the return adds to the failure count
  // instead of starting it over.
  EXPECT_EQ(splash->countdown(), 10);

  // Called with 10 seconds still to wait. The third scripted failure then gives the third pause,
  // 20.
  splash->retryNow();
  processEvents();
  EXPECT_EQ(log->syncs, 3);
  EXPECT_EQ(splash->countdown(), 20) << "the failed attempt counts";
}

TEST_F(SplashTest, StartingOfflineLoadsNothingAndWithoutAClinicOnlyTheLocalStepsRun) {
  // The empty script would answer ok, so it is the missing clinic that keeps the sync count at 0
  // below.
  auto splash = controller(false, {});
  QSignalSpy noClinic(splash.get(), &SplashController::finishedWithoutClinic);
  splash->setOnline(false);
  advance(1s);
  EXPECT_EQ(log->staticLoads, 0);
  splash->setOnline(true);
  processEvents();
  EXPECT_EQ(log->staticLoads, 1);
  EXPECT_EQ(log->syncs, 0);
  EXPECT_EQ(log->sounds, 1);
  EXPECT_EQ(noClinic.size(), 1);
  // The work ends with its target below 1, as the clinic's steps did not run, so the end is told
  // by the signal and not by a full bar.
  EXPECT_NEAR(splash->progressTarget(), 0.85, 1e-9);
}

TEST_F(SplashTest, OnlyTheCloudsFailuresAreRetriedAnyOtherErrorReachesTheHandler) {
  // Must exist before the work starts, because the fault comes out while the events are processed.
  test::CapturedErrors captured;
  auto splash = controller(true, {S::faults, S::ok});
  splash->setOnline(true);
  processEvents();
  ASSERT_EQ(captured.errors.size(), 1u);
  EXPECT_FALSE(splash->loadFailed()) << "no retry is offered for a fault";
  EXPECT_FALSE(splash->countdown());
  // The failed run has to be over, not left hanging, for the return of the connection below to
  // start a new one.
  EXPECT_FALSE(splash->isRunning());
  splash->setOnline(false);
  splash->setOnline(true);
  processEvents();
  EXPECT_EQ(log->syncs, 2) << "a return of the connection tries again";
  EXPECT_EQ(log->sounds, 1);
}

TEST_F(SplashTest, ThePageShowsTheBarTheFailureAndTheOfflineMessageAndEndsOnTheLogin) {
  // Declared before the window, so it is destroyed after the window and the page inside it, which
  // holds a pointer to the router.
  AppRouter router;
  QWidget window;
  KitPorts ports(&router, &window, nullptr, {});
  ScreenContext context{.router = &router, .ui = ports.ports()};
  theme::apply(&window);
  // The window is the parent and deletes the page. The script holds one failure, so the first
  // attempt fails and the next finds an empty list and succeeds.
  auto* page = new SplashScreen(context, std::make_unique<ScriptedWork>(log, true, std::vector{S::fails}), &window);
  page->resize(560, 324);
  showAt(&window, QSize(560, 324));
  // No layout holds the page, so its size has to be matched to the window by hand once that is
  // shown.
  page->setGeometry(window.rect());
  processEvents();
  EXPECT_TRUE(find(page, "splash.logo")->isVisible());
  auto* retry = find<AppButton>(page, "splash.retryNow");
  ASSERT_TRUE(retry);
  EXPECT_TRUE(retry->isVisible());
  EXPECT_EQ(retry->accessibleName(), "RETRY NOW") << "its label as shown";
  EXPECT_EQ(find<AppText>(page, "splash.failure")->text(), "Couldn't load your data from the Veltrix servers.");
  EXPECT_EQ(find<AppText>(page, "splash.countdown")->text(), "Retrying in 5s…");
  screenshot(&window, "splash", "load_failed");

  // The page is not called here: it follows the connectivity controller, and the events must run
  // before its new look is checked.
  noInternetController().setState(false, false);
  processEvents();
  EXPECT_FALSE(find(page, "splash.logo")->isVisible());
  EXPECT_TRUE(find<NoInternetView>(page, "splash.offline")->isVisible());
  screenshot(&window, "splash", "offline");

  noInternetController().setState(true, false);
  processEvents();
  EXPECT_EQ(router.current().route->name, "user-login") << "the return retried, and this time it loaded";
}

TEST_F(SplashTest, ThePageWaitsForItsFirstFrameAndRetryNowDimsWhileTheAttemptRuns) {
  AppRouter router;
  QWidget window;
  KitPorts ports(&router, &window, nullptr, {});
  ScreenContext context{.router = &router, .ui = ports.ports()};
  theme::apply(&window);
  auto* page = new SplashScreen(context, std::make_unique<ScriptedWork>(log, true, std::vector{S::fails}), &window);
  // Checked before showAt, when the page is built but has not been painted.
  EXPECT_EQ(log->staticLoads, 0) << "nothing loads before the page is on screen";
  // The first frame draws no text, so it does not wait for the fonts: the failure's texts and
  // button are made when the loading fails.
  EXPECT_TRUE(page->findChildren<TextView*>().isEmpty());
  EXPECT_TRUE(page->findChildren<QAbstractButton*>().isEmpty());
  showAt(&window, QSize(560, 324));
  page->setGeometry(window.rect());
  processEvents();
  EXPECT_EQ(log->staticLoads, 1);
  auto* retry = find<AppButton>(page, "splash.retryNow");
  ASSERT_TRUE(retry);
  // The dimming and the new text are checked before the events run again, so they must be set
  // within the call, while the attempt is still open. Processing the events then lets it succeed
  // and move to the login.
  page->controller()->retryNow();
  EXPECT_TRUE(retry->isDimmed());
  EXPECT_EQ(find<AppText>(page, "splash.countdown")->text(), "Retrying…");
  processEvents();
  EXPECT_EQ(router.current().route->name, "user-login");
}

}  // namespace
