// The connectivity watch against the stand-in, on virtual time: how a loss is confirmed (how many
// pings, their pauses, the reason), how the application comes back, and with the root view and a
// provider, an outage from the first failed request to the reload after the good ping.

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <optional>
#include <vector>

#include "data_layer/drivers/http_transport.h"
#include "main/start_steps.h"
#include "main/veltrix_app.h"
#include "providers/connection_recovery_observer.h"
#include "providers/meridians_provider.h"
#include "standin_fixture.h"
#include "state/provider_container.h"
#include "waiting_splash_work.h"
#include "support/log_capture.h"
#include "utils/connectivity/no_internet_controller.h"
#include "utils/sqlite/database_settings.h"
#include "utils/sqlite/logger.h"
#include "views/router/router_view.h"
#include "views/shared/overlays/offline_overlay.h"

using namespace vx;
using namespace std::chrono_literals;
using standin::FaultStep;
using Kind = platform::NetworkConnectivity::Kind;
using Kinds = platform::NetworkConnectivity::Kinds;

namespace {

const std::string kPing = "/api/landlord/ping";
const std::string kServerError = R"({"message":"Server Error"})";

// Only counts the signals and reacts to none, so a test can tell how often the watch gave each
// one.
class RecordingRecovery final : public ConnectionRecoverySignals {
public:
  int requestFailed = 0;
  int serverReachable = 0;
  int connectionRestored = 0;
  void onRequestFailed() override { ++requestFailed; }
  void onServerReachable() override { ++serverReachable; }
  void onConnectionRestored() override { ++connectionRestored; }
};

// The application's ping, counted while it runs.
QCoro::Task<PingResult> countedPing(std::function<QCoro::Task<PingResult>()> ping, int* running, int* sent) {
  // Both counters go up before the ping starts, so runUntil knows at once that an answer is
  // outstanding. The function is taken by value because the coroutine can outlive the call that
  // started it and needs its own copy.
  ++*running;
  ++*sent;
  auto call = ping();
  const PingResult result = co_await call;
  --*running;
  co_return result;
}

class ConnectivityWatchTest : public test::StandinTest {
protected:
  void SetUp() override {
    StandinTest::SetUp();
    Logger::resetForTesting();
    setDatabaseKey(QByteArray("connectivity-watch-test-key"));
    link(watch, &recovery);
  }
  void TearDown() override {
    watch.resetForTesting();  // its timers belong to this test's clock
    Logger::resetForTesting();
    setDatabaseKey(std::nullopt);
    StandinTest::TearDown();
  }
  // The application's links, its ping counted.
  void link(NoInternetController& controller, ConnectionRecoverySignals* recoverySignals) {
    // The application's real links are used, so the tests cover its wiring as well as the
    // controller. Only the ping is wrapped.
    ConnectivityLinks links = connectivityLinks(&diagnostics, recoverySignals);
    // The capture copies the application's ping before the member is replaced. The new function
    // therefore wraps the old one and does not call itself.
    links.ping = [this, ping = links.ping] { return countedPing(ping, &pingsRunning, &pingsSent); };
    controller.setLinks(std::move(links));
  }
  std::size_t pingsSeen() const {
    std::size_t n = 0;
    for (const auto& r : standin->requests()) n += r.path == kPing;
    return n;
  }
  platform::fakes::FakeNetworkConnectivity& os() {
    // The cast is not checked at run time; it relies on the fixture's services being the fakes.
    return *static_cast<platform::fakes::FakeNetworkConnectivity*>(services->networkConnectivity());
  }
  // Lets the watch run until `done`: a ping it sends is waited for on the event loop, and between
  // pings virtual time moves from timer to timer. False when `limit` of virtual time passes first.
  bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 30s) {
    const auto end = clock.elapsed() + limit;
    while (!done()) {
      // While a ping is out, only real time passes and the virtual clock stands still. The elapsed
      // times the tests compare therefore hold the pauses alone and not how long the network took.
      // The 10000 here is real milliseconds and guards against an answer that never comes.
      if (pingsRunning > 0) {
        if (!test::spinUntil([&] { return pingsRunning == 0 || done(); }, 10000)) return false;
        continue;
      }
      // Queued work may set a timer or fulfil the condition, so it runs, and the condition is
      // asked again, before any time is skipped.
      QCoreApplication::processEvents();
      if (done()) break;
      const auto due = clock.nextDue();
      // With no timer left, or the next one beyond the limit, nothing more can happen in the span.
      // The clock is then not moved on to the limit but stays at the last timer that was run.
      if (!due || *due > end) return false;
      // Jumps exactly to the next timer. With 2 s elapsed and a timer due at 6 s, the clock moves
      // by 4 s, so no timer is run late.
      clock.advance(*due - clock.elapsed());
    }
    return true;
  }
  void idleFor(std::chrono::milliseconds span) {
    // The condition never holds, so the wait ends by running out, and the false it returns is the
    // expected result. Timers due within the span are run on the way, which would reveal a ping
    // that should not be sent.
    runUntil([] { return false; }, span);
  }
  // The stand-in goes away: its port refuses connections until restartServer.
  void stopServer() {
    // The port is kept so that restartServer can take the same one; the client goes on using the
    // old address.
    port = standin->port();
    data::HttpTransport::resetConnections();
    // Objects given to deleteLater normally go only when the event loop gets to them. Their
    // deletion is forced here, so that the old connections are gone before the server stops.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    standin->stop();
  }
  void restartServer() { ASSERT_EQ(standin->start(port), port); }
  // Only starts the check and returns its state. The caller has to keep the events running until
  // `done` is set.
  std::shared_ptr<test::TaskState<void>> check(NoInternetController& controller) {
    return start(controller.checkRecovery());
  }

