// The desktop updater against the stand-in's release feed and release files: when a check asks
// and prompts, the snooze, the periodic timer on virtual time and the life-cycle, the download
// with its progress, digest and faults, the installer's file name and folder, and the installer
// start.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "data_layer/drivers/installer_download.h"
#include "platform/app_lifecycle.h"
#include "providers/current_section_provider.h"
#include "providers/data/desktop_update_download_phase.h"
#include "providers/desktop_update_download_provider.h"
#include "providers/new_update_notified_provider.h"
#include "providers/update_reminder_snooze_provider.h"
#include "standin_fixture.h"
#include "state/state.h"
#include "utils/app_state_globals.h"
#include "utils/service_config.h"
#include "views/router/navigator_key.h"
#include "views/shell/services/desktop_updater.h"
#include "views/shell/services/update_timer.h"
#include "views/shared/alerts/app_alert_dialog.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/loading/loading_overlay.h"
#include "views/shared/markdown/markdown_view.h"
#include "views/shared/overlays/modal_host.h"
#include "views/shared/text/app_text.h"
#include "support/screen_harness.h"
#include "views/shared/toasts/toast_layer.h"
#include "views/shared/toasts/toasts.h"

namespace vx::providers {

// A phase that differs from the expected one is named by its text form in the failure message.
void PrintTo(DesktopUpdateDownloadPhase phase, std::ostream* os) { *os << toString(phase).toStdString(); }

}  // namespace vx::providers

namespace vx::test {
namespace {

using data::InstallerDownloader;
using providers::DesktopUpdateDownloadPhase;
using namespace std::chrono_literals;
using standin::FaultStep;
using standin::StoredUpload;

// Compared exactly with the recorded request paths, so it has to be the full path from the
// server's root.
const std::string kFeed = "/api/landlord/updates/windows/releases.json";

// Gives lower-case hex digits, the form in which the mismatch message prints the computed digest.
QString md5(const std::string& bytes) {
  return QString::fromLatin1(
      QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Md5).toHex());
}

class Updater : public StandinTest {
protected:
  ScreenHarness harness{clock};
  void SetUp() override {
    StandinTest::SetUp();
    harness.awaitAlso([this] { awaitQuiet(); });
    window.resize(1000, 720);
    page = new QWidget(&window);
    dialogs = new views::ModalHost(page, &window);
    toasts = new views::ToastLayer(&window);
    loading = new views::LoadingOverlay(page, &window);
    // No layout manages these widgets, so each gets the window's rectangle directly. The casts
    // give the braced list a single element type.
    for (QWidget* layer :
         {page, static_cast<QWidget*>(dialogs), static_cast<QWidget*>(toasts), static_cast<QWidget*>(loading)})
      layer->setGeometry(window.rect());
    window.show();
    // Code without a widget of its own, such as a timer tick, finds the page through this global
    // key. A tick with nothing bound stops the timer.
    views::navigatorKey().bind(page);
    platform::setAppLifecycle(&lifecycle);
    // What the main header keeps alive while it is shown.
    header << container.listen(providers::newUpdateNotifiedProvider, nullptr, [] {})
           << container.listen(views::updateTimerProvider, nullptr, [] {});
  }
  void TearDown() override {
    // The subscriptions end first, while the container and the layers they may reach still exist.
    for (auto& s : header) s->cancel();
    header.clear();
    views::hideError();
    views::navigatorKey().bind(nullptr);
    // The global pointer refers to a member of this fixture and would dangle in the next test if
    // it were left set.
    platform::setAppLifecycle(nullptr);
    StandinTest::TearDown();
  }

