// The probe firmware dialog on the simulated probe and its bootloader: a whole update with its
// record and toast, the downgrade's texts, each failing step back to idle, the progress bar's
// targets, a double press, a probe that never tells who it is, and the exam's flow.

#include <QProgressBar>
#include <QTest>

#include "probe_driver/probe_gatt.h"
#include "probe_settings_fixture.h"
#include "record_test_support.h"
#include "providers/probe_firmware_alert_host_provider.h"
#include "providers/probes_list_provider.h"
#include "support/log_capture.h"
#include "views/screens/preferences/parts/screens/preferences_probe_upgrade.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/overlays/modal_host.h"
#include "views/shared/text/app_text.h"
#include "views/shared/toasts/toasts.h"

namespace vx::test {
namespace {

using std::chrono::milliseconds;

// Each test starts with one clinic probe stored, the probes list loaded and a scan already
// running. The members opened by openDialog are found again by object name, so the helpers work on
// what the window shows, while progress and state are read from the dialog's controller.
class ProbeFirmwareDialogTest : public ProbeSettingsTest {
protected:
  void SetUp() override {
    ProbeSettingsTest::SetUp();
    // The serial number here is the one openDialog looks for in the list, and 0051 is the
    // installed version that the dialog's sentence must quote.
    probeId = clinicProbe("Room 1", "SIM00001", "0051", 0);
    // The clinic's probes and the probe in range are known, as the devices section leaves them.
    keep = container->listen(providers::probesListProvider, nullptr, [] {});
    // The list arrives asynchronously, and openDialog dereferences its value without a check, so
    // the setup stops here if the list never loads.
    ASSERT_TRUE(runUntil([&] { return container->read(providers::probesListProvider).hasValue(); }));
    ASSERT_TRUE(runTask(manager()->startScan(), virtualTime(clock)));
    clock.advance(milliseconds(600));
  }
  // Opens the dialog for the clinic's "Room 1" through the window's firmware host.
  views::PreferencesProbeUpgrade* openDialog(providers::ProbeFirmwareUpgradeDialogRequest request = {}) {
    const auto list = container->read(providers::probesListProvider);
    // The probe found in the list replaces whatever probe the caller put in the request. A test
    // that needs another probe has to go to the host directly.
    for (const auto& p : *list.valueOrNull())
      if (p->serialNumber == QStringLiteral("SIM00001")) request.probe = *p;
    request.remoteId = simulatedId;
    // A caller's own onClose is overwritten too; tests read the counter instead.
    request.onClose = [this] { ++closed; };
    firmwareHost->showProbeFirmwareUpgradeDialog(&window, std::move(request));
    pump();
    auto* dialog = qobject_cast<views::PreferencesProbeUpgrade*>(dialogs->top());
    // An ASSERT can't be used in a function that returns a value, so this only records the failure
    // and each caller asserts on the pointer.
    EXPECT_TRUE(dialog);
    return dialog;
  }
  // A missing label reads as an empty text, so a wrong object name fails the comparison instead of
  // crashing.
  QString text(views::PreferencesProbeUpgrade* dialog, const char* name) {
    auto* view = dialog->findChild<views::AppText*>(QString::fromLatin1(name));
    return view ? view->text() : QString();
  }
  // A widget that doesn't exist counts as hidden, as does one inside a hidden parent. Only a
  // positive check therefore proves that the name is right.
  bool visible(views::PreferencesProbeUpgrade* dialog, const char* name) {
    auto* w = dialog->findChild<QWidget*>(QString::fromLatin1(name));
    return w && w->isVisible();
  }
  void submit(views::PreferencesProbeUpgrade* dialog) {
    dialog->findChild<QAbstractButton*>("probeUpgrade.submit")->click();
    pump();
  }
  // Requests are matched by method and path alone; the version they carry has to be read from the
  // body.
  std::vector<standin::CapturedRequest> firmwarePatches() { return sent("PATCH", "/api/v1/probes/" + probeId); }