  NoInternetController watch;
  RecordingRecovery recovery;
  test::LogCapture log{true};
  // Above zero while an answer is outstanding; runUntil then waits on the event loop and leaves
  // the clock alone.
  int pingsRunning = 0;
  // Counts refused pings too, as it rises before anything is sent.
  int pingsSent = 0;
  int port = -1;
};

TEST_F(ConnectivityWatchTest, TenFailuresTogetherShareOneConfirmationOfAtMostThreePings) {
  // Three scripted errors are enough for one confirmation. If the ten failures each started their
  // own, more than three pings would be seen.
  standin->scriptFaults("GET", kPing, std::vector<FaultStep>(3, FaultStep::reply(500, kServerError)));
  // What the online flag's listeners find when it turns false.
  std::vector<std::pair<OfflineReason, bool>> whenOffline;
  // Reads the reason and the screen at the moment the flag is told, so both must be set before the
  // flag turns false. Setting them afterwards would show the old values here.
  auto listener = watch.internetStateChange().listenToChanges(nullptr, [&](bool online) {
    if (!online) whenOffline.emplace_back(watch.offlineReason(), watch.isScreenVisible());
  });
  const auto start = clock.elapsed();
  // The ten calls come in a row with no event handled between them, so they all fall into the
  // first confirmation.
  for (int i = 0; i < 10; ++i) watch.updateInternet();
  ASSERT_TRUE(runUntil([&] { return !watch.isOnline(); }));
  EXPECT_EQ(pingsSeen(), 3u);
  EXPECT_EQ(clock.elapsed() - start, 6000ms) << "the pauses of 2 s and 4 s";
  // The confirmation is shared, but the recovery signal is not: it is given once for each failed
  // request.
  EXPECT_EQ(recovery.requestFailed, 10);
  EXPECT_EQ(diagnostics.offline, QStringList{"serverError"});
  EXPECT_EQ(whenOffline, (std::vector<std::pair<OfflineReason, bool>>{{OfflineReason::serverError, true}}));
  EXPECT_FALSE(watch.isRestored());
  EXPECT_EQ(log.count("WARN: NoInternetController: offline (OfflineReason.serverError)"), 1);
  EXPECT_EQ(os().queries, 0) << "a server error says nothing about the network";

  // Offline, a failed request confirms nothing but still tells the recovery.
  watch.updateInternet();
  idleFor(10s);
  EXPECT_EQ(pingsSeen(), 3u);
  EXPECT_EQ(recovery.requestFailed, 11);
  listener->cancel();
}

