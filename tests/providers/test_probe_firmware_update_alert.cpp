// The probe firmware update alert flow on the simulated probe and virtual time, with a recording
// host of the alerts and the firmware dialog and a recording exam set-up; the dialog predicates.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <functional>
#include <memory>
#include <vector>

#include "nrf_ble_dfu/nrf_ble_dfu.h"
#include "package_writer.h"
#include "probe_driver/probe_gatt.h"
#include "probe_provider_test.h"
#include "providers/extensions/exam_probe_set_up.h"
#include "providers/extensions/probe_firmware_update_alert.h"
#include "providers/extensions/probe_firmware_upgrade_handoff.h"
#include "providers/probe_finished_provisioning_provider.h"
#include "providers/probe_firmware_alert_host_provider.h"
#include "providers/probe_firmware_update_alert_active_provider.h"
#include "providers/probe_firmware_upgrade_in_progress_provider.h"
#include "providers/probes_list_provider.h"
#include "providers/sorvane_t7_probe_connected_provider.h"
#include "support/hook_scope.h"
#include "utils/app_preference.h"
#include "utils/clock.h"
#include "utils/probe_firmware_update_alert_storage.h"

using namespace vx;
using namespace vx::test;
using namespace vx::providers;
using namespace std::chrono_literals;
using vx::probe::SorvaneT7DevicePtr;

namespace {

// The remote id is how the driver addresses the probe, and the serial number is how the flow finds
// its clinic record. An update may change the first but not the second, which the reconnect test
// relies on.
const QString kProbe = QStringLiteral("AA:00:00:00:00:01");
const QString kSerial = QStringLiteral("T7000123");

// Records what the flow opens; a test presses buttons, draws frames and plays the dialog.
class RecordingHost final : public ProbeFirmwareAlertHost {
public:
  // A closed entry stays in the list with `open` false, so alerts.size() counts what was shown so
  // far and openAlerts() what is still up.
  struct Alert {
    DialogId id;
    QObject* context;
    AppAlertRequest request;
    bool open = true;
  };
  struct Dialog {
    DialogId id;
    QObject* context;
    ProbeFirmwareUpgradeDialogRequest request;
    bool open = true;
  };

  QObject* rootContext() override { return root.get(); }
  // Alerts and dialogs draw their ids from the same counter, so an id names one entry across both
  // lists and close() can search them both.
  DialogId showAppAlert(QObject* context, AppAlertRequest request) override {
    alerts.push_back({++lastId, context, std::move(request)});
    return lastId;
  }
  DialogId showProbeFirmwareUpgradeDialog(QObject* context, ProbeFirmwareUpgradeDialogRequest request) override {
    dialogs.push_back({++lastId, context, std::move(request)});
    return lastId;
  }
  // Marks the entry closed without running its callbacks, unlike press() and endDialog(). An
  // unknown id changes nothing.
  void close(DialogId id) override {
    for (auto& a : alerts)
      if (a.id == id) a.open = false;
    for (auto& d : dialogs)
      if (d.id == id) d.open = false;
  }
  // Holding the callback until drawFrame() lets a test look at the moment between an alert closing
  // and the dialog opening.
  void afterFrame(std::function<void()> callback) override { frameCallbacks.push_back(std::move(callback)); }

  void drawFrame() {
    // The list is emptied before the callbacks run. A callback that asks for another frame is
    // therefore kept for the next drawFrame() and doesn't disturb this loop.
    for (auto& callback : std::exchange(frameCallbacks, {})) callback();
  }
  std::vector<const Alert*> openAlerts() const {
    std::vector<const Alert*> out;
    for (const auto& a : alerts)
      if (a.open) out.push_back(&a);
    return out;
  }
  // The one open alert (the test fails when there is not exactly one).
  const Alert& openAlert() const {
    const auto open = openAlerts();
    EXPECT_EQ(open.size(), 1u);
    return open.empty() ? alerts.back() : *open.back();
  }
  // Presses a button of the newest open alert that has it, as the kit does: its callback, then
  // the alert closes.
  void press(const QString& button) {
    for (auto it = alerts.rbegin(); it != alerts.rend(); ++it) {
      // Closed alerts keep their button texts, so without this check a button of an earlier alert
      // could be pressed again.
      if (!it->open) continue;
      if (it->request.cancelButtonText == button) {
        it->request.onCancel();
      } else if (it->request.confirmButtonText == button) {
        it->request.onConfirm();
      } else {
        continue;
      }
      it->open = false;
      return;
    }
    // Marks the test as failed but doesn't stop it, so later checks may fail as well.
    ADD_FAILURE() << "no open alert has the button " << button.toStdString();
  }
  Dialog& openDialog() {
    EXPECT_FALSE(dialogs.empty());
    EXPECT_TRUE(dialogs.back().open);
    return dialogs.back();
  }
  // The dialog closes itself in exam mode: the close callback, then the outcome.
  void endDialog(const std::function<void(ProbeFirmwareUpgradeDialogRequest&)>& outcome) {
    Dialog& d = openDialog();
    d.request.onClose();
    d.open = false;
    // The caller picks the outcome by calling one callback of the recorded request, for example
    // onCancelled or onUpgradeFailed. It comes after onClose, so by then the flow has been told
    // that the dialog is gone.
    outcome(d.request);
  }

