/*
 * Drives probe handling on a preferences screen: scanning, connecting and naming a probe, playing
 * a test tone and opening the firmware upgrade dialog. Long operations run as static coroutines
 * that hold the controller through a QPointer and take the container and ports as arguments, so
 * they can finish after the controller is gone. A connection comes to its end in afterConnection,
 * reached both from the device watcher and from connectAndName, or in identityOverdue when the
 * probe stays unidentified. The attempt number in awaiting_ decides which attempt may still touch
 * the notice, and the shared tone flag turns away new actions while a tone plays.
 */
#include "views/screens/preferences/devices_section_controller.h"

#include <QTimer>
#include <cmath>

#include "exam_flow/probe_name_dialog.h"
#include "probe_driver/probe_resolver.h"
#include "providers/current_section_provider.h"
#include "providers/database_preferences_provider.h"
#include "providers/new_exam_provider.h"
#include "providers/playing_probe_tone_pref_provider.h"
#include "providers/probe_connection.h"
#include "providers/probe_firmware_alert_host_provider.h"
#include "providers/probes_list_provider.h"
#include "providers/sorvane_t7_manager_provider.h"
#include "utils/formatters/date_formatter.h"
#include "views/screens/preferences/preferences_section.h"
#include "views/screens/preferences/preferences_strings.h"