TEST_F(ConnectivityWatchTest, HeldServerErrorsArePingedAgainTwoThenFourSecondsAfterEachAnswer) {
  standin->scriptFaults("GET", kPing, std::vector<FaultStep>(3, FaultStep::heldReply(500, kServerError)));
  watch.updateInternet();
  std::vector<std::chrono::milliseconds> arrived, answered;  // on the virtual clock
  for (int ping = 0; ping < 3; ++ping) {
    // A held request means that the ping has arrived but has no answer yet, so runUntil returns
    // with the ping still running.
    ASSERT_TRUE(runUntil([&] { return standin->stalledCount() == 1; })) << "ping " << ping;
    arrived.push_back(clock.elapsed());
    // Time moves while the ping is out, which separates a pause counted from the answer from one
    // counted from the sending. Taking the first arrival as 0 s, the answers come at 1, 4 and 9 s
    // and the pings at 0, 3 and 8 s. The arrivals are thus 3 s and 5 s apart, while the pauses are
    // 2 s and 4 s.
    clock.advance(1s);  // the stand-in holds it for a second
    standin->releaseStalls();
    ASSERT_TRUE(test::spinUntil([&] { return pingsRunning == 0; }));
    answered.push_back(clock.elapsed());
  }
  ASSERT_TRUE(runUntil([&] { return !watch.isOnline(); }));
  EXPECT_EQ(arrived[1] - answered[0], 2000ms);
  EXPECT_EQ(arrived[2] - answered[1], 4000ms);
  EXPECT_EQ(watch.offlineReason(), OfflineReason::serverError);
  EXPECT_EQ(os().queries, 0);
  EXPECT_EQ(pingsSeen(), 3u);
}

TEST_F(ConnectivityWatchTest, RefusedPingsTakeTheReasonFromTheSystemsLinks) {
  struct Case {
    std::optional<Kinds> kinds;
    OfflineReason reason;
  };
  // Bluetooth alone counts as no network, but together with a VPN it does not. A failed query
  // gives no ground for blaming the network, so the server is named.
  const Case cases[] = {
      {Kinds{Kind::bluetooth}, OfflineReason::noNetwork},
      {Kinds{Kind::none}, OfflineReason::noNetwork},
      {std::nullopt, OfflineReason::serverUnreachable},  // the query failed
      {Kinds{Kind::bluetooth, Kind::vpn}, OfflineReason::serverUnreachable},
  };
  stopServer();
  for (const Case& c : cases) {
    // A new controller for each case starts online again. The log and the diagnostics are shared,
    // so the checks after the loop cover all four cases: two of each reason, in the order of the
    // table.
    NoInternetController controller;
    link(controller, &recovery);
    os().kinds = c.kinds;
    pingsSent = 0;
    controller.updateInternet();
    ASSERT_TRUE(runUntil([&] { return !controller.isOnline(); }));
    EXPECT_EQ(controller.offlineReason(), c.reason) << toString(c.reason).toStdString();
    EXPECT_EQ(pingsSent, 3);
  }
  EXPECT_EQ(log.count("WARN: NoInternetController: offline (OfflineReason.serverUnreachable)"), 2);
  EXPECT_EQ(diagnostics.offline, (QStringList{"noNetwork", "noNetwork", "serverUnreachable", "serverUnreachable"}));
}