  // Each call adds one release to the feed. The default address is relative, so it resolves
  // against the service root, and the default digest is empty, which is enough for tests that do
  // not download.
  void putRelease(const char* version, int build, const char* notes, std::string url = "releases/setup.exe",
                  std::string md5Text = "") {
    standin->put("api/landlord", "windows-releases",
                 standin::Json{{"critical", false},
                               {"version", version},
                               {"build", build},
                               {"url", url},
                               {"md5", md5Text},
                               {"pub_date", nullptr},
                               {"release_notes", notes}});
  }
  // Counts since the start of the test, or since the requests were last cleared, so the expected
  // numbers in a test build on each other.
  std::size_t feedRequests() const {
    std::size_t n = 0;
    for (const auto& r : standin->requests()) n += r.path == kFeed;
    return n;
  }
  // Null both when no dialog is open and when the top one is of another kind, so a test can use it
  // to tell the two dialogs apart.
  views::DesktopUpdateDialog* prompt() const { return qobject_cast<views::DesktopUpdateDialog*>(dialogs->top()); }
  views::AppAlertDialog* alert() const { return qobject_cast<views::AppAlertDialog*>(dialogs->top()); }
  QStringList toastTexts() const {
    QStringList out;
    for (const auto* t : toasts->toasts()) out << t->message();
    return out;
  }
  void check(bool mayPrompt, bool manual) { runAdvancing(views::checkForUpdates(&container, page, mayPrompt, manual)); }
  // Runs the task on the event loop while virtual time moves on, so that the transport's retry
  // pauses pass.
  void runAdvancing(QCoro::Task<> task) {
    auto state = start(std::move(task));
    // Each round gives real events a short chance and then moves the clock by 250 ms, at most 2000
    // * 250 ms = 500 s of virtual time. Other virtual timers move along with it, so a periodic
    // check can fire while a task is run this way.
    for (int i = 0; i < 2000 && !state->done; ++i) {
      spinUntil([&] { return state->done; }, 5);
      if (!state->done) clock.advance(250ms);
    }
    // A failed assertion here leaves just this helper, and the calling test goes on.
    ASSERT_TRUE(state->done);
    // An exception from the task is thrown again here, so it fails the test that started the task
    // instead of being lost.
    if (state->error) std::rethrow_exception(state->error);
  }
  bool notified() { return container.read(providers::newUpdateNotifiedProvider); }
  providers::DesktopUpdateDownloadData download() { return container.read(providers::desktopUpdateDownloadProvider); }
  void closeDialogs() {
    while (dialogs->top()) dialogs->close(dialogs->top());
    processPosted();
  }
  void processPosted() { harness.settle(); }