  // Stands for the application's root, as opposed to the exam view. The offer is opened on the
  // view, while the upgrade dialog and the success alert are opened here.
  std::unique_ptr<QObject> root = std::make_unique<QObject>();
  std::vector<Alert> alerts;
  std::vector<Dialog> dialogs;
  std::vector<std::function<void()>> frameCallbacks;
  // Raised before use, so the first id is 1 and 0 is not handed out.
  DialogId lastId = 0;
};

// Stands in for the exam set-up: it finishes at once and records the serial number and the "last
// used" flag, so a test can see whether and how the flow reached this step.
class RecordingExamSetUp final : public ExamProbeSetUp {
public:
  QCoro::Task<> configureConnectedProbeForExam(std::shared_ptr<probe::SorvaneT7Manager>, state::ProviderContainer&,
                                               QString serialNumber, bool updateLastUsed) override {
    configured.push_back({serialNumber, updateLastUsed});
    co_return;
  }
  void clearConnectingToDeviceId(state::ProviderContainer&) override { ++connectingCleared; }

  std::vector<std::pair<QString, bool>> configured;
  // Counts the calls, so a test can show that a second cancel did nothing more.
  int connectingCleared = 0;
};

// Shared ground for the flow tests: one clinic record for kSerial at revision 0051, the recording
// host and exam set-up, and a simulated probe. Alerts wait for a press, so a test starts the flow
// with enter(), lets it reach the alert with settle(), answers through the host and then waits for
// the entry.
class ProbeFirmwareUpdateAlert : public ProbeProviderTest {
protected:
  void SetUp() override {
    ProbeProviderTest::SetUp();
    // The container gets a plain pointer to a member of this fixture, so `host` has to be in place
    // before a flow starts and stay until it has ended.
    container->notifier(probeFirmwareAlertHostProvider).set(&host);
    // The offer, the dialog request and the messages draw on this record: "Front desk" is the name
    // in the success text, and the serial number is what the connected probe is matched by.
    standin->put(
        "api/v1", "probes",
        Json{{"friendly_name", "Front desk"}, {"serial_number", kSerial.toStdString()}, {"firmware_version", "0051"}});
    keepList = container->listen(probesListProvider, nullptr, [] {});
    // Released with the exam screen, which watches it: kept here, as the screen would.
    keepProvisioning = container->listen(probeFinishedProvisioningProvider, nullptr, [] {});
    (void)next(probesListProvider);
  }
  // Replaces the real exam set-up, so the flow's request is recorded and not carried out.
  std::vector<state::ProviderOverride> providerOverrides() override {
    return {state::overrideWith(examProbeSetUpProvider, &examSetUp)};
  }
  void TearDown() override {
    // The flow's memory lives as long as the process: each test leaves it empty.
    dismissFirmwareAlertDialogs(*container);
    // Forgets which serials are settled for the session. It also lets an entry that still waits on
    // an alert finish, as several tests use it.
    clearProbeFirmwareAlertSessionGuard(container.get());
    keepList.reset();
    keepProvisioning.reset();
    ProbeProviderTest::TearDown();
  }

  // A connected probe running `revision`.
  SorvaneT7DevicePtr connectedProbe(const QString& revision = QStringLiteral("0051"), const QString& serial = kSerial) {
    // The revision is written before connecting, so the driver's device already carries it when
    // the flow looks. `simulated` keeps the probe's own side, while the returned device is the
    // driver's view of it.
    probe::SimulatedProbe* p = addProbe(kProbe, serial);
    p->setValue(probe::gatt::firmwareRevision, revision.toUtf8());
    simulated = p;
    return connectDriverTo(kProbe);
  }
  // Starts the flow without waiting for its end, which is needed when an alert will stay open
  // until the test answers it. Entries expected to run through without an answer use runVirtual()
  // instead.
  std::shared_ptr<TaskState<void>> enter(const SorvaneT7DevicePtr& device, bool allowOffer = true) {
    return startTask(
        enterExamMeasurementMode(view.get(), device, device->deviceId(), allowOffer, manager(), *container));
  }
  // Lets virtual time pass so the spawned work runs.
  void settle(std::chrono::milliseconds time = 100ms) { clock.advance(time); }
  bool alertActive() { return container->read(probeFirmwareUpdateAlertActiveProvider); }
  bool upgradeInProgress() { return container->read(probeFirmwareUpgradeInProgressProvider); }
  // Reads the stored preference itself, so the tests check what would still be there in a later
  // session. Each entry has the form "serial|date".
  QStringList snoozes() {
    return store().values.value(QString::fromLatin1(prefs::probesUpdateAlertTimestamp.name)).toStringList();
  }
  // Takes the application's clock, which a test can move, so the date matches the one the flow
  // writes.
  QString today() { return localCalendarDate(vx::clock().now()); }