TEST_F(ConnectivityWatchTest, APingThatSucceedsOnItsSecondTryNeverGoesOffline) {
  // Only the first ping fails; with the script used up, the second gets the normal answer.
  standin->scriptFaults("GET", kPing, {FaultStep::reply(500, kServerError)});
  std::vector<bool> online;
  auto listener = watch.internetStateChange().listen(nullptr, [&](bool v) { online.push_back(v); });
  const auto start = clock.elapsed();
  watch.updateInternet();
  // The wait is for the recovery signal because the online flag is true from start to end and
  // would finish the wait at once.
  ASSERT_TRUE(runUntil([&] { return recovery.serverReachable > 0; }));
  EXPECT_EQ(clock.elapsed() - start, 2000ms);
  // Gives a third ping the time to show itself: the confirmation has to end with the first good
  // answer.
  idleFor(10s);
  EXPECT_EQ(pingsSeen(), 2u);
  EXPECT_EQ(recovery.serverReachable, 1);
  EXPECT_EQ(online, std::vector<bool>{true}) << "never told offline";
  EXPECT_FALSE(watch.isScreenVisible());
  EXPECT_TRUE(diagnostics.offline.isEmpty());
  listener->cancel();
}

TEST_F(ConnectivityWatchTest, ListeningConfirmsAtOnceAndAgainOnEveryChangeOfTheLinksAfterTheProxies) {
  QStringList order;
  ConnectivityLinks wired = connectivityLinks(&diagnostics, &recovery);
  // This link and the ping write into the same list, which makes their order visible.
  wired.networkChanged = [&] { order << "proxies"; };
  wired.ping = [&, ping = wired.ping] {
    order << "ping";
    return countedPing(ping, &pingsRunning, &pingsSent);
  };
  watch.setLinks(std::move(wired));
  watch.listen();
  watch.listen();  // subscribes once; its recheck shares the running confirmation
  EXPECT_TRUE(watch.isListening());
  ASSERT_TRUE(runUntil([&] { return recovery.serverReachable == 1 && pingsRunning == 0; }));
  // Unlike assigning `kinds`, this also announces the change, and the watch answers with a new
  // confirmation.
  os().set(Kinds{Kind::wifi});
  ASSERT_TRUE(runUntil([&] { return recovery.serverReachable == 2 && pingsRunning == 0; }));
  // The two listen calls led to one ping. On the change, the proxies are handled before the ping
  // goes out.
  EXPECT_EQ(order, (QStringList{"ping", "proxies", "ping"}));
  EXPECT_TRUE(watch.isOnline());
  EXPECT_EQ(recovery.requestFailed, 0) << "nothing had failed";
}

TEST_F(ConnectivityWatchTest, ComingBackShowsRestoredFor1400msAndTimesTheOutageOnTheMonotonicClock) {
  watch.listen();
  // The first confirmation is let finish, so that the failure below starts one of its own and does
  // not join it.
  ASSERT_TRUE(runUntil([&] { return recovery.serverReachable == 1 && pingsRunning == 0; }));
  stopServer();
  watch.updateInternet();
  ASSERT_TRUE(runUntil([&] { return !watch.isOnline(); }));
  ASSERT_EQ(watch.offlineReason(), OfflineReason::serverUnreachable);
  clock.advance(10s);
  // Measured on the wall clock, the outage would come to 10 s less an hour, or -3590 s. The 10000
  // ms expected below can only come from the monotonic clock.
  clock.setNow(clock.now() - std::chrono::hours(1));  // the wall clock is set back meanwhile
  restartServer();
  std::vector<bool> restored;
  // Attached once the watch is offline, so the list holds just the two changes of this return.
  auto listener = watch.restoredChange().listenToChanges(nullptr, [&](bool v) { restored.push_back(v); });

  // A change of the links while offline checks for recovery.
  os().set(Kinds{Kind::ethernet});
  ASSERT_TRUE(runUntil([&] { return watch.isOnline(); }));
  EXPECT_TRUE(watch.isScreenVisible());
  EXPECT_TRUE(watch.isRestored());
  EXPECT_EQ(recovery.connectionRestored, 1);
  EXPECT_EQ(diagnostics.online, std::vector<std::chrono::milliseconds>{10000ms});
  EXPECT_EQ(log.count("INFO: NoInternetController: back online"), 1);
  // Checks both sides of the limit: still shown at 1399 ms, gone at 1400 ms.
  clock.advance(1399ms);
  EXPECT_TRUE(watch.isScreenVisible());
  clock.advance(1ms);
  EXPECT_FALSE(watch.isScreenVisible());
  EXPECT_FALSE(watch.isRestored());
  EXPECT_EQ(restored, (std::vector<bool>{true, false}));
  listener->cancel();
}