  QWidget window;
  QWidget* page;
  views::ModalHost* dialogs;
  views::ToastLayer* toasts;
  views::LoadingOverlay* loading;
  platform::fakes::FakeAppLifecycle lifecycle;
  state::ProviderContainer container;
  // Declared after the container and so destroyed before it, which keeps the subscriptions from
  // outliving what they listen to.
  QList<SubscriptionPtr> header;
};

TEST_F(Updater, ManualCheckShowsLoadingThenPromptsWithEveryPendingNote) {
  putRelease("1.2.0", 101, "- Faster graphs.");
  putRelease("1.3.0", 110, "  ");
  putRelease("1.1.1", 94, "- Installed already.");
  // Started without waiting, because the loading indicator can be seen only while the request is
  // still running.
  auto task = start(views::checkForUpdates(&container, page, true, true));
  EXPECT_TRUE(loading->isShown());
  EXPECT_EQ(loading->text(), "Looking for updates...");
  waitFor(task);
  EXPECT_FALSE(loading->isShown());
  ASSERT_NE(prompt(), nullptr);
  EXPECT_EQ(prompt()->versionLine()->text(),
            QString::fromUtf8("Veltrix Clinical Suite 1.3.0.110 is now available \u2014 you have 1.1.1.94."));
  EXPECT_EQ(prompt()->messageView()->text(), "Would you like to download it now?");
  const QString notes = prompt()->notesView()->markdown();
  EXPECT_TRUE(notes.startsWith("**1.3.0.110")) << notes.toStdString();
  // The notes of 1.3.0 are two spaces, which count as none and are replaced by this text.
  EXPECT_TRUE(notes.contains("(No release notes)"));
  EXPECT_TRUE(notes.contains("- Faster graphs."));
  EXPECT_FALSE(notes.contains("Installed already"));
  EXPECT_TRUE(notified());
  // A click beside the dialog must not close it, as it would leave the found release neither
  // downloaded nor postponed.
  EXPECT_EQ(dialogs->topOptions().barrierDismissible, false);
}

TEST_F(Updater, DownloadNowTellsAndDownloadsInTheBackground) {
  const std::string body = "installer bytes";
  standin->putUpload("releases", "setup.exe", StoredUpload{body, "application/octet-stream", std::nullopt, true});
  // The digest has to match the stored body. With the default empty one the download would end in
  // a checksum failure and go back to idle, not to ready.
  putRelease(
      "1.2.0", 101, "- Faster graphs.", "releases/setup.exe",
      QString::fromLatin1(QCryptographicHash::hash(QByteArray::fromStdString(body), QCryptographicHash::Md5).toHex())
          .toStdString());
  check(true, true);
  ASSERT_NE(prompt(), nullptr);
  QTest::mouseClick(prompt()->downloadButton(), Qt::LeftButton);
  ASSERT_NE(alert(), nullptr);
  EXPECT_EQ(alert()->messageView()->markdown(),
            "The installer is downloading now. **You can keep using Veltrix while it runs**.\n\nWe will let you "
            "know when the update is ready to install.");
  // The phase changes with the click itself, before the user confirms the message, so the download
  // does not depend on this dialog being closed.
  EXPECT_EQ(download().phase, DesktopUpdateDownloadPhase::downloading);
  ASSERT_TRUE(spinUntil([&] { return download().phase == DesktopUpdateDownloadPhase::ready; }, 10000));
  // Even a manual check returns without a request here, so the waiting installer is not replaced
  // by a second prompt.
  check(true, true);
  EXPECT_EQ(feedRequests(), 1u) << "no check while a download waits";
}

// The same feed is read twice: the automatic check stays silent and the manual one answers.
// Neither sets the notified flag, so later checks still ask the feed.
TEST_F(Updater, NothingPendingOnlyAManualCheckSays) {
  putRelease("1.1.1", 94, "- Installed already.");
  check(true, false);
  EXPECT_EQ(dialogs->count(), 0);
  check(true, true);
  ASSERT_NE(alert(), nullptr);
  EXPECT_EQ(alert()->messageView()->markdown(), "You are using the latest version of Veltrix Clinical Suite already.");
  EXPECT_FALSE(notified());
}

TEST_F(Updater, UnreachableFeedToastsOnlyForManualChecks) {
  // Dropped requests are tried again, so one fault would not do: a retry would reach the feed and
  // the check would succeed. The steps are scripted anew for the second check.
  standin->scriptFaults("GET", kFeed,
                        {FaultStep::dropAfterRequest(), FaultStep::dropAfterRequest(), FaultStep::dropAfterRequest(),
                         FaultStep::dropAfterRequest(), FaultStep::dropAfterRequest(), FaultStep::dropAfterRequest()});
  check(true, false);
  EXPECT_TRUE(toastTexts().isEmpty());
  standin->scriptFaults("GET", kFeed,
                        {FaultStep::dropAfterRequest(), FaultStep::dropAfterRequest(), FaultStep::dropAfterRequest(),
                         FaultStep::dropAfterRequest(), FaultStep::dropAfterRequest(), FaultStep::dropAfterRequest()});
  check(true, true);
  // The indicator has to be taken down on the failing path too, or it would stay over the page
  // after the toast.
  EXPECT_FALSE(loading->isShown());
  EXPECT_EQ(toastTexts(), QStringList{"Couldn't check for updates. Couldn't reach the Veltrix servers. Please check "
                                      "your internet connection and try again."});
}

TEST_F(Updater, AFoundReleaseStopsEveryCheckUntilRemindMeLaterWhichSnoozesAutomaticOnesForADay) {
  putRelease("1.2.0", 101, "- Faster graphs.");
  // A section other than Select Patient. The tick still asks the feed and sets the flag, but shows
  // no dialog over the work in progress.
  container.notifier(providers::currentSectionProvider).set(section::graphing);
  container.notifier(views::updateTimerProvider).start();
  clock.advance(views::UpdateTimer::period);
  ASSERT_TRUE(spinUntil([&] { return notified(); }, 10000));
  processPosted();
  EXPECT_EQ(dialogs->count(), 0) << "a tick outside Select Patient does not prompt";
  EXPECT_EQ(feedRequests(), 1u);

  // The flag set by the tick blocks this check before any request, so the count stays at 1.
  check(true, true);
  EXPECT_EQ(feedRequests(), 1u) << "even a manual check waits for Remind Me Later";
  EXPECT_EQ(dialogs->count(), 0);

  // From here on the checks are made by hand. The timer's own ticks would add requests whenever
  // the virtual time, moved on while a request runs, passes one of them.
  container.notifier(views::updateTimerProvider).stop();

  // A download reset clears the flag; Remind Me Later on the next prompt clears it too and keeps
  // automatic checks away for 24 hours from the press.
  container.notifier(providers::desktopUpdateDownloadProvider).reset();
  EXPECT_FALSE(notified());
  check(true, true);
  ASSERT_NE(prompt(), nullptr);
  harness.expectEveryFocusableNamed(prompt());
  QTest::mouseClick(prompt()->remindButton(), Qt::LeftButton);
  processPosted();
  EXPECT_EQ(dialogs->count(), 0);
  EXPECT_FALSE(notified());
  // One second short of the day, so this covers the end of the snooze and not just its beginning.
  clock.advance(24h - 1s);
  check(true, false);
  EXPECT_EQ(feedRequests(), 2u) << "an automatic check within the day asks nothing";
  // A manual check ignores the snooze. The press that follows starts a new day, so the next wait
  // is counted from there.
  check(true, true);
  EXPECT_EQ(feedRequests(), 3u) << "a manual check prompts at once";
  ASSERT_NE(prompt(), nullptr);
  QTest::mouseClick(prompt()->remindButton(), Qt::LeftButton);
  processPosted();
  // The requests add up to four: the tick, the manual check after the reset, the manual check
  // within the snooze, and this automatic one after it has run out.
  clock.advance(24h);
  check(true, false);
  EXPECT_EQ(feedRequests(), 4u) << "the day after the press an automatic check asks again";
  EXPECT_NE(prompt(), nullptr);
}

// No section is chosen here, and the starting one allows a prompt. A tick counts as an automatic
// check, so nothing covers the page while the feed is read.
TEST_F(Updater, ATickInSelectPatientPromptsWithoutTheLoadingIndicator) {
  putRelease("1.2.0", 101, "- Faster graphs.");
  container.notifier(views::updateTimerProvider).start();
  clock.advance(views::UpdateTimer::period);
  EXPECT_FALSE(loading->isShown());
  ASSERT_TRUE(spinUntil([&] { return prompt() != nullptr; }, 10000));
  EXPECT_TRUE(notified());
}

TEST_F(Updater, TheTimerCountsSixHoursWhileShownAndStartsAfreshAfterHiding) {
  // An installed release leaves the notified flag clear. With a pending one the first tick would
  // set it, and the second would ask nothing.
  putRelease("1.1.1", 94, "- Installed already.");
  auto& timer = container.notifier(views::updateTimerProvider);
  timer.start();
  // Starting again while running must not add a second timer, which would double the requests
  // counted below.
  timer.start();
  EXPECT_NE(container.read(views::updateTimerProvider), nullptr);
  clock.advance(5h);
  lifecycle.report(Qt::ApplicationHidden);
  // Hiding drops the running timer, and the provider's value goes back to null, but the timer
  // still counts as started. That is why showing the application can begin a new period.
  EXPECT_EQ(container.read(views::updateTimerProvider), nullptr);
  clock.advance(2h);
  lifecycle.report(Qt::ApplicationActive);
  clock.advance(5h);
  processPosted();
  // Twelve hours have passed, but only five since the application was shown again. The five before
  // hiding do not count, so the first request comes one hour later.
  EXPECT_EQ(feedRequests(), 0u);
  clock.advance(1h);
  ASSERT_TRUE(spinUntil([&] { return feedRequests() == 1; }, 10000));
  clock.advance(6h);
  ASSERT_TRUE(spinUntil([&] { return feedRequests() == 2; }, 10000));

  // With no page on screen a tick stops the timer.
  views::navigatorKey().bind(nullptr);
  clock.advance(6h);
  processPosted();
  EXPECT_FALSE(timer.started());
  EXPECT_EQ(container.read(views::updateTimerProvider), nullptr);
  // A timer stopped by a tick without a page is no longer started, so coming to the front does not
  // revive it, unlike after hiding.
  lifecycle.report(Qt::ApplicationActive);
  EXPECT_EQ(container.read(views::updateTimerProvider), nullptr);
  EXPECT_EQ(feedRequests(), 2u);
}

// Runs the download directly, without a check or a prompt before it. The releases are built in the
// test and need not be in the feed.
class UpdateDownload : public Updater {
protected:
  // The digest is optional so that a release without one can be told from one whose digest is
  // wrong.
  AppRelease release(std::string url, std::optional<QString> md5Text) {
    AppRelease r;
    r.version = QStringLiteral("1.2.0");
    r.build = 101;
    r.url = QString::fromStdString(url);
    r.md5 = std::move(md5Text);
    return r;
  }
  // Runs a download, recording each state it passes through.
  std::vector<providers::DesktopUpdateDownloadData> downloadRecording(const AppRelease& r,
                                                                      InstallerDownloader* downloader = nullptr) {
    std::vector<providers::DesktopUpdateDownloadData> seen;
    // The subscription writes into a local vector by reference, so it is cancelled before the
    // function returns.
    auto sub = container.listen(providers::desktopUpdateDownloadProvider, nullptr,
                                [&](const providers::DesktopUpdateDownloadData& next) { seen.push_back(next); });
    run(views::runDesktopUpdateDownload(&container, r, downloader));
    sub->cancel();
    return seen;
  }
  // 4 MiB and nine more bytes, enough for the body to arrive in several pieces and for progress to
  // be seen between them.
  std::string body = std::string(4 << 20, 'x') + "installer";
};

TEST_F(UpdateDownload, ADownloadWithLengthReportsProgressAndSendsNoCredentials) {
  // The stand-in holds the body after its first megabyte, so the download is seen part-way.
  standin->putUpload("releases", "setup.exe", StoredUpload{body, "application/octet-stream", std::nullopt, true});
  standin->holdUploadAfter("releases", "setup.exe", 1 << 20);
  // Set by hand, as a check that found a release would have done, to see below that success leaves
  // it alone.
  container.notifier(providers::newUpdateNotifiedProvider).set(true);
  std::vector<providers::DesktopUpdateDownloadData> seen;
  auto sub = container.listen(providers::desktopUpdateDownloadProvider, nullptr,
                              [&](const providers::DesktopUpdateDownloadData& next) { seen.push_back(next); });
  // The expected digest is given in upper case while the computed one is lower case, so the
  // comparison has to ignore case.
  auto downloading =
      startTask(views::runDesktopUpdateDownload(&container, release("releases/setup.exe", md5(body).toUpper())));
  // 1048576 of 4194313 bytes, just under a quarter. The equality below is exact because progress
  // is this same quotient, and the held body keeps it from moving on.
  const double firstPart = double(1 << 20) / double(body.size());
  ASSERT_TRUE(spinUntil([&] { return standin->stalledCount() == 1 && download().progress == firstPart; }, 10000))
      << download().progress;
  EXPECT_EQ(download().phase, DesktopUpdateDownloadPhase::downloading);
  EXPECT_FALSE(download().indeterminate);
  standin->releaseStalls();
  ASSERT_TRUE(waitForTask(downloading));
  sub->cancel();
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front().phase, DesktopUpdateDownloadPhase::downloading);
  const auto done = download();
  EXPECT_EQ(done.phase, DesktopUpdateDownloadPhase::ready);
  EXPECT_EQ(done.progress, 1.0);
  ASSERT_TRUE(done.installerPath);
  QFile file(*done.installerPath);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll().toStdString(), body);
  EXPECT_EQ(QFileInfo(*done.installerPath).fileName(), "setup.exe");
  EXPECT_EQ(toastTexts(), QStringList{"Download complete. Click the download icon in the top bar to open the "
                                      "installer when you are ready."});
  // The time left is still the full seven seconds, as it runs on virtual time, which does not
  // advance here.
  EXPECT_EQ(toasts->toasts().front()->remaining(), 7s);
  EXPECT_TRUE(notified()) << "a finished download keeps the found release announced";
  const auto sent = standin->lastRequest();
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->path, "/releases/setup.exe");
  // An installer address may be absolute and lead to another host, so the service's own headers
  // must not travel with the request.
  for (const char* h : {"X-Tenant", "X-Tenant-Token", "Authorization", "X-Veltrix-Token"})
    EXPECT_FALSE(sent->header(h)) << h;
}

