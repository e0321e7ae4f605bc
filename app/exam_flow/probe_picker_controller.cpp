#include "exam_flow/probe_picker_controller.h"

#include <QPointer>
#include <algorithm>
#include <exception>
#include <utility>

#include "probe_driver/completion.h"
#include "probe_driver/probe_resolver.h"
#include "providers/database_preferences_provider.h"
#include "providers/extensions/probe_firmware_update_alert.h"
#include "providers/new_exam_provider.h"
#include "providers/probe_finished_provisioning_provider.h"
#include "providers/probe_firmware_update_alert_active_provider.h"
#include "providers/probe_firmware_upgrade_in_progress_provider.h"
#include "providers/probe_prev_serial_number_provider.h"
#include "providers/probes_list_provider.h"
#include "providers/sorvane_t7_manager_provider.h"
#include "providers/sorvane_t7_probe_connected_provider.h"
#include "utils/constants/colors.h"
#include "utils/spawn.h"
#include "utils/sqlite/logger.h"
#include "utils/timestamp.h"
#include "exam_flow/exam_navigation.h"
#include "exam_flow/exam_strings.h"
#include "exam_flow/exam_token.h"
#include "exam_flow/probe_name_dialog.h"
#include "exam_flow/probe_set_up.h"

namespace vx::exam {

using probe::SorvaneT7DevicePtr;
using providers::newExamProvider;
using Manager = std::shared_ptr<probe::SorvaneT7Manager>;

namespace {

bool filled(const std::optional<QString>& text) { return text && !text->isEmpty(); }

Manager managerOf(state::ProviderContainer& container) { return container.read(providers::sorvaneT7ManagerProvider); }

QList<Probe> clinicProbes(state::ProviderContainer& container) {
  QList<Probe> probes;
  const auto listed = container.read(providers::probesListProvider);
  if (const auto* list = listed.valueOrNull())
    for (const auto& probe : *list) probes.append(*probe);
  return probes;
}

// The device once the map holds it with a serial number and a firmware revision, or none when
// `limit` passes first. Handed over from a timer, never from inside a publication of the map.
QCoro::Task<SorvaneT7DevicePtr> waitForInformation(Manager manager, QString deviceId, milliseconds limit) {
  auto done = probe::makeCompletion<SorvaneT7DevicePtr>();
  const Clock::TimerId timer = vx::clock().schedule(limit, nullptr, [done] { done->resolve(nullptr); });
  auto handOver = std::make_shared<Clock::TimerId>(0);
  auto subscription =
      manager->seededStream().listen(nullptr, [done, deviceId, handOver](const probe::DeviceMap& devices) {
        if (done->isDone() || *handOver) return;
        const SorvaneT7DevicePtr device = devices.value(deviceId);
        if (!device || !filled(device->serialNumber) || !filled(device->firmwareRevision)) return;
        *handOver = vx::clock().schedule(milliseconds(0), nullptr, [done, device] { done->resolve(device); });
      });
  auto waiting = done->wait();
  SorvaneT7DevicePtr device = co_await waiting;
  subscription->cancel();
  vx::clock().cancel(timer);
  vx::clock().cancel(*handOver);
  co_return device;
}

// The naming dialog's answers for a first-time probe.
QCoro::Task<> namedProbeSaved(state::ProviderContainer* container, SorvaneT7DevicePtr device) {
  auto& exam = container->notifier(newExamProvider);
  exam.setUpdatingProbeName(false);
  exam.setConnectingToDeviceId(std::nullopt);
  co_await container->notifier(providers::sorvaneT7ProbeConnectedProvider).set(device);
}

QCoro::Task<> namingCancelled(state::ProviderContainer* container, providers::Loading* loading, Manager manager) {
  const state::Ref alive = examToken(*container);
  container->notifier(newExamProvider).setUpdatingProbeName(false);
  container->notifier(providers::probePrevSerialNumberProvider).set(std::nullopt);
  co_await manager->disconnectDevice();
  vx::clock().schedule(ProbePickerController::kOverlayDelay, nullptr, [container, loading, alive] {
    if (loading) loading->dismiss();
    if (alive.alive()) container->notifier(newExamProvider).setConnectingToDeviceId(std::nullopt);
  });
}

QCoro::Task<> startScan(Manager manager) { co_await manager->startScan(); }

QCoro::Task<> stopScanIfRunning(Manager manager) {
  if (manager->central().isScanning()) co_await manager->stopScan();
}

}  // namespace

ProbePickerController::ProbePickerController(state::ProviderContainer& container, ExamUi ui, bool isPopover,
                                             bool newExam, QObject* parent)
    : QObject(parent), container_(container), ui_(ui), isPopover_(isPopover), newExam_(newExam), frame_(this, [this] {
        frame();
      }) {
  const auto request = [this] { frame_.request(); };
  subscriptions_ << container_.listen(newExamProvider, this, request)
                 << container_.listen(providers::probesListProvider, this, request)
                 << container_.listen(providers::databasePreferencesProvider, this, request)
                 << container_.listen(providers::sorvaneT7ManagerAdapterStreamProvider, this, request)
                 << container_.listen(providers::sorvaneT7ManagerScannerStreamProvider, this, request)
                 << container_.listen(providers::sorvaneT7ProbeConnectedProvider, this, request)
                 << container_.listen(providers::probeFinishedProvisioningProvider, this, request)
                 << container_.listen(providers::probePrevSerialNumberProvider, this, request)
                 << container_.listen(providers::probeFirmwareUpdateAlertActiveProvider, this, request)
                 << container_.listen(providers::probeFirmwareUpgradeInProgressProvider, this, request);
  devices_ = managerOf(container_)->seededStream().listenToChanges(this, [this](const probe::DeviceMap&) {
    frame_.request();
  });
  lastConnecting_ = container_.read(newExamProvider)->connectingToDeviceId;
  frame_.request();
}

ProbePickerController::~ProbePickerController() {
  cancelAutoConnectTimer();
  for (const auto& s : subscriptions_) s->cancel();
  if (devices_) devices_->cancel();
}

ProbePickerController::View ProbePickerController::view() const {
  const auto adapter = container_.read(providers::sorvaneT7ManagerAdapterStreamProvider);
  if (adapter.hasError()) return View::bluetoothError;
  if (!adapter.hasValue()) return View::bluetoothLoading;
  if (adapter.value() != probe::BleAdapterState::on) return View::bluetoothStatus;
  const auto devices = container_.read(providers::sorvaneT7ManagerScannerStreamProvider);
  if (devices.hasError()) return View::devicesError;
  if (!devices.hasValue()) return View::devicesLoading;
  const auto state = container_.read(newExamProvider);
  if (state->showingDevicesPreferences == true) return View::devicesSettingsOpen;
  const auto probes = container_.read(providers::probesListProvider);
  const auto preferences = container_.read(providers::databasePreferencesProvider);
  if (probes.hasError() || preferences.hasError()) return View::listsError;
  if (!probes.hasValue() || !preferences.hasValue()) return View::listsLoading;
  if (!state->showingDevicesPreferences) return View::reconnecting;
  return View::list;
}

QList<ProbePickerController::Entry> ProbePickerController::myDevices() const {
  const Manager manager = managerOf(container_);
  const probe::DeviceMap& devices = manager->devices();
  const auto connectedId = manager->connectedDeviceId();
  const SorvaneT7DevicePtr connected = connectedId ? devices.value(*connectedId) : nullptr;
  QList<Entry> entries;
  for (const Probe& record : clinicProbes(container_)) {
    Entry entry;
    entry.index = int(entries.size());
    for (const auto& [id, device] : devices)
      if (record.serialNumber && probe::ProbeResolver::resolveProbeSerialNumber(*device) == *record.serialNumber) {
        entry.deviceId = id;
        entry.availableToConnect = true;
        break;
      }
    if (connected && connected->serialNumber && connected->serialNumber == record.serialNumber) entry.connected = true;
    else if (entry.availableToConnect && entry.deviceId == connectedId)
      entry.connected = devices.value(entry.deviceId)->connected();
    else entry.connected = false;
    entry.title = record.friendlyName ? *record.friendlyName : record.serialNumber.value_or(QString());
    entries.append(entry);
  }
  return entries;
}

QList<ProbePickerController::Entry> ProbePickerController::otherDevices() const {
  const QList<Probe> records = clinicProbes(container_);
  QList<Entry> entries;
  for (const auto& [id, device] : managerOf(container_)->devices()) {
    if (probe::ProbeResolver::resolveProbe(records, *device)) continue;
    Entry entry;
    entry.index = int(entries.size());
    entry.title = probe::ProbeResolver::resolveProbeSerialNumber(*device);
    entry.deviceId = id;
    entry.availableToConnect = true;
    entries.append(entry);
  }
  return entries;
}

ProbePickerController::Status ProbePickerController::status(const Entry& entry) const {
  if (entry.connected == true) return {{strings::statusConnected}, restoredGreenColor};
  if (container_.read(newExamProvider)->connectingToDeviceId == entry.deviceId)
    return {{strings::statusConnecting}, connectingAmberColor};
  if (entry.availableToConnect) return {{strings::statusDisconnected, strings::statusClickToConnect}, progressBarColor};
  return {{strings::statusNotFound}, errorRedColor};
}

void ProbePickerController::frame() {
  const auto state = container_.read(newExamProvider);
  const Manager manager = managerOf(container_);
  const auto connectedId = manager->connectedDeviceId();
  connectedAtBuild_ = connectedId;
  const bool offerShowing = container_.read(providers::probeFirmwareUpdateAlertActiveProvider);
  const bool upgradeRunning = container_.read(providers::probeFirmwareUpgradeInProgressProvider);
  const SorvaneT7DevicePtr holder = container_.read(providers::sorvaneT7ProbeConnectedProvider);

  // The list: its scan when it comes, its automatic connection while it stays.
  const bool listShown = view() == View::list;
  if (listShown && !listShown_ && state->showingDevicesPreferences == false) spawn(startScan(manager));
  if (listShown && autoConnect_.changed(std::make_tuple(manager->devices().size(), offerShowing))) runAutoConnect();
  if (!listShown && listShown_) {
    cancelAutoConnectTimer();
    autoConnect_.reset();
  }
  listShown_ = listShown;

  if (devicesSettings_.changed(state->showingDevicesPreferences) && !state->showingDevicesPreferences &&
      !offerShowing && !upgradeRunning)
    spawn(reconnectAfterDevicesSettings());

  const bool bleConnected = connectedId.has_value();
  if (dropWatch_.changed(std::make_tuple(connectedId, holder ? std::optional(holder->deviceId()) : std::nullopt,
                                         state->connectingToDeviceId, offerShowing || upgradeRunning, bleConnected))) {
    if (offerShowing && !bleConnected && !upgradeRunning) {
      spawn(providers::cancelActiveProbeFirmwareUpdateAlert(container_));
    } else if (holder && !state->connectingToDeviceId && !bleConnected) {
      spawn(container_.notifier(providers::sorvaneT7ProbeConnectedProvider).set(nullptr));
      container_.notifier(providers::probeFinishedProvisioningProvider).set(false);
    }
  }

  const bool connectionEnded = lastConnecting_ && !state->connectingToDeviceId;
  lastConnecting_ = state->connectingToDeviceId;
  if (connectionEnded && autoClose_ && isPopover_) spawn(closePopover());
}

void ProbePickerController::runAutoConnect() {
  cancelAutoConnectTimer();
  const auto state = container_.read(newExamProvider);
  if (state->showingDevicesPreferences != false) {
    Logger::debug(
        QStringLiteral("Avoiding reconnect timer on pc.length useEffect because we are showing devices preferences"));
    return;
  }
  if (container_.read(providers::probeFirmwareUpdateAlertActiveProvider) ||
      container_.read(providers::probeFirmwareUpgradeInProgressProvider))
    return;
  if (state->isClosingProbesListPopover) {
    Logger::debug(QStringLiteral("Avoiding reconnect timer on pc.length useEffect because we are closing the popover"));
    return;
  }
  const Manager manager = managerOf(container_);
  const bool probeConnected =
      manager->connectedDeviceId() || container_.read(providers::sorvaneT7ProbeConnectedProvider) != nullptr;
  if (probeConnected || state->connectingToDeviceId || attemptPending_ || manager->devices().isEmpty()) return;
  attemptPending_ = true;
  autoConnectTimer_ = vx::clock().schedule(kAutoConnectQuiet, this, [this] {
    autoConnectTimer_ = 0;
    autoConnectFired();
  });
}

void ProbePickerController::autoConnectFired() {
  const bool firmwareBusy = container_.read(providers::probeFirmwareUpdateAlertActiveProvider) ||
                            container_.read(providers::probeFirmwareUpgradeInProgressProvider);
  const bool connecting = container_.read(newExamProvider)->connectingToDeviceId.has_value();
  const probe::DeviceMap& devices = managerOf(container_)->devices();
  if (!firmwareBusy && !connecting && !devices.isEmpty()) {
    QString target = devices.begin()->first;
    int strongest = devices.begin()->second->rssi;
    for (const auto& [id, device] : devices)
      if (device->rssi > strongest) {
        strongest = device->rssi;
        target = id;
      }
    spawn(selectDevice(target));
  } else if (connecting) {
    Logger::debug(
        QStringLiteral("Avoiding reconnect timer on pc.length useEffect because we are connecting to a device"));
  }
  attemptPending_ = false;
}

void ProbePickerController::cancelAutoConnectTimer() {
  if (autoConnectTimer_) vx::clock().cancel(std::exchange(autoConnectTimer_, 0));
  attemptPending_ = false;
}

QCoro::Task<> ProbePickerController::reconnectAfterDevicesSettings() {
  QPointer<ProbePickerController> self(this);
  state::ProviderContainer* container = &container_;
  const state::Ref alive = examToken(*container);
  auto& exam = container->notifier(newExamProvider);
  const Manager manager = managerOf(*container);
  if (manager->connectedDeviceId() || container->read(providers::sorvaneT7ProbeConnectedProvider)) {
    exam.setShowingDevicesPreferences(false);
    exam.setPrevConnectedDeviceId(std::nullopt);
    exam.setConnectingToDeviceId(std::nullopt);
    co_return;
  }
  const auto previous = container->read(newExamProvider)->prevConnectedDeviceId;
  if (!previous || !manager->devices().contains(*previous)) {
    attemptPending_ = false;
    exam.setShowingDevicesPreferences(false);
    exam.setPrevConnectedDeviceId(std::nullopt);
    co_await manager->startScan();
    co_return;
  }
  attemptPending_ = true;
  co_await selectDevice(*previous);
  if (!alive.alive()) co_return;
  exam.setShowingDevicesPreferences(false);
  exam.setConnectingToDeviceId(std::nullopt);
  co_await vx::delay(kReenterDelay);
  if (!self || !alive.alive()) co_return;
  if (const SorvaneT7DevicePtr device = manager->devices().value(*previous))
    co_await providers::enterExamMeasurementMode(self.data(), device, *previous, newExam_, manager, *container);
}

void ProbePickerController::tapEntry(const Entry& entry) {
  if (container_.read(newExamProvider)->connectingToDeviceId) return;
  if (!entry.connected || (!*entry.connected && entry.availableToConnect)) {
    spawn(selectDevice(entry.deviceId));
  } else if (!*entry.connected) {
    if (ui_.dialogs) ui_.dialogs->showProbeNotFound();
  } else {
    spawn(disconnectByUser());
  }
}

void ProbePickerController::tapBackground() {
  if (!container_.read(newExamProvider)->connectingToDeviceId) spawn(closePopover());
}

void ProbePickerController::manageProbes() {
  if (ui_.navigator)
    ui_.navigator->pushNamed(routes::preferences, {{QStringLiteral("section"), QStringLiteral("devices")}});
}

void ProbePickerController::back() { closeGraphing(ui_, container_, *container_.read(newExamProvider)); }

void ProbePickerController::cancelReconnecting() {
  container_.notifier(newExamProvider).setShowingDevicesPreferences(false);
}

QCoro::Task<> ProbePickerController::disconnectByUser() {
  QPointer<ProbePickerController> self(this);
  state::ProviderContainer* container = &container_;
  const ExamUi ui = ui_;
  const state::Ref alive = examToken(*container);
  const Manager manager = managerOf(*container);
  co_await stopScanIfRunning(manager);
  if (!self || !alive.alive()) co_return;
  if (ui.loading) ui.loading->show(strings::disconnecting);
  container->notifier(providers::probeFinishedProvisioningProvider).set(false);
  container->notifier(providers::probePrevSerialNumberProvider).set(std::nullopt);
  auto& exam = container->notifier(newExamProvider);
  exam.setIsProbesListPopover(false);
  exam.setIsClosingProbesListPopover(true);
  // The embedded picker stands in the exam screen's page, which stays.
  if (isPopover_ && ui.navigator) ui.navigator->pop();
  co_await manager->disconnectDevice();
  providers::Loading* loading = ui.loading;
  vx::clock().schedule(kOverlayDelay, nullptr, [loading] {
    if (loading) loading->dismiss();
  });
}

QCoro::Task<> ProbePickerController::selectDevice(QString deviceId) {
  QPointer<ProbePickerController> self(this);
  state::ProviderContainer* container = &container_;
  if (container->read(providers::probeFirmwareUpdateAlertActiveProvider) ||
      container->read(providers::probeFirmwareUpgradeInProgressProvider))
    co_return;
  const state::Ref alive = examToken(*container);
  auto& exam = container->notifier(newExamProvider);
  const Manager manager = managerOf(*container);
  const SorvaneT7DevicePtr holder = container->read(providers::sorvaneT7ProbeConnectedProvider);
  if (deviceId == manager->connectedDeviceId() || (holder && holder->deviceId() == deviceId)) {
    const SorvaneT7DevicePtr device = manager->devices().value(deviceId);
    if (device && device->connected()) {
      exam.setConnectingToDeviceId(std::nullopt);
      co_await onProbeFullyLoaded(device, deviceId, false);
      co_return;
    }
  }
  const SorvaneT7DevicePtr device = manager->devices().value(deviceId);
  if (!device) co_return;
  const bool known = probe::ProbeResolver::resolveProbe(clinicProbes(*container), *device).has_value();
  if (connectedAtBuild_) {
    co_await manager->disconnectDevice();
    if (!self || !alive.alive()) co_return;
  }
  if (!known) {
    exam.setUpdatingProbeName(true);
  } else {
    exam.setUpdatingProbeName(false);
    container->notifier(providers::probePrevSerialNumberProvider).set(std::nullopt);
    autoClose_ = true;
  }
  const SorvaneT7DevicePtr connected = co_await doConnect(deviceId);
  if (!connected || !alive.alive()) co_return;
  // Cleared also when the picker went meanwhile: no connection runs any more.
  exam.setConnectingToDeviceId(std::nullopt);
  if (!self) co_return;
  co_await onProbeFullyLoaded(connected, deviceId, !known);
}

QCoro::Task<SorvaneT7DevicePtr> ProbePickerController::doConnect(QString deviceId) {
  QPointer<ProbePickerController> self(this);
  state::ProviderContainer* container = &container_;
  const ExamUi ui = ui_;
  const Manager manager = managerOf(*container);
  const state::Ref alive = examToken(*container);
  if (ui.loading) ui.loading->show(strings::connecting);
  container->notifier(newExamProvider).setConnectingToDeviceId(deviceId);

  SorvaneT7DevicePtr device;
  QString failure;
  // The connect road logs a connect it gave up itself.
  bool logged = false;
  try {
    auto connecting = providers::connectProbe(manager, deviceId, kConnectLimit);
    const providers::ProbeConnectResult connected = co_await std::move(connecting);
    if (!connected.connected()) {
      failure = connected.failure;
      logged = connected.timedOut();
    } else {
      auto informing = waitForInformation(manager, deviceId, kInformationLimit);
      device = co_await std::move(informing);
      if (!device) failure = strings::probeDidNotRespond(int(kInformationLimit.count() / 1000));
    }
  } catch (const std::exception& e) {
    failure = strings::probeNotRespondingError(QString::fromUtf8(e.what()));
  }
  if (!failure.isEmpty()) {
    if (!logged) providers::logProbeConnectFailure(deviceId, failure);
    if (self && alive.alive()) {
      auto& exam = container->notifier(newExamProvider);
      exam.setConnectingToDeviceId(std::nullopt);
      exam.setUpdatingProbeName(false);
      if (ui.alerts) ui.alerts->showWarningAlert(failure, strings::failedToConnect);
    }
    device.reset();
  }
  if (ui.loading) ui.loading->dismiss();
  co_return device;
}

QCoro::Task<> ProbePickerController::onProbeFullyLoaded(SorvaneT7DevicePtr device, QString deviceId,
                                                        bool isUpdatingProbeName) {
  if (!device || !filled(device->serialNumber) || !filled(device->firmwareRevision)) co_return;
  state::ProviderContainer* container = &container_;
  const ExamUi ui = ui_;
  const Manager manager = managerOf(*container);
  const QString serial = *device->serialNumber;
  const state::Ref alive = examToken(*container);
  auto setUp = configureConnectedProbeForExam(manager, *container, serial, !isUpdatingProbeName);
  co_await std::move(setUp);
  if (!alive.alive()) co_return;

  if (container->read(providers::probePrevSerialNumberProvider) != serial)
    container->notifier(providers::probePrevSerialNumberProvider).set(serial);
  container->notifier(providers::probeFinishedProvisioningProvider).set(true);
  if (!isUpdatingProbeName) {
    co_await container->notifier(providers::sorvaneT7ProbeConnectedProvider).set(device);
    if (!alive.alive()) co_return;
    container->notifier(newExamProvider).setConnectingToDeviceId(std::nullopt);
    co_return;
  }
  if (!ui.nameDialogs || !ui.nameDialogs->hasRootContext()) {
    Logger::error(QStringLiteral("Failed to connect to probe ") + deviceId +
                  QStringLiteral(": No navigator context available."));
    co_return;
  }
  Probe record;
  record.serialNumber = serial;
  record.friendlyName = device->friendlyName;
  record.firmwareVersion = device->firmwareRevision;
  record.lastUsedAt = Timestamp::nowUtc();
  ProbeNameDialog::Callbacks callbacks;
  callbacks.onSave = [container, device] { return namedProbeSaved(container, device); };
  callbacks.onCancel = [container, loading = ui.loading, manager] {
    return namingCancelled(container, loading, manager);
  };
  showUpdateProbeNameDialog(ui, *container, std::move(record), deviceId, manager, false, std::move(callbacks));
}

QCoro::Task<> ProbePickerController::closePopover(bool stopScan) {
  if (!isPopover_) co_return;
  QPointer<ProbePickerController> self(this);
  state::ProviderContainer* container = &container_;
  const ExamUi ui = ui_;
  const Manager manager = managerOf(*container);
  const state::Ref alive = examToken(*container);
  if (stopScan) co_await stopScanIfRunning(manager);
  if (!alive.alive()) co_return;
  auto& exam = container->notifier(newExamProvider);
  exam.setIsProbesListPopover(false);
  exam.setIsClosingProbesListPopover(false);
  const auto connectedId = manager->connectedDeviceId();
  if (connectedId)
    if (const SorvaneT7DevicePtr device = manager->devices().value(*connectedId))
      co_await providers::enterExamMeasurementMode(self.data(), device, *connectedId, newExam_, manager, *container);
  if (self && alive.alive() && ui.navigator) ui.navigator->pop();
}

}  // namespace vx::exam