  RecordingHost host;
  RecordingExamSetUp examSetUp;
  // Owned through a pointer so that a test can destroy the view while the flow is waiting.
  std::unique_ptr<QObject> view = std::make_unique<QObject>();
  probe::SimulatedProbe* simulated = nullptr;
  SubscriptionPtr keepList;
  SubscriptionPtr keepProvisioning;
};

}  // namespace

TEST_F(ProbeFirmwareUpdateAlert, TheOfferPutOffStartsReadModeAndIsSnoozedForTheLocalDay) {
  const SorvaneT7DevicePtr device = connectedProbe();
  // The entry stays pending while the offer is up, which is why it is started here and waited for
  // after the press.
  auto entry = enter(device);
  settle();

  const RecordingHost::Alert& offer = host.openAlert();
  EXPECT_EQ(offer.context, view.get());
  EXPECT_EQ(offer.request.title, QStringLiteral("Firmware Update Available"));
  EXPECT_EQ(offer.request.message,
            QStringLiteral("There is a new firmware version available for your probe. You are currently using version "
                           "0051, and version 0056 is now available. For best performance, we strongly recommend "
                           "updating your firmware before you perform your next exam. The update takes less than 1 "
                           "minute."));
  EXPECT_EQ(offer.request.cancelButtonText, QStringLiteral("Update Probe Later"));
  EXPECT_EQ(offer.request.confirmButtonText, QStringLiteral("Update Probe Now"));
  EXPECT_FALSE(offer.request.barrierDismissible);
  EXPECT_TRUE(offer.request.titleAsWritten);
  EXPECT_EQ(offer.request.icon, AlertIcon::warning);
  EXPECT_TRUE(alertActive());
  // Neither finished nor measuring: read mode has to wait for the user's answer.
  EXPECT_FALSE(entry->done);
  EXPECT_FALSE(device->isOnReadMode());

  host.press(QStringLiteral("Update Probe Later"));
  ASSERT_TRUE(waitForTask(entry, virtualTime(clock)));
  EXPECT_FALSE(entry->error);
  EXPECT_TRUE(device->isOnReadMode());
  EXPECT_FALSE(alertActive());
  // For this probe the entry is "T7000123|" followed by today's local date.
  EXPECT_EQ(snoozes(), QStringList{kSerial + QLatin1Char('|') + today()});
  EXPECT_TRUE(isProbeFirmwareAlertSessionComplete(kSerial));

  // Settled for the session: the next entry goes straight to read mode, whatever the day.
  runVirtual(manager()->stopReadMode());
  // The first alert is closed but still counted, so a size of 1 below means that no second offer
  // was shown. Read mode was stopped before, so finding it on can only be due to this entry.
  runVirtual(enterExamMeasurementMode(view.get(), device, kProbe, true, manager(), *container));
  EXPECT_TRUE(device->isOnReadMode());
  EXPECT_EQ(host.alerts.size(), 1u);

  // A new session on the same day: snoozed, read mode without an offer.
  clearProbeFirmwareAlertSessionGuard(container.get());
  // With the session guard cleared, the stored snooze is the one thing left that can hold the
  // offer back.
  runVirtual(manager()->stopReadMode());
  runVirtual(enterExamMeasurementMode(view.get(), device, kProbe, true, manager(), *container));
  EXPECT_TRUE(device->isOnReadMode());
  EXPECT_EQ(host.alerts.size(), 1u);

  // The next day, in a new session, the offer comes again.
  clearProbeFirmwareAlertSessionGuard(container.get());
  runVirtual(manager()->stopReadMode());
  // Moves the local date on, so yesterday's snooze entry no longer applies. The guard was cleared
  // as well, since a settled session would hide the offer whatever the date.
  clock.setNow(clock.now() + 24h);
  auto again = enter(device);
  settle();
  ASSERT_EQ(host.alerts.size(), 2u);
  EXPECT_TRUE(host.alerts.back().open);
  EXPECT_FALSE(device->isOnReadMode());
  // Releases the entry that still waits on the open offer, so that no task is left running when
  // the test ends.
  clearProbeFirmwareAlertSessionGuard(container.get());
  EXPECT_TRUE(waitForTask(again, virtualTime(clock)));
}