TEST_F(UpdateDownload, WithoutLengthTheProgressStaysIndeterminateUntilReady) {
  standin->putUpload("releases", "setup.exe", StoredUpload{body, "application/octet-stream", std::nullopt, false});
  const auto seen = downloadRecording(release("releases/setup.exe", md5(body)));
  // At least the start, one report during the transfer and the end. The loop leaves out the first
  // and last, which are states of their own.
  ASSERT_GE(seen.size(), 3u);
  for (std::size_t i = 1; i + 1 < seen.size(); ++i) {
    EXPECT_EQ(seen[i].phase, DesktopUpdateDownloadPhase::downloading);
    EXPECT_TRUE(seen[i].indeterminate);
    // Without a total there is no fraction to report, so the value stays at zero and the flag
    // tells the view to show activity instead.
    EXPECT_EQ(seen[i].progress, 0.0);
  }
  EXPECT_EQ(seen.back().phase, DesktopUpdateDownloadPhase::ready);
}

// The failures share one way out: a toast with the reason, the download state back to its default
// and the notified flag cleared. A missing digest is compared as an empty one and therefore
// refused, and a scheme like ftp is refused even while plain http is allowed.
TEST_F(UpdateDownload, FailuresToastTheirTextForTenSecondsAndGoBackToIdle) {
  standin->putUpload("releases", "setup.exe", StoredUpload{body, "application/octet-stream", std::nullopt, true});
  const QString digest = md5(body);
  struct Case {
    const char* name;
    std::string url;
    std::optional<QString> md5;
    bool plainHttp;
    QString toast;
  } cases[] = {
      {"wrong digest", "releases/setup.exe", QString("0123456789abcdef0123456789abcdef"), true,
       "Update download failed: Bad state: Checksum mismatch (expected 0123456789abcdef0123456789abcdef, got " +
           digest + ")"},
      {"no digest", "releases/setup.exe", std::nullopt, true,
       "Update download failed: Bad state: Checksum mismatch (expected , got " + digest + ")"},
      {"404", "releases/missing.exe", digest, true, "Update download failed: Bad state: Download failed (404)"},
      {"plain http refused", standin->baseUrl() + "releases/setup.exe", digest, false,
       "Update download failed: Bad state: Download address must use https"},
      {"other scheme", "ftp://127.0.0.1/setup.exe", digest, true,
       "Update download failed: Bad state: Download address must use https"},
      {"no address", "", digest, true, "Update download failed: Bad state: Missing download address"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the toast of the case before, so that the list below holds this case's text alone.
    views::hideError();
    standin->clearRequests();
    config::setPlainHttpAllowed(c.plainHttp);
    container.notifier(providers::newUpdateNotifiedProvider).set(true);
    AppRelease r = release(c.url, c.md5);
    // The helper stores even an empty address as a value, so it is reset to reach the branch for a
    // missing one.
    if (c.url.empty()) r.url.reset();
    run(views::runDesktopUpdateDownload(&container, r));
    EXPECT_EQ(toastTexts(), QStringList{c.toast});
    // The expectation above does not stop the test, and taking the front of an empty list is not
    // allowed.
    if (!toasts->toasts().isEmpty()) {
      EXPECT_EQ(toasts->toasts().front()->remaining(), 10s);
    }
    EXPECT_EQ(download(), providers::DesktopUpdateDownloadData{});
    EXPECT_FALSE(notified()) << "a reset lets the next automatic check prompt again";
    if (!c.plainHttp) {
      // The address is refused before anything is sent, not after an answer has come back.
      EXPECT_EQ(standin->requestCount(), 0u);
    }
  }
  config::setPlainHttpAllowed(true);
}

// The seeded record goes through the same parsing as the feed's. Reaching ready shows that its
// digest and address fit the seeded installer file.
TEST_F(UpdateDownload, TheDemoClinicsNewestReleaseDownloadsAndChecksOut) {
  standin->seedDemoClinic();
  std::optional<AppRelease> newest;
  for (const auto& r : standin->store().all("api/landlord", "windows-releases"))
    if (r.attributes.value("version", std::string()) == "1.2.0") newest = AppRelease::fromJson(r.attributes);
  ASSERT_TRUE(newest);
  run(views::runDesktopUpdateDownload(&container, *newest));
  EXPECT_EQ(download().phase, DesktopUpdateDownloadPhase::ready) << toastTexts().join(", ").toStdString();
}

// The limit is on time without data, not on the whole transfer, so a slow but steady download is
// not cut off. The fault sends headers and then nothing, which lets 300 ms pass, and the message
// shows the limit in seconds.
TEST_F(UpdateDownload, ADownloadWithoutDataForTheTransferTimeOutFails) {
  standin->scriptFaults("GET", "/releases/setup.exe", {FaultStep::stallAfterHeaders()});
  InstallerDownloader quick(300ms);
  run(views::runDesktopUpdateDownload(&container, release("releases/setup.exe", md5(body)), &quick));
  EXPECT_EQ(toastTexts(), QStringList{"Update download failed: Download timed out (no data for 0.3 s)"});
  EXPECT_EQ(download().phase, DesktopUpdateDownloadPhase::idle);
}

// The path is decoded before its last component is taken, and both slashes separate: "..%2F..%2Fx"
// becomes "../../x" and then "x". Names that are empty, "." or ".." would stand for a folder, so
// the default name replaces them.
TEST(InstallerFile, TheNameIsTheLastComponentAndStaysInItsOwnFolder) {
  struct Case {
    const char* url;
    const char* name;
  } cases[] = {
      {"https://h.example/releases/setup.exe", "setup.exe"},
      {"https://h.example/releases/", "Veltrix_update"},
      {"https://h.example", "Veltrix_update"},
      {"https://h.example/releases/..%2F..%2Fx", "x"},
      {"https://h.example/releases/a%5C..%5Cevil.exe", "evil.exe"},
      {"https://h.example/releases/%2E%2E", "Veltrix_update"},
      {"https://h.example/releases/x%2F.", "Veltrix_update"},
  };
  QTemporaryDir temp;
  QStringList folders;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    const QString name = InstallerDownloader::installerFileName(QUrl(QString::fromLatin1(c.url)));
    EXPECT_EQ(name, c.name);
    const QString path = InstallerDownloader::writeInstaller(temp.path(), name, "bytes");
    const QFileInfo file(path);
    EXPECT_EQ(file.fileName(), name);
    // The file lies exactly one folder below the given one, whatever the address contained.
    EXPECT_EQ(QFileInfo(file.absolutePath()).absolutePath(), QDir(temp.path()).absolutePath());
    // Group and others get none of these rights, so another account cannot list the folder or put
    // a file into it.
    EXPECT_EQ(QFileInfo(file.absolutePath()).permissions() &
                  (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther | QFile::WriteGroup),
              0);
    folders << file.absolutePath();
  }
  folders.removeDuplicates();
  // Four of the seven cases share the default name, and separate folders keep them from
  // overwriting each other.
  EXPECT_EQ(folders.size(), int(std::size(cases))) << "every download gets a fresh folder";
}

