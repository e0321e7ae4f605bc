/*
 * Settles the firmware question when a probe enters an exam: it decides whether to offer an update
 * and, if so, leads through the offer, the firmware dialog, a retry or the reconnection towards
 * read mode. One OfferFlow is shared by the callbacks of the alerts and the dialog, and its
 * completer wakes the coroutine that waits for the offer to end. A process-wide Session keeps the
 * serials in progress, the settled ones and the open alerts, which lets a cancel end everything
 * from outside. The container may go during a wait, so StateAccess is asked before it is used
 * again.
 */
#include "providers/extensions/probe_firmware_update_alert.h"

#include <QList>
#include <QSet>
#include <exception>
#include <functional>
#include <utility>

#include "probe_driver/completion.h"
#include "probe_driver/probe_resolver.h"
#include "providers/extensions/exam_probe_set_up.h"
#include "providers/probe_connection.h"
#include "providers/probe_finished_provisioning_provider.h"
#include "providers/probe_firmware_alert_host_provider.h"
#include "providers/probe_firmware_update_alert_active_provider.h"
#include "providers/probe_firmware_upgrade_in_progress_provider.h"
#include "providers/sorvane_t7_manager_provider.h"
#include "providers/sorvane_t7_probe_connected_provider.h"
#include "utils/app_state_globals.h"
#include "utils/clock.h"
#include "utils/probe_firmware_update_alert_storage.h"
#include "utils/spawn.h"

namespace vx::providers {

using probe::Completion;
using probe::DeviceMap;
using probe::SorvaneT7Device;
using probe::SorvaneT7DevicePtr;
using Manager = std::shared_ptr<probe::SorvaneT7Manager>;
using DialogId = ProbeFirmwareAlertHost::DialogId;

namespace firmware_alert {

QString offerMessage(const QString& revision) {
  return QStringLiteral("There is a new firmware version available for your probe. You are currently using version ") +
         revision + QStringLiteral(", and version ") + currentProbeFirmwareVersion +
         QStringLiteral(
             " is now available. For best performance, we strongly recommend updating your firmware before you "
             "perform your next exam. The update takes less than 1 minute.");
}

QString successMessage(const QString& friendlyName) {
  return QStringLiteral("Probe '") + friendlyName + QStringLiteral("' was updated to version ") +
         currentProbeFirmwareVersion + QStringLiteral(" successfully.");
}

}  // namespace firmware_alert

namespace {

// A probe must show up again within this long between two device maps after an update, and tell
// its device information within this long after it was connected again.
constexpr milliseconds kScanGapLimit{15000};
constexpr milliseconds kDeviceInformationLimit{15000};

// Completes when a running offer flow ends.
using Completer = std::shared_ptr<Completion<bool>>;

// What the flow remembers for the life of the process.
struct Session {
  // Serials whose decision or offer is still running; a second entry with the same serial returns
  // at once.
  QSet<QString> examEntryInProgress;
  // Serials whose firmware question is settled: their next exam entry goes straight to read mode
  // until the session guard is cleared.
  QSet<QString> examEntryCompletedForSerial;
  // Belongs to the latest offer; null once that offer has ended or was cancelled.
  Completer activeAlertCompleter;
  // The alerts and the dialog the flow opened that are still open, oldest first, each with what
  // to do when the flow closes it itself.
  QList<std::pair<DialogId, std::function<void()>>> opened;
};

Session& session() {
  static Session s;
  return s;
}

QString text(const std::optional<QString>& value) { return value.value_or(QString()); }

// Takes a null or an already resolved completer, because a button and a cancel may both try to end
// the same flow.
void complete(const Completer& completer) {
  if (completer && !completer->isDone()) completer->resolve(true);
}

void rememberOpened(DialogId id, std::function<void()> onClosedByFlow = {}) {
  session().opened.emplaceBack(id, std::move(onClosedByFlow));
}

void forgetOpened(DialogId id) {
  auto& opened = session().opened;
  // An id that is not listed changes nothing, as when dismissFirmwareAlertDialogs has already
  // emptied the list.
  for (qsizetype i = 0; i < opened.size(); ++i)
    if (opened[i].first == id) {
      opened.removeAt(i);
      return;
    }
}

// Opens `alert` and keeps its id until a button closes it. Every button forgets the alert before
// its action runs (the host closes the alert after the action).
void openAlert(ProbeFirmwareAlertHost& host, QObject* context, AppAlertRequest alert,
               std::function<void()> onClosedByFlow = {}) {
  // The host receives the callbacks before it returns the id, so they share a cell that is filled
  // afterwards.
  auto id = std::make_shared<DialogId>(0);
  auto forgetting = [id](std::function<void()> action) {
    return [id, action = std::move(action)] {
      forgetOpened(*id);
      if (action) action();
    };
  };
  // A missing callback is wrapped as well, because its button still has to forget the alert.
  alert.onCancel = forgetting(std::move(alert.onCancel));
  alert.onConfirm = forgetting(std::move(alert.onConfirm));
  *id = host.showAppAlert(context, std::move(alert));
  rememberOpened(*id, std::move(onClosedByFlow));
}

// The state container through the flow's waits: writes go through only while it lives.
class StateAccess {
public:
  explicit StateAccess(state::ProviderContainer& container)
      : container_(&container), alive_(container.notifier(probeFirmwareUpdateAlertActiveProvider).aliveToken()) {}