TEST_F(ConnectivityWatchTest, ARecoveryCheckThatFindsAServerErrorOnlyReplacesTheReason) {
  stopServer();
  watch.updateInternet();
  ASSERT_TRUE(runUntil([&] { return !watch.isOnline(); }));
  restartServer();
  std::vector<OfflineReason> reasons;
  auto listener = watch.offlineReasonChange().listenToChanges(nullptr, [&](OfflineReason r) { reasons.push_back(r); });
  // The first round changes the reason from unreachable to server error. The second finds the same
  // error again, so the listener hears of one change for two checks.
  for (int attempt = 0; attempt < 2; ++attempt) {
    standin->scriptFaults("GET", kPing, {FaultStep::reply(500, kServerError)});
    auto checked = check(watch);
    ASSERT_TRUE(runUntil([&] { return checked->done; }));
  }
  EXPECT_EQ(reasons, std::vector<OfflineReason>{OfflineReason::serverError}) << "an equal reason is not told again";
  EXPECT_FALSE(watch.isOnline());
  EXPECT_TRUE(watch.isScreenVisible());
  EXPECT_FALSE(watch.isRestored());
  EXPECT_EQ(recovery.connectionRestored, 0);
  listener->cancel();
}

TEST_F(ConnectivityWatchTest, AConfirmationThatStraddlesAReturnOnlineIsDropped) {
  // The answers are used in order of arrival: the held error goes to the confirmation, the pass to
  // the recovery check, and the last two errors to the rest of the confirmation. Its three pings
  // all fail, which would mean offline had the watch not come back in between.
  standin->scriptFaults("GET", kPing,
                        {FaultStep::heldReply(500, kServerError), FaultStep::pass(),
                         FaultStep::reply(500, kServerError), FaultStep::reply(500, kServerError)});
  watch.updateInternet();
  ASSERT_TRUE(runUntil([&] { return standin->stalledCount() == 1; }));
  // Offline and back while the confirmation waits for its first answer.
  watch.setState(false, true);
  auto checked = check(watch);
  ASSERT_TRUE(test::spinUntil([&] { return checked->done; }));
  ASSERT_TRUE(watch.isOnline());
  // The old confirmation gets its error only now that the watch is online again, and its later
  // pings follow with their usual pauses.
  standin->releaseStalls();
  ASSERT_TRUE(runUntil([&] { return pingsSeen() == 4 && pingsRunning == 0; }));
  idleFor(10s);
  EXPECT_TRUE(watch.isOnline());
  EXPECT_TRUE(diagnostics.offline.isEmpty());
  EXPECT_TRUE(log.lines.filter("NoInternetController: offline").isEmpty());
}