TEST(InstallerFile, RelativeAddressesComeFromTheServiceRoot) {
  // The configuration is global and this test has no fixture, so it starts from the defaults
  // instead of what an earlier test left.
  config::resetToDefaults();
  config::setPlainHttpAllowed(true);
  ASSERT_TRUE(config::setServiceBaseUrl("http://127.0.0.1:9/api/base/"));
  // Only scheme, host and port of the service address are used: "/api/base/" is dropped, and a
  // leading slash makes no difference.
  EXPECT_EQ(InstallerDownloader::resolveArtifactUri(QString("releases/a.exe")).toString(),
            "http://127.0.0.1:9/releases/a.exe");
  EXPECT_EQ(InstallerDownloader::resolveArtifactUri(QString("/releases/a.exe")).toString(),
            "http://127.0.0.1:9/releases/a.exe");
  EXPECT_EQ(InstallerDownloader::resolveArtifactUri(QString("https://cdn.example/a.exe")).toString(),
            "https://cdn.example/a.exe");
  config::resetToDefaults();
  ASSERT_TRUE(config::setServiceBaseUrl("https://service.example/api/"));
  EXPECT_EQ(InstallerDownloader::resolveArtifactUri(QString("releases/a.exe")).toString(),
            "https://service.example/releases/a.exe");
  // After the second reset plain http is no longer allowed, so an address that names it is refused
  // while being resolved, before any request.
  EXPECT_THROW(InstallerDownloader::resolveArtifactUri(QString("http://cdn.example/a.exe")), data::DownloadStateError);
}