TEST_F(ProbeFirmwareUpdateAlert, NoOfferWhenNoneIsDueOrTheProbeCannotBeMatched) {
  struct Case {
    const char* name;
    QString revision;
    QString serial;
    bool allowOffer;
    bool settled;  // the serial is settled for the session afterwards
  };
  // Each row holds back the offer for a different reason, yet read mode starts in all of them. The
  // last row differs in that nothing is settled: without a serial number there is no key to
  // remember the probe by.
  const Case cases[] = {
      {"current revision", QStringLiteral("0056"), kSerial, true, true},
      {"empty revision", QString(), kSerial, true, true},
      {"offer not allowed", QStringLiteral("0051"), kSerial, false, true},
      {"no clinic record", QStringLiteral("0051"), QStringLiteral("T7000999"), true, true},
      {"no serial number", QStringLiteral("0051"), QString(), true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearProbeFirmwareAlertSessionGuard(container.get());
    // The same remote id is used in each round, so the probe has to leave both the simulated radio
    // and the driver's device list. Otherwise the driver could still hold the revision and serial
    // number of the previous case.
    central().removeProbe(kProbe);
    manager()->forgetAllDevices();
    const SorvaneT7DevicePtr device = connectedProbe(c.revision, c.serial);
    // Makes sure the case really runs with its own serial number; an unset one counts as empty.
    EXPECT_EQ(device->serialNumber.value_or(QString()), c.serial);

    runVirtual(enterExamMeasurementMode(view.get(), device, kProbe, c.allowOffer, manager(), *container));

    EXPECT_TRUE(host.alerts.empty());
    EXPECT_TRUE(device->isOnReadMode());
    EXPECT_FALSE(alertActive());
    EXPECT_EQ(isProbeFirmwareAlertSessionComplete(c.serial), c.settled);
    runVirtual(manager()->stopReadMode());
  }
}

TEST_F(ProbeFirmwareUpdateAlert, AProbeNotConnectedOrAlreadyBeingHandledGetsNothing) {
  const SorvaneT7DevicePtr device = connectedProbe();
  auto first = enter(device);
  settle();
  ASSERT_EQ(host.alerts.size(), 1u);

  // A second entry while the first is still up does nothing.
  runVirtual(enterExamMeasurementMode(view.get(), device, kProbe, true, manager(), *container));
  EXPECT_EQ(host.alerts.size(), 1u);
  EXPECT_FALSE(device->isOnReadMode());
  // Ends the first entry without an answer, so the next part starts with no flow running.
  clearProbeFirmwareAlertSessionGuard(container.get());
  ASSERT_TRUE(waitForTask(first, virtualTime(clock)));

  // A probe that is not connected gets neither an offer nor read mode.
  ASSERT_TRUE(runVirtual(manager()->disconnectDevice()));
  runVirtual(enterExamMeasurementMode(view.get(), device, kProbe, true, manager(), *container));
  EXPECT_EQ(host.alerts.size(), 1u);
  // A probe that wasn't connected isn't marked as settled, so a later entry can still bring the
  // offer.
  EXPECT_FALSE(isProbeFirmwareAlertSessionComplete(kSerial));
  EXPECT_FALSE(alertActive());
}

TEST_F(ProbeFirmwareUpdateAlert, AFailedOrCancelledUpdateOffersTryAgainAndUpdateLater) {
  const SorvaneT7DevicePtr device = connectedProbe();
  auto entry = enter(device);
  settle();
  // Choosing the update closes the alert, but the dialog is asked for through afterFrame(), so
  // nothing opens until drawFrame().
  host.press(QStringLiteral("Update Probe Now"));
  EXPECT_TRUE(host.dialogs.empty());  // only once the frame without the alert has been drawn
  host.drawFrame();

  ASSERT_EQ(host.dialogs.size(), 1u);
  // This reference points into the host's list and lasts until another dialog is recorded, so all
  // checks on it come before "Try Again".
  const ProbeFirmwareUpgradeDialogRequest& first = host.dialogs[0].request;
  EXPECT_EQ(host.dialogs[0].context, host.root.get());
  EXPECT_EQ(first.remoteId, kProbe);
  EXPECT_TRUE(first.examFlow);
  EXPECT_TRUE(first.upgradeLatest);
  EXPECT_EQ(first.probe.resourceModel(), QStringLiteral("probes"));
  EXPECT_FALSE(first.probe.id.value_or(QString()).isEmpty());
  EXPECT_EQ(first.probe.friendlyName, QStringLiteral("Front desk"));
  EXPECT_EQ(first.probe.serialNumber, kSerial);
  EXPECT_EQ(first.probe.firmwareVersion, QStringLiteral("0051"));
  EXPECT_TRUE(alertActive());

  // A cancelled update gives the fixed text checked below, whereas a failed one passes its own
  // message into the same alert.
  host.endDialog([](ProbeFirmwareUpgradeDialogRequest& r) { r.onCancelled(); });
  const RecordingHost::Alert& retry = host.openAlert();
  EXPECT_EQ(retry.request.title, QStringLiteral("Firmware Update Failed"));
  EXPECT_EQ(retry.request.message,
            QStringLiteral("The firmware update was not completed. Updating your probe is strongly recommended before "
                           "you perform your next exam."));
  EXPECT_EQ(retry.request.cancelButtonText, QStringLiteral("Update Later"));
  EXPECT_EQ(retry.request.confirmButtonText, QStringLiteral("Try Again"));
  EXPECT_FALSE(retry.request.barrierDismissible);

  host.press(QStringLiteral("Try Again"));
  host.drawFrame();
  ASSERT_EQ(host.dialogs.size(), 2u);
  // Sets the in-progress flag, which is what turns the cancel call below into a no-op. The cancel
  // test leaves this step out, and there the same call closes the dialog.
  host.openDialog().request.onUpgradeStarted();
  EXPECT_TRUE(upgradeInProgress());
  // While an update runs the exam screen cannot cancel the flow.
  runVirtual(cancelActiveProbeFirmwareUpdateAlert(*container));
  EXPECT_TRUE(host.openDialog().open);
  EXPECT_TRUE(alertActive());

  const QString failed = QStringLiteral("Probe 'Front desk' couldn't be upgraded to version 0056. Please try again.");
  // The end of the dialog also takes the in-progress flag back, so the exam screen can cancel
  // again while the retry alert is up.
  host.endDialog([&](ProbeFirmwareUpgradeDialogRequest& r) { r.onUpgradeFailed(failed); });
  EXPECT_FALSE(upgradeInProgress());
  EXPECT_EQ(host.openAlert().request.message, failed);
  EXPECT_EQ(host.openAlert().request.title, QStringLiteral("Firmware Update Failed"));

  // Has the same result as putting off the first offer: the serial is snoozed for the day and read
  // mode starts.
  host.press(QStringLiteral("Update Later"));
  ASSERT_TRUE(waitForTask(entry, virtualTime(clock)));
  EXPECT_TRUE(device->isOnReadMode());
  EXPECT_EQ(snoozes(), QStringList{kSerial + QLatin1Char('|') + today()});
  EXPECT_FALSE(alertActive());
}

TEST_F(ProbeFirmwareUpdateAlert, TheCancelPathClosesExactlyWhatTheFlowOpened) {
  const SorvaneT7DevicePtr device = connectedProbe();
  // Sets up the state that cancelling has to undo: the probe known as connected, and provisioning
  // marked as finished.
  runVirtual(container->notifier(sorvaneT7ProbeConnectedProvider).set(device));
  container->notifier(probeFinishedProvisioningProvider).set(true);
  // Something else of the application has an alert up.
  AppAlertRequest other;
  other.title = QStringLiteral("Unrelated");
  // Shown directly on the host, so the flow doesn't hold its id. It has to be the one alert left
  // open after the cancel.
  host.showAppAlert(host.root.get(), other);

  auto entry = enter(device);
  settle();
  host.press(QStringLiteral("Update Probe Now"));
  host.drawFrame();
  ASSERT_EQ(host.dialogs.size(), 1u);

  // The dialog is open but hasn't reported a start, so cancelling is still allowed. It closes the
  // dialog, disconnects the probe and clears the connection state, and the waiting entry then
  // finishes.
  runVirtual(cancelActiveProbeFirmwareUpdateAlert(*container));

  ASSERT_TRUE(waitForTask(entry, virtualTime(clock)));
  EXPECT_FALSE(host.dialogs[0].open);
  ASSERT_EQ(host.openAlerts().size(), 1u);
  EXPECT_EQ(host.openAlerts()[0]->request.title, QStringLiteral("Unrelated"));
  EXPECT_FALSE(alertActive());
  EXPECT_FALSE(device->connected());
  EXPECT_FALSE(device->isOnReadMode());
  EXPECT_EQ(container->read(sorvaneT7ProbeConnectedProvider), nullptr);
  EXPECT_FALSE(container->read(probeFinishedProvisioningProvider));
  EXPECT_EQ(examSetUp.connectingCleared, 1);
  EXPECT_TRUE(central().isScanning());  // the scanner list was refreshed
  // Cancelling isn't an answer, so the serial stays unsettled and the offer may come again in this
  // session.
  EXPECT_FALSE(isProbeFirmwareAlertSessionComplete(kSerial));

  // With nothing running, the cancel path does nothing.
  runVirtual(cancelActiveProbeFirmwareUpdateAlert(*container));
  EXPECT_EQ(examSetUp.connectingCleared, 1);
}

TEST_F(ProbeFirmwareUpdateAlert, AViewThatIsGoneEndsTheFlowQuietly) {
  const SorvaneT7DevicePtr device = connectedProbe();
  auto entry = enter(device);
  settle();
  // The view goes away between the offer and the answer. The button's callback still runs, so the
  // flow has to notice the loss before it goes on.
  view.reset();
  host.press(QStringLiteral("Update Probe Now"));
  ASSERT_TRUE(waitForTask(entry, virtualTime(clock)));
  // Drawn after the flow has ended, to show that no frame callback opens a dialog late.
  host.drawFrame();
  EXPECT_TRUE(host.dialogs.empty());
  EXPECT_FALSE(alertActive());
  EXPECT_FALSE(device->isOnReadMode());
}

// The firmware dialog as the preferences will run it on success, on the real driver and the
// simulated bootloader: connect when needed, start once the probe is ready, enter the bootloader,
// transfer, scan, then close and report.
class SuccessfulUpgradeDialog {
public:
  // The request, the manager and the file name are taken by value, so the coroutine owns them
  // across its suspensions. `progress` and `host` are plain pointers and must outlive the task;
  // the test waits for it before they go out of scope.
  static QCoro::Task<> run(ProbeFirmwareUpgradeDialogRequest request, std::shared_ptr<probe::SorvaneT7Manager> manager,
                           QString packageFile, dfu::DfuProgressState* progress, RecordingHost* host) {
    request.onUpgradeStarted();
    const probe::SorvaneT7DevicePtr device = manager->devices().value(request.remoteId);
    // A probe missing from the device list gives a null pointer here and counts as not connected.
    if (probeNeedsReconnectBeforeFirmwareUpgrade(manager->connectedDeviceId(), device && device->connected(),
                                                 request.remoteId)) {
      const bool connected = co_await manager->connectDevice(request.remoteId);
      EXPECT_TRUE(connected);
    }
    // Looked up again, because the connect above may have come in between. Revision and serial
    // number must both be known before the bootloader is entered.
    const probe::SorvaneT7DevicePtr ready = manager->devices().value(request.remoteId);
    EXPECT_TRUE(
        probeReadyToStartFirmwareUpgrade(true, ready->connected(), ready->firmwareRevision, ready->serialNumber, true));
    const bool entered = co_await manager->enterDfu();
    EXPECT_TRUE(entered);
    co_await vx::delay(500ms);
    const bool transferred = co_await manager->performDfu(packageFile, *progress);
    EXPECT_TRUE(transferred);
    // The probe restarts after the transfer, perhaps under another remote id. Scanning for two
    // seconds before reporting success gives the driver a list in which the flow can find it
    // again.
    co_await manager->startScan();
    co_await vx::delay(2s);
    // Ends the dialog through the host's own record, so onClose and the success callback run in
    // the same order as in the other tests. The copy in `request` served for the start callback
    // and the remote id.
    host->endDialog([](ProbeFirmwareUpgradeDialogRequest& r) { r.onUpgradeSuccess(); });
  }
};

TEST_F(ProbeFirmwareUpdateAlert, AfterASuccessfulUpdateTheProbeIsReconnectedThenReadModeStarts) {
  // Declared before the hook, so it is destroyed after the hook has put the previous client back.
  dfu::NrfBleDfu client;
  HookScope<probe::FirmwareUpdateClient*> installed{&probe::setFirmwareUpdateClient, &client,
                                                    probe::firmwareUpdateClient()};
  const QString packageFile = QDir(services->pathProvider()->applicationSupportPath()).filePath("fw.zip");
  {
    // The inner block closes the file, so its content is written out before the transfer reads it.
    QFile f(packageFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The image is 2000 bytes long, the size the simulated probe must have received at the end.
    f.write(firmware_packages::packageFor(QStringLiteral("0056"),
                                          firmware_packages::makeImage(QStringLiteral("0056"), 2000)));
  }

  // In the first round the probe returns under its old remote id. In the second it returns under
  // another, so the old id no longer leads to it and the serial number has to.
  for (const QString& newId : {QString(), QStringLiteral("AA:00:00:00:00:77")}) {
    SCOPED_TRACE(newId.isEmpty() ? "same remote id" : "another remote id");
    clearProbeFirmwareAlertSessionGuard(container.get());
    central().removeProbe(kProbe);
    manager()->forgetAllDevices();
    // The recorder lives through both rounds; cleared here, the count of 1 below belongs to the
    // current round.
    examSetUp.configured.clear();
    const SorvaneT7DevicePtr device = connectedProbe();
    // Has to be set before the update runs, since the id changes as a result of it.
    if (!newId.isEmpty()) simulated->setRemoteIdAfterUpdate(newId);
    auto entry = enter(device);
    settle();
    host.press(QStringLiteral("Update Probe Now"));
    host.drawFrame();

    dfu::DfuProgressState progress;
    auto dialog =
        startTask(SuccessfulUpgradeDialog::run(host.openDialog().request, manager(), packageFile, &progress, &host));
    // The limit is 120 seconds of virtual time, enough for the connect, transfer and scan waits to
    // run off the test clock.
    ASSERT_TRUE(waitForTask(dialog, virtualTime(clock, 120s)));
    ASSERT_FALSE(dialog->error);
    EXPECT_EQ(simulated->receivedImage().size(), 2000);
    EXPECT_EQ(simulated->firmwareRevision(), QStringLiteral("0056"));
    EXPECT_FALSE(upgradeInProgress());
    EXPECT_FALSE(alertActive());
    // The serial is settled as soon as success is reported, before the user presses "Continue".
    EXPECT_TRUE(isProbeFirmwareAlertSessionComplete(kSerial));

    const RecordingHost::Alert& success = host.openAlert();
    EXPECT_EQ(success.context, host.root.get());
    EXPECT_EQ(success.request.title, QStringLiteral("Firmware Update Complete"));
    EXPECT_EQ(success.request.message, QStringLiteral("Probe 'Front desk' was updated to version 0056 successfully."));
    EXPECT_EQ(success.request.cancelButtonText, QStringLiteral("Continue"));
    EXPECT_EQ(success.request.confirmButtonText, std::nullopt);
    EXPECT_EQ(success.request.icon, AlertIcon::successCheck);
    EXPECT_FALSE(success.request.barrierDismissible);
    // The entry still waits for "Continue"; reconnecting and read mode come after it.
    EXPECT_FALSE(entry->done);

    host.press(QStringLiteral("Continue"));
    ASSERT_TRUE(waitForTask(entry, virtualTime(clock, 60s)));
    ASSERT_FALSE(entry->error);

    const QString id = newId.isEmpty() ? kProbe : newId;
    const SorvaneT7DevicePtr back = container->read(sorvaneT7ProbeConnectedProvider);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->deviceId(), id);
    EXPECT_EQ(manager()->connectedDeviceId(), id);
    EXPECT_EQ(back->firmwareRevision, QStringLiteral("0056"));
    EXPECT_TRUE(container->read(probeFinishedProvisioningProvider));
    // One call in this round, with the serial number and `true` for updateLastUsed: the
    // reconnected probe is set up for the exam once.
    ASSERT_EQ(examSetUp.configured.size(), 1u);
    EXPECT_EQ(examSetUp.configured[0], std::make_pair(kSerial, true));
    EXPECT_TRUE(back->isOnReadMode());
    // The next round starts from no connection, as the first one did.
    runVirtual(manager()->disconnectDevice());
  }
}

TEST_F(ProbeFirmwareUpdateAlert, AProbeThatDoesNotComeBackEndsTheFlowWithoutReadMode) {
  const SorvaneT7DevicePtr device = connectedProbe();
  auto entry = enter(device);
  settle();
  host.press(QStringLiteral("Update Probe Now"));
  host.drawFrame();
  // The update "succeeded", but the probe is switched off.
  central().removeProbe(kProbe);
  clock.advance(10s);
  // Reports success without any transfer, so the flow goes on to look for a probe that is no
  // longer there.
  host.endDialog([](ProbeFirmwareUpgradeDialogRequest& r) { r.onUpgradeSuccess(); });
  host.press(QStringLiteral("Continue"));
  // The search has to give up by itself within 60 virtual seconds. The entry then ends without an
  // error, and the checks below show that no exam set-up was asked for and no probe is marked as
  // connected.
  ASSERT_TRUE(waitForTask(entry, virtualTime(clock, 60s)));
  EXPECT_FALSE(entry->error);
  EXPECT_TRUE(examSetUp.configured.empty());
  EXPECT_EQ(container->read(sorvaneT7ProbeConnectedProvider), nullptr);
  EXPECT_TRUE(isProbeFirmwareAlertSessionComplete(kSerial));
}

TEST(ProbeFirmwareUpgradeHandoff, ReconnectUnlessTheConnectedProbeIsTheTargetAndReadyOnlyWithEverythingKnown) {
  const QString a = QStringLiteral("A"), b = QStringLiteral("B");
  // The arguments are the connected probe's id, whether it is connected, and the target's id.
  // Reconnecting is skipped only when the ids agree and the connection is up; an id left over from
  // a lost connection isn't enough.
  EXPECT_FALSE(probeNeedsReconnectBeforeFirmwareUpgrade(a, true, a));
  EXPECT_TRUE(probeNeedsReconnectBeforeFirmwareUpgrade(a, false, a));
  EXPECT_TRUE(probeNeedsReconnectBeforeFirmwareUpgrade(b, true, a));
  EXPECT_TRUE(probeNeedsReconnectBeforeFirmwareUpgrade(std::nullopt, true, a));

  // Both an empty text and no value at all count as unknown, so each is tried for the revision and
  // for the serial number.
  const std::optional<QString> known = QStringLiteral("0051"), empty = QString(), none;
  struct Case {
    bool ready, connected;
    std::optional<QString> revision, serial;
    bool upgrading, expected;
  };
  // The first row meets all conditions. Each of the others changes one value, so a failing row
  // points to the condition that was dropped.
  const Case cases[] = {
      {true, true, known, known, true, true},   {false, true, known, known, true, false},
      {true, false, known, known, true, false}, {true, true, known, known, false, false},
      {true, true, empty, known, true, false},  {true, true, none, known, true, false},
      {true, true, known, empty, true, false},  {true, true, known, none, true, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(probeReadyToStartFirmwareUpgrade(c.ready, c.connected, c.revision, c.serial, c.upgrading), c.expected)
        << c.ready << c.connected << c.revision.value_or("-").toStdString() << c.serial.value_or("-").toStdString()
        << c.upgrading;
}

TEST(ProbeFirmwareUpdateAlertHelpers, OnlyARevisionOtherThanTheCurrentOneNeedsAnUpdate) {
  EXPECT_FALSE(probeFirmwareNeedsUpdate(QStringLiteral("0056")));
  EXPECT_FALSE(probeFirmwareNeedsUpdate(QString()));
  EXPECT_FALSE(probeFirmwareNeedsUpdate(std::nullopt));
  EXPECT_TRUE(probeFirmwareNeedsUpdate(QStringLiteral("0051")));
  // A revision higher than 0056 needs the update too: the check is for a difference, not for an
  // older version.
  EXPECT_TRUE(probeFirmwareNeedsUpdate(QStringLiteral("0057")));
}

TEST_F(ProbeFirmwareUpdateAlert, ProbesAreFoundInAScanAndMatchedToRecordsBySerialNumber) {
  // After the two assignments below, device 1 is OTHER both ways, device 2 is known by the
  // advertised S-9, and device 3 advertises X but has S-9 as its own serial number.
  const std::pair<QString, QString> advertised[] = {{"1", "OTHER"}, {"2", "S-9"}, {"3", "X"}};
  for (const auto& [id, serial] : advertised) addProbe(id, serial);
  ASSERT_TRUE(runVirtual(manager()->startScan()));
  settle(10ms);
  const probe::DeviceMap map = manager()->devices();
  for (const auto& [id, serial] : advertised) ASSERT_TRUE(map.contains(id)) << id.toStdString();
  map.value("1")->serialNumber = QStringLiteral("OTHER");
  map.value("3")->serialNumber = QStringLiteral("S-9");  // known by its own serial, advertising another

  // Id 1 is turned down because its serial is OTHER, and the search goes on by serial number.
  // Devices 2 and 3 both answer to S-9, and 2 is the one returned.
  const auto byName = findProbeInScan(map, "S-9", "1");  // the given id holds another probe
  ASSERT_TRUE(byName);
  EXPECT_EQ(byName->remoteId, QStringLiteral("2"));
  // Device 3 is accepted by its own serial number although it advertises X, and being the given id
  // puts it ahead of device 2.
  EXPECT_EQ(findProbeInScan(map, "S-9", "3")->remoteId, QStringLiteral("3"));  // the given id first
  EXPECT_FALSE(findProbeInScan(map, "S-0", "1"));

  ProbeList records;
  // Two records share S-9 so that the choice between equals shows, and X comes first so that the
  // order of the records shows in the match for device 3.
  for (const char* serial : {"X", "S-9", "S-9"}) {
    auto p = std::make_shared<Probe>();
    p->serialNumber = QString::fromLatin1(serial);
    records.append(p);
  }
  EXPECT_EQ(resolveProbeForDevice(records, *map.value("2")), records[1]);  // the first of equal serials
  // Device 3 matches X by what it advertises and S-9 by its own serial number. The order of the
  // records decides between them, not which of the two serials matched.
  EXPECT_EQ(resolveProbeForDevice(records, *map.value("3")), records[0]);  // advertised "X" comes first
  EXPECT_EQ(resolveProbeForDevice(records, *map.value("1")), nullptr);
}