  std::string probeId;
  // Held as a member so that the subscription to the probes list lasts through the test body and
  // not only through SetUp.
  SubscriptionPtr keep;
  int closed = 0;
};

TEST_F(ProbeFirmwareDialogTest, AnUpdateEntersTheBootloaderSendsThePackageRecordsTheVersionAndToasts) {
  // How many firmware records the service had been sent whenever a scan started.
  std::vector<std::size_t> patchesAtScanStart;
  // Context object of the connection below. It is declared after the vector the lambda writes to,
  // so it is destroyed first and the connection ends while the vector still exists.
  QObject scanWatch;
  QObject::connect(&central(), &probe::BleCentral::scanningChanged, &scanWatch, [&](bool scanning) {
    if (scanning) patchesAtScanStart.push_back(firmwarePatches().size());
  });
  views::PreferencesProbeUpgrade* dialog = openDialog();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(text(dialog, "probeUpgrade.title"), "Update Probe: Room 1");
  EXPECT_EQ(text(dialog, "probeUpgrade.sentence"),
            "This probe currently has firmware version 0051.The update will install the latest firmware version, "
            "which is 0056.");
  submit(dialog);
  EXPECT_TRUE(dialog->controller()->upgrading());
  EXPECT_FALSE(visible(dialog, "probeUpgrade.close")) << "no way out while upgrading";
  EXPECT_FALSE(visible(dialog, "probeUpgrade.submit"));
  EXPECT_TRUE(visible(dialog, "probeUpgrade.progress"));
  // With the buttons hidden, both ways of closing are called on the controller itself; neither may
  // take the dialog down during an upgrade.
  dialog->controller()->handleUserCancel();
  dialog->controller()->closeDialog();
  EXPECT_EQ(dialogs->top(), dialog);

  // The bar's target and shown values only ever rise.
  QPointer<views::PreferencesProbeUpgrade> alive(dialog);
  double lastTarget = 0, lastShown = 0;
  bool monotonic = true, midway = false;
  ASSERT_TRUE(runUntil(
      [&] {
        // The pointer turns null once the dialog is destroyed. That ends the wait and keeps a
        // later poll from asking a controller that is gone.
        if (!alive) return true;
        const double target = alive->controller()->targetProgress();
        const double shown = alive->controller()->shownProgress();
        monotonic = monotonic && target >= lastTarget && shown >= lastShown;
        // Set by a target such as 0.5, but not by the 0.03 reached before the transfer. A bar that
        // jumped straight from the start to the end would leave it false.
        midway = midway || (target > 0.1 && target < 0.9);
        lastTarget = target;
        lastShown = shown;
        return false;
      },
      std::chrono::seconds(60)));
  EXPECT_TRUE(monotonic);
  EXPECT_TRUE(midway) << "the transfer's progress moved the bar";
  ASSERT_TRUE(runUntil([&] { return toastShown("Probe 'Room 1' upgraded to version 0056 successfully."); }));
  EXPECT_EQ(closed, 1);
  const auto patches = firmwarePatches();
  // Fatal, because the next line reads the first element.
  ASSERT_EQ(patches.size(), 1u);
  EXPECT_EQ(bodyOf(patches[0])["data"]["attributes"]["firmware_version"], "0056");
  ASSERT_FALSE(patchesAtScanStart.empty()) << "the probes are looked for again";
  // Only the last scan start counts. Had that scan begun before the record was sent, the entry
  // would be 0 instead of 1.
  EXPECT_EQ(patchesAtScanStart.back(), 1u) << "the record is sent before the scan for the restarted probe";
  EXPECT_EQ(simulated()->firmwareRevision(), "0056") << "the probe restarted with the new image";
  EXPECT_FALSE(simulated()->receivedImage().isEmpty());
}

TEST_F(ProbeFirmwareDialogTest, TheDowngradeSaysSoAndAMissingVersionReadsAsADash) {
  providers::ProbeFirmwareUpgradeDialogRequest request;
  // Only the direction is set; openDialog fills in the probe, the remote id and the close
  // callback. Installed and previous version are both 0051 here, so the sentence names the same
  // number twice.
  request.upgradeLatest = false;
  views::PreferencesProbeUpgrade* dialog = openDialog(request);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(text(dialog, "probeUpgrade.title"), "Downgrade Probe: Room 1");
  EXPECT_EQ(dialog->findChild<views::AppButton*>("probeUpgrade.submit")->shownText(), "DOWNGRADE");
  EXPECT_EQ(text(dialog, "probeUpgrade.sentence"),
            "This probe currently has firmware version 0051.The downgrade will install the previous firmware version, "
            "which is 0051.");
  EXPECT_EQ(dialog->controller()->progressText(), "Downgrading...");
  // The first dialog has to be gone before the next one opens, or the lookup of the top dialog
  // below could not tell them apart.
  dialog->findChild<QAbstractButton*>("probeUpgrade.cancel")->click();
  pump();

  // Goes past openDialog, which would swap this probe for "Room 1". The firmware version is left
  // unset, and that is what the dash stands for.
  providers::ProbeFirmwareUpgradeDialogRequest unversioned;
  unversioned.probe.friendlyName = QStringLiteral("Spare");
  unversioned.remoteId = simulatedId;
  firmwareHost->showProbeFirmwareUpgradeDialog(&window, unversioned);
  pump();
  auto* spare = qobject_cast<views::PreferencesProbeUpgrade*>(dialogs->top());
  ASSERT_TRUE(spare);
  EXPECT_TRUE(text(spare, "probeUpgrade.sentence").startsWith("This probe currently has firmware version -.The "));
}

// Both cases share one fixture, so each has to undo its fault and close its dialog before the next
// begins.
TEST_F(ProbeFirmwareDialogTest, EachFailingStepDisconnectsShowsItsMessageAndLeavesTheDialogReadyToTryAgain) {
  struct Case {
    const char* name;
    std::function<void()> fault;
    const char* message;
    // The write fault stays on until the end of its case, so two attempts in a row must fail
    // alike. The link drop is tried once.
    int attempts;
  };
  const std::vector<Case> cases{
      {"no buttonless entry", [&] { simulated()->setWriteFails(probe::gatt::buttonlessDfuCharacteristic, true); },
       "Probe 'Room 1' couldn't start the upgrade process. Please try again.", 2},
      {"link drop", [&] { simulated()->dropLinkAfterDfuPackets(3); },
       "Probe 'Room 1' couldn't be upgraded to version 0056. Please try again.", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.fault();
    views::PreferencesProbeUpgrade* dialog = openDialog();
    ASSERT_TRUE(dialog);
    for (int attempt = 0; attempt < c.attempts; ++attempt) {
      // Both attempts expect the same message. Without clearing the old toast, the wait below
      // would succeed at once on the message of the first attempt.
      views::hideError();
      submit(dialog);
      ASSERT_TRUE(runUntil([&] { return toastShown(c.message); }, std::chrono::seconds(60))) << "attempt " << attempt;
      EXPECT_FALSE(dialog->controller()->upgrading());
      EXPECT_FALSE(dialog->controller()->upgradeStarted()) << "a second attempt starts from idle";
      EXPECT_TRUE(visible(dialog, "probeUpgrade.submit")) << "the buttons are back";
      EXPECT_FALSE(manager()->connectedDeviceId()) << "the probe was disconnected";
    }
    // The service must not be told of a new version when the image was never fully installed.
    EXPECT_TRUE(firmwarePatches().empty());
    // Cancelling works here, unlike during a running upgrade, because the failed attempt has put
    // the controller back to idle.
    dialog->controller()->handleUserCancel();
    pump();
    // Without this the link drop case would already fail on entering the bootloader and show the
    // other message.
    simulated()->setWriteFails(probe::gatt::buttonlessDfuCharacteristic, false);
  }
}

TEST_F(ProbeFirmwareDialogTest, ADoublePressStartsOneAttemptAndASilentProbeFailsAfterThirtySeconds) {
  // The probe can still be reached, but reading its serial number fails, so the attempt can't
  // confirm which probe it has.
  simulated()->setReadFails(probe::gatt::serialNumber, true);
  int started = 0;
  providers::ProbeFirmwareUpgradeDialogRequest request;
  request.onUpgradeStarted = [&] { ++started; };
  views::PreferencesProbeUpgrade* dialog = openDialog(request);
  ASSERT_TRUE(dialog);
  auto* button = dialog->findChild<QAbstractButton*>("probeUpgrade.submit");
  button->click();
  // Called straight after the click, with no events handled in between and without going through
  // the button, so the controller itself has to refuse the second start.
  dialog->controller()->submit();
  pump();
  EXPECT_EQ(started, 1) << "the second press is ignored";
  ASSERT_TRUE(runUntil([&] { return dialog->controller()->readyToStart(); }));
  EXPECT_DOUBLE_EQ(dialog->controller()->targetProgress(), 0.03);

  // The progress record drives the bar's target while the attempt runs.
  const auto progress = dialog->controller()->progress();
  // With both sizes at 0 there is no fraction to form, so the target has to stay where it was.
  progress->setFileSize(0);
  progress->setCompletedSize(0);
  clock.advance(milliseconds(250));
  pump();
  EXPECT_DOUBLE_EQ(dialog->controller()->targetProgress(), 0.03) << "a size of 0 changes nothing";
  progress->setFileSize(1000);
  // 500 of 1000 bytes give the 0.5 expected below.
  progress->setCompletedSize(500);
  clock.advance(milliseconds(250));
  pump();
  EXPECT_DOUBLE_EQ(dialog->controller()->targetProgress(), 0.5);

  // The name is qualified because the fixture has a member called clock. Half a second has already
  // been spent above, so about 29.5 of the thirty seconds remain, and the check allows for 29.
  const milliseconds waited = vx::clock().elapsed();
  ASSERT_TRUE(runUntil(
      [&] {
        return toastShown("Probe 'Room 1' is not found. Maybe it's turned off or too far away. Please try again.");
      },
      std::chrono::seconds(40)));
  EXPECT_GE(vx::clock().elapsed() - waited, milliseconds(29000));
  EXPECT_FALSE(simulated()->inBootloader()) << "the bootloader was never asked for";
  EXPECT_FALSE(dialog->controller()->upgrading());
}

TEST_F(ProbeFirmwareDialogTest, TheExamFlowEndsWithItsSuccessCallbackInsteadOfTheToast) {
  int started = 0, succeeded = 0;
  providers::ProbeFirmwareUpgradeDialogRequest request;
  request.examFlow = true;
  request.onUpgradeStarted = [&] { ++started; };
  request.onUpgradeSuccess = [&] { ++succeeded; };
  // Reports a failed upgrade under its own name instead of only as a timeout of the wait below.
  request.onUpgradeFailed = [&](QString) { ADD_FAILURE() << "failed"; };
  views::PreferencesProbeUpgrade* dialog = openDialog(request);
  ASSERT_TRUE(dialog);
  submit(dialog);
  EXPECT_EQ(started, 1);
  ASSERT_TRUE(runUntil([&] { return succeeded == 1; }, std::chrono::seconds(60)));
  pump();
  // The close callback still runs once in this flow; only the toast gives way to the success
  // callback.
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(dialogs->count(), 0);
  EXPECT_FALSE(toastShown("Probe 'Room 1' upgraded to version 0056 successfully."));
  EXPECT_EQ(firmwarePatches().size(), 1u);
}

}  // namespace
}  // namespace vx::test