class Installer : public Updater {
protected:
  // The cast is unchecked and relies on the fixture having installed the fakes as platform
  // services.
  platform::fakes::FakeUrlLauncher& launcher() {
    return *static_cast<platform::fakes::FakeUrlLauncher*>(services->urlLauncher());
  }
  platform::fakes::FakeWindowManager& windowManager() {
    return *static_cast<platform::fakes::FakeWindowManager*>(services->windowManager());
  }
  void confirmInstall(QWidget* context) {
    // The state is given directly as a finished download, so no file is needed: the launcher is a
    // fake and just records the address.
    views::openDesktopUpdateInstaller(context, {DesktopUpdateDownloadPhase::ready, 1.0, false, "/tmp/x/setup.exe"});
    ASSERT_NE(alert(), nullptr);
    ASSERT_NE(alert()->confirmButton(), nullptr);
    EXPECT_EQ(alert()->confirmButton()->shownText(), "INSTALL UPDATE");
    QTest::mouseClick(alert()->confirmButton(), Qt::LeftButton);
    // The installer is opened after the click has returned, so the results can be read once the
    // posted work is done.
    processPosted();
  }
};

TEST_F(Installer, AnOpenedInstallerDestroysTheWindowOtherwiseAToastShows) {
  // The window is set to refuse closing, as it may be in use, and an opened installer still has to
  // end it.
  windowManager().preventClose = true;
  confirmInstall(page);
  ASSERT_EQ(launcher().launched.size(), 1);
  EXPECT_EQ(launcher().launched.front().toLocalFile(), "/tmp/x/setup.exe");
  EXPECT_TRUE(windowManager().destroyed);

  windowManager().destroyed = false;
  windowManager().preventClose = true;
  launcher().answer = false;
  confirmInstall(page);
  EXPECT_FALSE(windowManager().destroyed);
  // The refusal to close may be lifted only after the installer has opened. Lifting it earlier
  // would leave a running application without that protection when the launch fails.
  EXPECT_TRUE(windowManager().preventClose) << "the window stays as it was";
  EXPECT_EQ(toastTexts(), QStringList{"Could not open installer: no application opened it"});

  // The view that asked has gone: the root navigator's page still shows the toast.
  views::hideError();
  auto* asking = new QWidget(page);
  asking->show();
  views::openDesktopUpdateInstaller(asking, {DesktopUpdateDownloadPhase::ready, 1.0, false, "/tmp/x/setup.exe"});
  ASSERT_NE(alert(), nullptr);
  // The dialog stands in its own layer and survives the widget that asked for it. Its confirm
  // handler must not touch that widget any more, so the toast goes to the page bound to the
  // navigator key.
  delete asking;
  QTest::mouseClick(alert()->confirmButton(), Qt::LeftButton);
  processPosted();
  EXPECT_FALSE(windowManager().destroyed);
  EXPECT_EQ(toastTexts(), QStringList{"Could not open installer: no application opened it"});
}

}  // namespace
}  // namespace vx::test