namespace vx::views::devices {
namespace ps = preferences_strings;

namespace {

probe::SorvaneT7DevicePtr connectedDevice(const probe::SorvaneT7Manager& manager) {
  const std::optional<QString> id = manager.connectedDeviceId();
  return id ? manager.devices().value(*id) : nullptr;
}

// The test tone's end on every path: the flag goes back to false and the notice goes (`linger`
// later once the tone has played).
struct ToneEnd {
  // Neither pointer is owned, so both targets must outlive the coroutine that holds this object;
  // loading may be null.
  state::ProviderContainer* container;
  providers::Loading* loading;
  ~ToneEnd() {
    container->notifier(providers::playingProbeTonePrefProvider).set(false);
    if (loading) loading->dismiss();
  }
};

int probeVolume(state::ProviderContainer& container) {
  const auto map = container.read(providers::databasePreferencesProvider);
  const DatabasePreferencesMap* held = map.valueOrNull();
  const std::optional<QString> stored = storedSetting(held ? *held : DatabasePreferencesMap{}, "probe_volume");
  bool number = false;
  const double value = stored ? stored->trimmed().toDouble(&number) : 0;
  return number && std::isfinite(value) ? int(std::trunc(value)) : DevicesSectionController::kDefaultVolume;
}

}  // namespace

// The bounds are inclusive at the weaker end: -90 to -76 is weak, -75 to -61 is medium, and -60 or
// above is strong. A device at -91 is reported like one that is absent.
SignalStrength signalLevel(const probe::SorvaneT7Device* device) {
  if (!device || device->rssi < -90) return SignalStrength::notFound;
  if (device->rssi <= -76) return SignalStrength::weak;
  if (device->rssi <= -61) return SignalStrength::medium;
  return SignalStrength::strong;
}

QString signalText(SignalStrength level) {
  switch (level) {
    case SignalStrength::notFound: return ps::notFound;
    case SignalStrength::weak: return ps::weak;
    case SignalStrength::medium: return ps::medium;
    case SignalStrength::strong: return ps::strong;
  }
  return ps::notFound;
}

// An empty optional differs from any version, so an unknown version is marked too, as is one other
// than the latest in either direction.
bool firmwareMarked(const std::optional<QString>& version) { return version != latestVersion; }

QString firmwareText(const std::optional<QString>& version) {
  const QString shown = version && !version->isEmpty() ? *version : ps::noValue;
  return firmwareMarked(version) ? shown + ps::firmwareMark : shown;
}

// Compares the serial number the resolver derives from each device, not the device's own
// serialNumber field, which watchDevices reads from the connected one. The first match in map
// order wins; a probe without a serial number matches nothing.
probe::SorvaneT7DevicePtr matchingDevice(const Probe& probe, const probe::DeviceMap& devices) {
  if (!probe.serialNumber) return nullptr;
  for (const auto& [id, device] : devices)
    if (device && probe::ProbeResolver::resolveProbeSerialNumber(*device) == *probe.serialNumber) return device;
  return nullptr;
}

QString lastUsedText(const Probe& probe, const QString& dateFormat) {
  if (!probe.lastUsedAt) return ps::neverUsed;
  return DateFormatter::toHuman(*probe.lastUsedAt, {.format = DateFormatterType::standardWithDiffForHumansTaY,
                                                    .includeTime = true,
                                                    .standardPreferredFormat = dateFormat});
}

DevicesSectionController::DevicesSectionController(state::ProviderContainer& container, Ui ui, QObject* parent)
    : QObject(parent), container_(container), ui_(ui), watcher_(container, this, [this] { watchDevices(); }) {
  watcher_.rebuildNow();
}

DevicesSectionController::~DevicesSectionController() {
  if (identityTimer_) vx::clock().cancel(identityTimer_);
}

std::shared_ptr<probe::SorvaneT7Manager> DevicesSectionController::manager() const {
  return container_.read(providers::sorvaneT7ManagerProvider);
}

bool DevicesSectionController::tonePlaying() const { return container_.read(providers::playingProbeTonePrefProvider); }

// Acts only when the connected serial number changes, so repeated scanner updates for the same
// probe stop at the comparison. A device that has not yet told its serial number counts like no
// device.
void DevicesSectionController::watchDevices() {
  watcher_.watch(providers::sorvaneT7ManagerScannerStreamProvider);
  const probe::SorvaneT7DevicePtr device = connectedDevice(*manager());
  const std::optional<QString> serial = device ? device->serialNumber : std::nullopt;
  if (serial == connectedSerial_) return;
  connectedSerial_ = serial;
  // Forgetting the named probe on disconnection lets the same probe open its name dialog again at
  // the next connection.
  if (!serial) namedSerial_.reset();
  // After the frame that shows the change.
  QTimer::singleShot(0, this, [this] { afterConnection(); });
}

// Opens the name dialog for the connected probe, at most once per connection. The watcher and
// connectAndName may both call it for the same connection, and namedSerial_ makes the later call
// do nothing. Until scanStarted_ is set it ignores a probe still connected from before, which
// firstDisplay is about to disconnect.
void DevicesSectionController::afterConnection() {
  const std::shared_ptr<probe::SorvaneT7Manager> driver = manager();
  const probe::SorvaneT7DevicePtr device = connectedDevice(*driver);
  // A test tone plays on its own connection; the firmware dialog reconnects its probe itself.
  if (!device || firmwareDialogOpen_ || tonePlaying() || !scanStarted_) return;
  if (!device->serialNumber || device->serialNumber->isEmpty() || !device->firmwareRevision) return;
  if (namedSerial_ == device->serialNumber) return;

  const auto listed = container_.read(providers::probesListProvider);
  Probe record;
  bool known = false;
  if (const providers::ProbeList* list = listed.valueOrNull()) {
    for (const auto& probe : *list)
      if (probe && probe->serialNumber == device->serialNumber) {
        record = *probe;
        known = true;
        break;
      }
  }
  // A probe absent from the list, or a list that has no value, gets a new record filled from what
  // the device itself reports.
  if (!known) {
    record.serialNumber = device->serialNumber;
    record.friendlyName = device->friendlyName;
    record.firmwareVersion = device->firmwareRevision;
  }
  namedSerial_ = device->serialNumber;
  // Zero means no attempt is awaited: a timeout still scheduled, or a late failure of the
  // connection, then finds another number and stays silent.
  awaiting_ = 0;
  if (ui_.ports.loading) ui_.ports.loading->dismiss();
  exam::showUpdateProbeNameDialog(ui_.examUi, container_, record, device->deviceId(), driver, true);
  emit changed();
}

void DevicesSectionController::start() {
  if (started_) return;
  started_ = true;
  spawn(firstDisplay(QPointer<DevicesSectionController>(this), &container_, ui_.ports));
}

QCoro::Task<> DevicesSectionController::firstDisplay(QPointer<DevicesSectionController> self,
                                                     state::ProviderContainer* container, providers::UiPorts ports) {
  const std::shared_ptr<probe::SorvaneT7Manager> driver = container->read(providers::sorvaneT7ManagerProvider);
  if (container->read(providers::currentSectionProvider) == ps::newExamArea)
    container->notifier(providers::newExamProvider).setShowingDevicesPreferences(true);
  // An existing link is released before scanning: its id is handed to the exam provider first,
  // then read mode stops, the device disconnects and a pause follows.
  if (const std::optional<QString> id = driver->connectedDeviceId()) {
    container->notifier(providers::newExamProvider).setPrevConnectedDeviceId(*id);
    if (ports.loading) ports.loading->show(ps::loadingNotice);
    auto stopping = driver->stopReadMode();
    co_await stopping;
    auto disconnecting = driver->disconnectDevice();
    co_await disconnecting;
    co_await vx::delay(kDisconnectPause);
    if (ports.loading) ports.loading->dismiss();
  }
  auto scanning = driver->startScan();
  co_await scanning;
  // The scan has been started whether or not the controller still exists; only its own state and
  // signal need this check.
  if (!self) co_return;
  self->scanStarted_ = true;
  emit self->changed();
}

void DevicesSectionController::alertNotFound() {
  if (ui_.ports.alerts) ui_.ports.alerts->showWarningAlert(ps::probeNotFoundText, ps::probeNotFoundTitle);
}

void DevicesSectionController::alertFailedToConnect() {
  if (ui_.ports.alerts) ui_.ports.alerts->showWarningAlert(ps::tryAgain, ps::failedToConnect);
}

void DevicesSectionController::connectProbe(const Probe& probe) {
  if (tonePlaying()) return;
  const probe::SorvaneT7DevicePtr device = matchingDevice(probe, manager()->devices());
  if (!device) {
    alertNotFound();
    return;
  }
  connectNearby(device->deviceId());
}

// Each attempt takes a new number, so a later one replaces the earlier. If attempt 1 fails after
// attempt 2 has begun, awaiting_ is 2 and the failure of 1 neither alerts nor dismisses the
// notice.
void DevicesSectionController::connectNearby(const QString& remoteId) {
  if (tonePlaying()) return;
  awaiting_ = ++attempts_;
  spawn(connectAndName(QPointer<DevicesSectionController>(this), manager(), ui_.ports, remoteId));
}

QCoro::Task<> DevicesSectionController::connectAndName(QPointer<DevicesSectionController> self,
                                                       std::shared_ptr<probe::SorvaneT7Manager> manager,
                                                       providers::UiPorts ports, QString remoteId) {
  if (ports.loading) ports.loading->show(ps::connecting);
  // Read before the first suspension, since awaiting_ may be changed by another attempt or by the
  // name dialog while the connection is under way.
  const quint64 attempt = self->awaiting_;
  auto connecting = providers::connectProbe(manager, remoteId);
  const providers::ProbeConnectResult result = co_await connecting;
  const bool connected = result.connected();
  if (!self) {
    if (ports.loading) ports.loading->dismiss();
    co_return;
  }
  if (!connected) {
    // The name dialog may have opened as soon as the probe told who it is, before the rest of
    // its services were discovered: a link the user ended there is no failure to report.
    if (self->awaiting_ != attempt) co_return;
    self->awaiting_ = 0;
    if (ports.loading) ports.loading->dismiss();
    self->alertFailedToConnect();
    co_return;
  }
  // The name dialog opens once the probe has told who it is; a probe that never does gives up.
  if (self->identityTimer_) vx::clock().cancel(self->identityTimer_);
  QPointer<DevicesSectionController> guard = self;
  // On success the connecting notice stays up; afterConnection dismisses it when the name dialog
  // opens, otherwise this timeout does.
  self->identityTimer_ = vx::clock().schedule(kIdentityLimit, self, [guard, attempt] {
    if (guard) guard->identityOverdue(attempt);
  });
  // A probe that was connected already reports no new serial number.
  self->afterConnection();
}

void DevicesSectionController::identityOverdue(quint64 attempt) {
  // The timer has fired, so its id is cleared before anything else and is not cancelled later.
  identityTimer_ = 0;
  if (awaiting_ != attempt) return;
  awaiting_ = 0;
  if (ui_.ports.loading) ui_.ports.loading->dismiss();
  alertFailedToConnect();
}

void DevicesSectionController::testTone(const Probe& probe) {
  if (tonePlaying()) return;
  const probe::SorvaneT7DevicePtr device = matchingDevice(probe, manager()->devices());
  if (!device) {
    alertNotFound();
    return;
  }
  // Raised before the coroutine is spawned, so a second tone, a connection or an upgrade is
  // refused from this moment. ToneEnd lowers it if the connection fails.
  container_.notifier(providers::playingProbeTonePrefProvider).set(true);
  spawn(playTone(QPointer<DevicesSectionController>(this), &container_, ui_.ports, device->deviceId()));
}

QCoro::Task<> DevicesSectionController::playTone(QPointer<DevicesSectionController> self,
                                                 state::ProviderContainer* container, providers::UiPorts ports,
                                                 QString remoteId) {
  // Declared first so that its destructor covers the early return as well as the normal end.
  ToneEnd end{container, ports.loading};
  const std::shared_ptr<probe::SorvaneT7Manager> driver = container->read(providers::sorvaneT7ManagerProvider);
  if (ports.loading) ports.loading->show(ps::connecting);
  auto connecting = providers::connectProbe(driver, remoteId);
  const providers::ProbeConnectResult connected = co_await connecting;
  if (!connected.connected()) {
    if (self) self->alertFailedToConnect();
    co_return;
  }
  // The probe's serial number is known once it is connected: the tone starts at once.
  if (ports.loading) ports.loading->show(ps::playingTone);
  // Three rounds, each a beep call followed by its own pause; the last pause also elapses before
  // the volume is set and the link is dropped.
  for (const milliseconds pause : {kToneFirstPause, kToneSecondPause, kToneLastPause}) {
    auto beeping = driver->buhBeep(2);
    co_await beeping;
    co_await vx::delay(pause);
  }
  auto restoring = driver->setVolume(probeVolume(*container));
  co_await restoring;
  auto disconnecting = driver->disconnectDevice();
  co_await disconnecting;
  // Cleared before changed() is emitted, so a listener that asks tonePlaying() sees false while
  // the notice still lingers.
  container->notifier(providers::playingProbeTonePrefProvider).set(false);
  if (self) emit self->changed();
  co_await vx::delay(kNoticeLinger);
}

// With latest false the target is previousVersion, so a probe already on that version gets the
// up-to-date alert. A probe with no known version equals neither target and goes on to the dialog.
void DevicesSectionController::upgradeProbe(const Probe& probe, bool latest) {
  const probe::SorvaneT7DevicePtr device = matchingDevice(probe, manager()->devices());
  const QString name = probe.friendlyName.value_or(QString());
  const auto alert = [this](const QString& title, const QString& message) {
    if (!ui_.ports.alerts) return;
    ui_.ports.alerts->showAppAlert({.title = title,
                                    .message = message,
                                    .titleAsWritten = true,
                                    .cancelButtonText = ps::ok,
                                    .confirmButtonText = std::nullopt,
                                    .onCancel = {},
                                    .onConfirm = {}});
  };
  if (tonePlaying()) return;
  if (!device) {
    alert(ps::probeTitle + name + ps::isNotFound, ps::probeNotFoundText);
    return;
  }
  const QString target = latest ? latestVersion : previousVersion;
  if (probe.firmwareVersion == target) {
    alert(ps::probeTitle + name + ps::isUpToDate, ps::upToDateText.arg(target));
    return;
  }
  providers::ProbeFirmwareAlertHost* host = container_.read(providers::probeFirmwareAlertHostProvider);
  if (!host) return;
  // Set only once a host is known to exist, because only onClose clears it; while it is set,
  // afterConnection opens no name dialog.
  firmwareDialogOpen_ = true;
  QPointer<DevicesSectionController> self(this);
  providers::ProbeFirmwareUpgradeDialogRequest request;
  request.probe = probe;
  request.remoteId = device->deviceId();
  request.upgradeLatest = latest;
  // The dialog may close after the controller is destroyed, hence the guarded pointer.
  request.onClose = [self] {
    if (!self) return;
    self->firmwareDialogOpen_ = false;
    emit self->changed();
  };
  host->showProbeFirmwareUpgradeDialog(ui_.dialogContext, std::move(request));
  emit changed();
}

}  // namespace vx::views::devices