// The application's own watch, its recovery observer and root view, with the reference channels
// loaded from the stand-in.
class OutageTest : public ConnectivityWatchTest {
protected:
  void SetUp() override {
    ConnectivityWatchTest::SetUp();
    data::TransportSettings settings = data::HttpTransport::settings();
    // With no gap between them, the attempts of a failing request need no virtual time to pass.
    settings.firstRetryGap = settings.secondRetryGap = 0ms;  // the outage lasts for every attempt
    data::HttpTransport::setSettings(settings);
    standin->defineRelation("meridians", "point-function-to-point-info",
                            {"point-function-to-point-info", "hasMany", "meridian_uuid"});
    standin->put("api/landlord", "meridians", standin::Json{{"name", "LU"}});
    // These tests use the application's shared watch, not the fixture's `watch`. It outlives a
    // single test, so it is reset before it is linked and again in TearDown.
    noInternetController().resetForTesting();
    // The same observer also listens to the container. It thus knows which providers failed and
    // hears from the watch when the server answers.
    link(noInternetController(), observer.get());
    reporter.emplace(&setOfflineReporter, &noInternetController(), offlineReporter());
    // Built last, because the root view starts a confirmation by itself and the links and the
    // reporter must be in place by then.
    app = std::make_unique<VeltrixApp>(*container, services.get(), test::waitingSplashWork);
    app->resize(1000, 720);
    app->show();
  }
  void TearDown() override {
    // The window goes first, as it was built on the container and the services. Advancing the
    // clock lets the splash work's wait run out before the container is destroyed.
    app.reset();
    clock.advance(test::WaitingSplashWork::wait);
    container.reset();
    observer.reset();
    reporter.reset();
    noInternetController().resetForTesting();
    ConnectivityWatchTest::TearDown();
  }
  bool hasChannels() {
    const auto state = container->read(providers::meridiansProvider);
    return state.isData() && state.value()->resources.size() == 1;
  }

  // Declared before the container, whose initialiser uses it.
  std::shared_ptr<ConnectionRecoveryObserver> observer = std::make_shared<ConnectionRecoveryObserver>();
  std::unique_ptr<state::ProviderContainer> container =
      std::make_unique<state::ProviderContainer>(std::vector<std::shared_ptr<state::ProviderObserver>>{observer});
  std::optional<test::HookScope<OfflineReporter*>> reporter;
  std::unique_ptr<VeltrixApp> app;
};

TEST_F(OutageTest, TheOverlayCoversTheWindowAndAProviderThatFailedFetchesAgainAfterTheGoodPing) {
  auto* field = new QLineEdit(app->routerView().currentPage());
  field->show();
  // Keeps the provider listened to, as a screen showing it would. The listener itself does
  // nothing.
  auto screen = container->listen(providers::meridiansProvider, nullptr, [] {});
  ASSERT_TRUE(test::spinUntil([&] { return hasChannels(); }, 10000));
  ASSERT_TRUE(runUntil([&] { return pingsSent == 1 && pingsRunning == 0; })) << "the root view's first confirmation";

  stopServer();
  // Makes the provider fetch again while the server is gone, so that it ends in an error and the
  // recovery has something to reload.
  container->invalidate(providers::meridiansProvider);
  ASSERT_TRUE(test::spinUntil([&] { return container->read(providers::meridiansProvider).hasError(); }, 10000));
  ASSERT_TRUE(runUntil([&] { return !noInternetController().isOnline(); }));
  EXPECT_TRUE(app->offlineOverlay().isVisible());
  EXPECT_EQ(app->offlineOverlay().geometry(), app->rect());
  // The field asks for focus and gets keys, but must stay empty while the overlay is up. The same
  // steps after the overlay has gone show that the field does take text.
  field->setFocus();
  QTest::keyClicks(field, "typed");
  EXPECT_EQ(field->text(), "");

  restartServer();
  // Forgets the earlier requests, so the list compared below holds just those of the recovery, in
  // order: first the ping, then the one provider that had failed.
  standin->clearRequests();
  // What the offline screen does while it is shown.
  auto checked = check(noInternetController());
  ASSERT_TRUE(runUntil([&] { return checked->done; }));
  ASSERT_TRUE(test::spinUntil([&] { return hasChannels(); }, 10000));
  std::vector<std::string> paths;
  for (const auto& r : standin->requests()) paths.push_back(r.path);
  EXPECT_EQ(paths, (std::vector<std::string>{kPing, "/api/landlord/meridians"}));
  EXPECT_TRUE(app->offlineOverlay().isVisible()) << "\"restored\" for a moment";

  clock.advance(NoInternetController::restoredShownFor);
  QCoreApplication::processEvents();
  EXPECT_FALSE(app->offlineOverlay().isVisible());
  field->setFocus();
  QTest::keyClicks(field, "typed");
  EXPECT_EQ(field->text(), "typed");
  screen->cancel();
}

}  // namespace