  bool alive() const { return alive_.alive(); }
  state::ProviderContainer& container() const { return *container_; }
  void setAlertActive(bool active) const {
    if (alive()) container_->notifier(probeFirmwareUpdateAlertActiveProvider).set(active);
  }
  void setUpgradeInProgress(bool inProgress) const {
    if (alive()) container_->notifier(probeFirmwareUpgradeInProgressProvider).set(inProgress);
  }

private:
  // A plain pointer that does not keep the container alive: after a wait, ask alive() before using
  // container().
  state::ProviderContainer* container_;
  state::Ref alive_;
};

// The container's host, nullptr once the container has gone.
ProbeFirmwareAlertHost* hostOf(state::ProviderContainer& container) {
  return container.read(probeFirmwareAlertHostProvider);
}
ProbeFirmwareAlertHost* hostOf(const StateAccess& state) { return state.alive() ? hostOf(state.container()) : nullptr; }

// The host, when `view` is still mounted.
ProbeFirmwareAlertHost* mountedHost(const StateAccess& state, const QPointer<QObject>& view) {
  // The QPointer turns null when the view is destroyed, so callers need a single null check for
  // both the view and the host.
  ProbeFirmwareAlertHost* host = hostOf(state);
  return host && view ? host : nullptr;
}

// The root navigator's context, nullptr when there is none (or no host).
QObject* rootContext(const StateAccess& state) {
  ProbeFirmwareAlertHost* host = hostOf(state);
  return host ? host->rootContext() : nullptr;
}

// One run of the offer flow, shared by the callbacks of its alerts and of its dialog.
struct OfferFlow {
  QPointer<QObject> view;
  QString revision;
  SorvaneT7DevicePtr device;
  QString remoteId;
  Manager manager;
  Probe record;
  StateAccess state;
  QString serial;
  Completer completer;
};
using Flow = std::shared_ptr<OfferFlow>;

void completeFlow(const Flow& flow) {
  complete(flow->completer);
  // A newer offer may have taken the slot meanwhile, so it is emptied only if it still holds this
  // flow's completer.
  if (session().activeAlertCompleter == flow->completer) session().activeAlertCompleter.reset();
}

// Runs `action`, then ends the flow; an error of the action still ends the flow, then goes on.
QCoro::Task<> finishWith(Flow flow, QCoro::Task<> (*action)(Flow)) {
  // The error is held back until the flow has completed; thrown on at once, it would leave
  // showProbeFirmwareUpdateAlert waiting.
  std::exception_ptr failure;
  try {
    co_await action(flow);
  } catch (...) {
    failure = std::current_exception();
  }
  completeFlow(flow);
  if (failure) std::rethrow_exception(failure);
}

QCoro::Task<> proceedToExam(Flow flow) {
  // Recorded before the wait, so an exam entry made meanwhile already finds the question settled.
  session().examEntryCompletedForSerial.insert(flow->serial);
  co_await snoozeProbeFirmwareAlertForToday(flow->serial);
  flow->state.setAlertActive(false);
  if (mountedHost(flow->state, flow->view)) co_await flow->manager->startReadMode();
}

// After the dialog reported success: the success alert, the reconnection, then read mode.
QCoro::Task<> afterUpgrade(Flow flow) {
  flow->state.setUpgradeInProgress(false);
  session().examEntryCompletedForSerial.insert(flow->serial);
  flow->state.setAlertActive(false);
  QPointer<QObject> root = rootContext(flow->state);
  // Without a root the success alert has no place to open; finishWith still completes the flow.
  if (!root) co_return;
  const bool continued = co_await showFirmwareUpgradeSuccessAlert(root, flow->record, flow->state.container());
  // Closed by the cancel path or the session guard: the probe is no longer wanted for the exam.
  if (!continued || !flow->state.alive()) co_return;
  const bool reconnected =
      co_await reconnectProbeAfterFirmwareUpgrade(flow->manager, flow->remoteId, flow->state.container(), flow->serial);
  // Read mode needs the probe back: if the scan, the connection or the device information failed,
  // the flow ends without it.
  if (reconnected && rootContext(flow->state)) co_await flow->manager->startReadMode();
}

void startUpgradeFlow(const Flow& flow);

// Ends the flow without read mode: the view is gone, or there is no root to open the dialog on.
void endQuietly(const Flow& flow) {
  flow->state.setAlertActive(false);
  completeFlow(flow);
}

// The offer or the retry alert: `later` puts the update off and goes on to the exam, `now` opens
// the firmware dialog.
void showUpdateChoice(ProbeFirmwareAlertHost& host, const Flow& flow, const QString& title, const QString& message,
                      const QString& later, const QString& now) {
  flow->state.setAlertActive(true);
  AppAlertRequest alert;
  alert.title = title;
  alert.message = message;
  // The answer has to come from a button, since the flow goes on from the two callbacks below.
  alert.barrierDismissible = false;
  alert.titleAsWritten = true;
  alert.cancelButtonText = later;
  alert.confirmButtonText = now;
  // The callback returns at once, while the spawned coroutine keeps its own copy of the flow,
  // which therefore outlives the closed alert.
  alert.onCancel = [flow] { vx::spawn(finishWith(flow, &proceedToExam)); };
  alert.onConfirm = [flow] { startUpgradeFlow(flow); };
  openAlert(host, flow->view, std::move(alert));
}

// Leads from a failed or cancelled dialog back to the choice. The same flow goes on with its
// completer unresolved, so the user can retry repeatedly while the exam entry keeps waiting.
void showRetryOrLater(const Flow& flow, const QString& message) {
  if (ProbeFirmwareAlertHost* host = mountedHost(flow->state, flow->view))
    showUpdateChoice(*host, flow, firmware_alert::retryTitle, message, firmware_alert::retryLater,
                     firmware_alert::retryAgain);
  else endQuietly(flow);
}

void openUpgradeDialog(const Flow& flow, Probe dialogRecord) {
  // The flow was ended (cancel path, session guard) before the frame was drawn: nothing to open.
  if (flow->completer->isDone()) return;
  QObject* root = rootContext(flow->state);
  if (!root) {
    endQuietly(flow);
    return;
  }
  // onClose needs the id that the host returns only after taking the request, hence the shared
  // cell, as in openAlert.
  auto id = std::make_shared<DialogId>(0);
  ProbeFirmwareUpgradeDialogRequest request;
  request.probe = std::move(dialogRecord);
  request.remoteId = flow->remoteId;
  request.examFlow = true;
  // Runs before the outcome callback, so the dialog is off the list and the progress flag is down
  // by the time a retry alert opens.
  request.onClose = [flow, id] {
    forgetOpened(*id);
    flow->state.setUpgradeInProgress(false);
  };
  // While this flag is up, cancelActiveProbeFirmwareUpdateAlert returns without acting, so it does
  // not disconnect the probe in the middle of an update.
  request.onUpgradeStarted = [flow] { flow->state.setUpgradeInProgress(true); };
  request.onUpgradeFailed = [flow](QString message) {
    flow->state.setUpgradeInProgress(false);
    showRetryOrLater(flow, message);
  };
  request.onCancelled = [flow] {
    flow->state.setUpgradeInProgress(false);
    showRetryOrLater(flow, firmware_alert::cancelledMessage);
  };
  request.onUpgradeSuccess = [flow] { vx::spawn(finishWith(flow, &afterUpgrade)); };
  if (const auto opened = showProbeFirmwareUpgradeDialog(root, std::move(request), flow->state.container())) {
    *id = *opened;
    rememberOpened(*id);
  }
}

void startUpgradeFlow(const Flow& flow) {
  ProbeFirmwareAlertHost* host = mountedHost(flow->state, flow->view);
  if (!host) {
    endQuietly(flow);
    return;
  }
  flow->state.setAlertActive(true);
  // The dialog gets a reduced record: id, name and serial from the clinic's record, but the
  // firmware version that the device itself reported.
  Probe dialogRecord;
  dialogRecord.id = flow->record.id;
  dialogRecord.friendlyName = flow->record.friendlyName;
  dialogRecord.serialNumber = flow->record.serialNumber;
  dialogRecord.firmwareVersion = flow->revision;
  // The host closes the answered alert only after its callback has returned, so the dialog waits
  // until the frame has been drawn.
  host->afterFrame([flow, dialogRecord] { openUpgradeDialog(flow, dialogRecord); });
}

// Read mode without an offer; the firmware question is settled for the session.
QCoro::Task<> startReadModeAndFinish(StateAccess state, QString serial, Manager manager) {
  state.setAlertActive(false);
  // Recorded before read mode starts, so a start that fails does not bring the question back on
  // the next entry.
  session().examEntryCompletedForSerial.insert(serial);
  co_await manager->startReadMode();
}

// Steps 6 to 9 of an exam entry: decide, then offer.
QCoro::Task<> decideOffer(QPointer<QObject> view, SorvaneT7DevicePtr device, QString remoteId, bool allowUpdateOffer,
                          Manager manager, StateAccess state, QString serial) {
  const QString revision = text(device->firmwareRevision);
  // An unknown revision becomes an empty text, which counts as needing no update, so the exam
  // starts without an offer.
  if (!allowUpdateOffer || !probeFirmwareNeedsUpdate(revision)) {
    co_await startReadModeAndFinish(state, serial, manager);
    co_return;
  }
  // Raised before the snooze lookup, so the alert counts as active during that wait;
  // startReadModeAndFinish lowers it again.
  state.setAlertActive(true);
  const bool snoozed = co_await isProbeFirmwareAlertSnoozedToday(serial);
  if (!state.alive()) co_return;
  if (snoozed) {
    co_await startReadModeAndFinish(state, serial, manager);
    co_return;
  }
  // A probe list without data counts as empty: no record is found, read mode starts without an
  // offer, and the serial is settled for the session.
  const state::AsyncValue<ProbeList> probes = state.container().read(probesListProvider);
  const std::shared_ptr<const Probe> record =
      resolveProbeForDevice(probes.isData() ? probes.value() : ProbeList(), *device);
  if (!record || !view) {
    co_await startReadModeAndFinish(state, serial, manager);
    co_return;
  }
  co_await showProbeFirmwareUpdateAlert(view, revision, device, remoteId, manager, *record, state.container());
}

// Follows the device map until `matches` gives a result for one of its maps; none once `limit`
// passes (from the start, or with `restartOnMap` from the last map). The result is handed over
// from a timer, never from inside the publication of the map.
template <class Match>
QCoro::Task<std::optional<FoundProbe>> followDeviceMap(Manager manager, Match matches, milliseconds limit,
                                                       bool restartOnMap) {
  struct Wait {
    std::shared_ptr<Completion<std::optional<FoundProbe>>> done = probe::makeCompletion<std::optional<FoundProbe>>();
    Clock::TimerId timer = 0;
    bool found = false;
    // Replaces the pending timer, so one timer at a time can resolve the wait, either with the
    // found probe or with none.
    void arm(milliseconds after, std::optional<FoundProbe> result) {
      vx::clock().cancel(timer);
      timer = vx::clock().schedule(after, nullptr, [d = done, result] { d->resolve(result); });
    }
  };
  auto wait = std::make_shared<Wait>();
  // Armed before listening, so the wait ends even if no map is ever published.
  wait->arm(limit, std::nullopt);
  auto subscription =
      manager->seededStream().listen(nullptr, [wait, matches, limit, restartOnMap](const DeviceMap& devices) {
        // A map published between the match and its timer must not replace the result already
        // chosen.
        if (wait->found) return;
        if (auto result = matches(devices)) {
          wait->found = true;
          wait->arm(milliseconds(0), std::move(result));
        } else if (restartOnMap) {
          // Counts anew from this map: with a limit of 15 s and maps without a match at 0, 10 and
          // 20 s, the wait gives up at 35 s.
          wait->arm(limit, std::nullopt);
        }
      });
  auto waiting = wait->done->wait();
  std::optional<FoundProbe> result = co_await waiting;
  // Needed after a time-out too: a later map could otherwise arm the timer again for a wait that
  // is over.
  subscription->cancel();
  vx::clock().cancel(wait->timer);
  co_return result;
}

}  // namespace

// Compares texts and knows no order, so a version newer than the current one also needs the
// update: if the current one were "2.0.0", both "1.9.0" and "2.1.0" would give true, an empty
// revision false.
bool probeFirmwareNeedsUpdate(const std::optional<QString>& revision) {
  const QString r = text(revision);
  return !r.isEmpty() && r != currentProbeFirmwareVersion;
}

QCoro::Task<> enterExamMeasurementMode(QPointer<QObject> view, SorvaneT7DevicePtr device, QString remoteId,
                                       bool allowUpdateOffer, Manager manager, state::ProviderContainer& container) {
  const StateAccess state(container);
  const QString serial = text(device->serialNumber);
  // Without a serial nothing could be snoozed or remembered for the probe, so the firmware
  // question is skipped, just as for a settled serial.
  if (serial.isEmpty() || session().examEntryCompletedForSerial.contains(serial)) {
    state.setAlertActive(false);
    co_await manager->startReadMode();
    co_return;
  }
  if (session().examEntryInProgress.contains(serial)) co_return;
  if (!device->connected()) co_return;
  // Inserted before the first wait, so two quick entries with the same serial cannot both open an
  // offer.
  session().examEntryInProgress.insert(serial);
  std::exception_ptr failure;
  try {
    co_await decideOffer(view, device, remoteId, allowUpdateOffer, manager, state, serial);
  } catch (...) {
    failure = std::current_exception();
  }
  // Removed after a failure too; otherwise later entries with this serial would return early until
  // a cancel or the session guard empties the set.
  session().examEntryInProgress.remove(serial);
  if (failure) std::rethrow_exception(failure);
}

QCoro::Task<> showProbeFirmwareUpdateAlert(QPointer<QObject> view, QString currentRevision, SorvaneT7DevicePtr device,
                                           QString remoteId, Manager manager, Probe probeRecord,
                                           state::ProviderContainer& container) {
  auto flow = std::make_shared<OfferFlow>(OfferFlow{view, currentRevision, device, remoteId, manager,
                                                    std::move(probeRecord), StateAccess(container),
                                                    text(device->serialNumber), probe::makeCompletion<bool>()});
  // Published so that the cancel path or the session guard can end this wait from outside.
  session().activeAlertCompleter = flow->completer;
  // Taken now because the flow is let go before the co_await, and with it this coroutine's way to
  // the completer.
  auto ended = flow->completer->wait();

  if (ProbeFirmwareAlertHost* host = mountedHost(flow->state, view))
    showUpdateChoice(*host, flow, firmware_alert::offerTitle, firmware_alert::offerMessage(currentRevision),
                     firmware_alert::offerLater, firmware_alert::offerNow);
  else endQuietly(flow);
  flow.reset();  // the alerts' callbacks hold the flow from here
  co_await ended;
}

std::optional<DialogId> showProbeFirmwareUpgradeDialog(QObject* context, ProbeFirmwareUpgradeDialogRequest request,
                                                       state::ProviderContainer& container) {
  ProbeFirmwareAlertHost* host = hostOf(container);
  if (!host) return std::nullopt;
  return host->showProbeFirmwareUpgradeDialog(context, std::move(request));
}

QCoro::Task<bool> showFirmwareUpgradeSuccessAlert(QPointer<QObject> context, Probe probeRecord,
                                                  state::ProviderContainer& container) {
  ProbeFirmwareAlertHost* host = mountedHost(StateAccess(container), context);
  // With no host or view there is nobody to ask, so the answer is true and the caller goes on to
  // reconnect.
  if (!host) co_return true;
  auto done = probe::makeCompletion<bool>();
  AppAlertRequest alert;
  alert.title = firmware_alert::successTitle;
  alert.message = firmware_alert::successMessage(text(probeRecord.friendlyName));
  alert.barrierDismissible = false;
  alert.titleAsWritten = true;
  alert.cancelButtonText = firmware_alert::successContinue;
  // With a single button, "continue" takes the cancel place, so onCancel is the user's consent
  // here.
  alert.confirmButtonText = std::nullopt;
  alert.icon = AlertIcon::successCheck;
  alert.onCancel = [done] { done->resolve(true); };
  // If the flow closes the alert itself, the answer is false and afterUpgrade stops before
  // reconnecting.
  openAlert(*host, context, std::move(alert), [done] { done->resolve(false); });
  auto waiting = done->wait();
  co_return co_await waiting;
}

// Brings the updated probe back in three steps, scan, connection and device information, and gives
// false as soon as one fails. The container's probe state is written only after all three.
QCoro::Task<bool> reconnectProbeAfterFirmwareUpgrade(Manager manager, QString remoteId,
                                                     state::ProviderContainer& container, QString serialNumber) {
  const StateAccess state(container);
  const std::optional<FoundProbe> found = co_await waitForProbeInScan(manager, remoteId, serialNumber);
  if (!found) co_return false;
  // The probe may come back under another remote id, so from here on the id found in the scan
  // counts, not the one passed in.
  const QString id = found->remoteId;
  auto connecting = connectProbe(manager, id);
  const ProbeConnectResult connected = co_await connecting;
  if (!connected.connected()) co_return false;
  // Being connected is not enough: the device is accepted only from a map in which both its serial
  // and its revision are filled.
  auto informed = [id](const DeviceMap& devices) -> std::optional<FoundProbe> {
    const SorvaneT7DevicePtr device = devices.value(id);
    if (!device || text(device->serialNumber).isEmpty() || text(device->firmwareRevision).isEmpty())
      return std::nullopt;
    return FoundProbe{device, id};
  };
  // Without a restart the limit is a fixed 15 s from here; maps that merely report other devices
  // do not extend it.
  auto informing = followDeviceMap(manager, informed, kDeviceInformationLimit, false);
  const std::optional<FoundProbe> reconnected = co_await std::move(informing);
  if (!reconnected || !state.alive()) co_return false;

  co_await container.notifier(sorvaneT7ProbeConnectedProvider).set(reconnected->device);
  if (!state.alive()) co_return false;
  container.notifier(probeFinishedProvisioningProvider).set(true);
  // Passing true also stamps the probe's last use, which needs the serial that `informed` has
  // insisted on.
  if (ExamProbeSetUp* setUp = container.read(examProbeSetUpProvider))
    co_await setUp->configureConnectedProbeForExam(manager, container, text(reconnected->device->serialNumber), true);
  co_return true;
}

QCoro::Task<std::optional<FoundProbe>> waitForProbeInScan(Manager manager, QString remoteId, QString serialNumber) {
  // A scan that is already running is kept and simply followed.
  if (!manager->central().isScanning()) co_await manager->startScan();
  auto inScan = [serialNumber, remoteId](const DeviceMap& devices) {
    return findProbeInScan(devices, serialNumber, remoteId);
  };
  // The limit bounds the gap between two maps, not the whole search, which goes on as long as maps
  // keep coming.
  auto following = followDeviceMap(manager, inScan, kScanGapLimit, true);
  co_return co_await std::move(following);
}

std::optional<FoundProbe> findProbeInScan(const DeviceMap& devices, const QString& serialNumber,
                                          const QString& remoteId) {
  // The known remote id is tried first but must also carry the right serial; otherwise the whole
  // map is searched by serial, which finds a probe that changed its id.
  if (const SorvaneT7DevicePtr device = devices.value(remoteId);
      device && deviceMatchesProbeSerial(*device, serialNumber))
    return FoundProbe{device, remoteId};
  for (const auto& [id, device] : devices)
    if (text(device->serialNumber) == serialNumber ||
        probe::ProbeResolver::resolveProbeSerialNumber(*device) == serialNumber)
      return FoundProbe{device, id};
  return std::nullopt;
}

// Either serial may match: the device's own, an empty text until it is known, or the one the
// resolver derives.
bool deviceMatchesProbeSerial(const SorvaneT7Device& device, const QString& serialNumber) {
  return text(device.serialNumber) == serialNumber ||
         probe::ProbeResolver::resolveProbeSerialNumber(device) == serialNumber;
}

std::shared_ptr<const Probe> resolveProbeForDevice(const ProbeList& probes, const SorvaneT7Device& device) {
  const QString advertised = probe::ProbeResolver::resolveProbeSerialNumber(device);
  const QString own = text(device.serialNumber);
  for (const auto& record : probes) {
    if (!record->serialNumber) continue;
    const QString& serial = *record->serialNumber;
    // An empty own serial is left out of the comparison, since it would match a record whose
    // serial is an empty text.
    if (serial == advertised || (!own.isEmpty() && serial == own)) return record;
  }
  return nullptr;
}

// Gives up the probe of the exam: it ends the flow, closes its alerts, disconnects, restarts the
// scan and then clears the connected probe. During a running update it does nothing.
QCoro::Task<> cancelActiveProbeFirmwareUpdateAlert(state::ProviderContainer& container) {
  const StateAccess state(container);
  if (container.read(probeFirmwareUpgradeInProgressProvider)) co_return;
  Session& s = session();
  // One sign is enough to go on: the active flag, an offer that waits, or an entry that is still
  // deciding.
  if (!container.read(probeFirmwareUpdateAlertActiveProvider) && !s.activeAlertCompleter &&
      s.examEntryInProgress.isEmpty())
    co_return;
  state.setAlertActive(false);
  s.examEntryInProgress.clear();
  // Resolved before the alerts close, and openUpgradeDialog checks it, so a dialog still waiting
  // for its frame no longer opens.
  complete(std::exchange(s.activeAlertCompleter, nullptr));
  dismissFirmwareAlertDialogs(container);

  const Manager manager = container.read(sorvaneT7ManagerProvider);
  co_await manager->disconnectDevice();
  co_await refreshProbeScannerList(manager);
  if (!state.alive()) co_return;
  co_await container.notifier(sorvaneT7ProbeConnectedProvider).set(nullptr);
  if (!state.alive()) co_return;
  container.notifier(probeFinishedProvisioningProvider).set(false);
  if (ExamProbeSetUp* setUp = container.read(examProbeSetUpProvider)) setUp->clearConnectingToDeviceId(container);
}

QCoro::Task<> refreshProbeScannerList(Manager manager) {
  if (manager->central().isScanning()) {
    try {
      co_await manager->stopScan();
    } catch (...) {
      // A scan that does not stop is replaced by the new one below.
    }
  }
  // Comes before the new scan, so that the devices it finds are not forgotten again.
  manager->forgetAllDevices();
  co_await manager->startScan(true);
}

void dismissFirmwareAlertDialogs(state::ProviderContainer& container) {
  // The list is taken out first: callbacks that run during the closing then work on an empty list
  // and cannot change the one being walked.
  const auto opened = std::exchange(session().opened, {});
  ProbeFirmwareAlertHost* host = hostOf(container);
  // Newest first, so what was opened last closes before what was opened earlier.
  for (auto it = opened.rbegin(); it != opened.rend(); ++it) {
    if (host) host->close(it->first);
    // Runs without a host too, so the coroutine behind the success alert still gets its answer.
    if (it->second) it->second();
  }
}

bool isProbeFirmwareAlertSessionComplete(const QString& serialNumber) {
  return !serialNumber.isEmpty() && session().examEntryCompletedForSerial.contains(serialNumber);
}

// Accepts null; a connected probe counts only once its serial is known.
bool isProbeBleConnected(const SorvaneT7Device* device) {
  return device && device->connected() && !text(device->serialNumber).isEmpty();
}

// Forgets the settled serials, so the next exam entry decides afresh. Unlike the cancel it neither
// closes alerts nor disconnects the probe, and with a null container it resets the session alone.
void clearProbeFirmwareAlertSessionGuard(state::ProviderContainer* container) {
  Session& s = session();
  s.examEntryInProgress.clear();
  s.examEntryCompletedForSerial.clear();
  // The slot is emptied before the completer resolves, so code woken by it no longer finds an
  // active offer there.
  complete(std::exchange(s.activeAlertCompleter, nullptr));
  if (container) {
    container->notifier(probeFirmwareUpdateAlertActiveProvider).set(false);
    container->notifier(probeFirmwareUpgradeInProgressProvider).set(false);
  }
}

}  // namespace vx::providers
