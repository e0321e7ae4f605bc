/*
 * Runs a probe's firmware change from the button press to the final message. submit() opens an
 * attempt and connects if needed; watchDevice() waits until the probe is ready and then queues
 * transfer(), which enters the bootloader, sends the file, records the version and restarts the
 * scan. Failures end in handleFailure(), which resets the flags for another try. The coroutines
 * are static and hold a QPointer, checked again after awaits, since the dialog may go meanwhile.
 * upgrading_, readyToStart_, upgradeStarted_ and attempt_ tell which phase counts, and clock
 * timers drive the bar and the waiting limit.
 */
#include "views/screens/preferences/parts/screens/probe_upgrade_controller.h"

#include <QTimer>
#include <algorithm>

#include "providers/extensions/probe_firmware_upgrade_handoff.h"
#include "providers/probe_connection.h"
#include "providers/probes_list_provider.h"
#include "providers/sorvane_t7_manager_provider.h"
#include "state/provider_error.h"
#include "utils/app_state_globals.h"
#include "utils/spawn.h"
#include "utils/sqlite/logger.h"
#include "views/screens/preferences/preferences_strings.h"

namespace vx::views {
namespace ps = preferences_strings;

namespace {

const QString latest = QStringLiteral("0056");
const QString previous = QStringLiteral("0051");
// Points on the bar from 0 to 1, raised as the steps finish. The file transfer owns the stretch
// from 0.1 to 0.9, which is transferStartTarget plus transferShare, so these three values have to
// be changed together.
constexpr double connectedTarget = 0.03;
constexpr double startTarget = 0.06;
constexpr double transferStartTarget = 0.1;
constexpr double transferShare = 0.8;
constexpr double transferredTarget = 0.9;
constexpr double recordedTarget = 0.94;
constexpr double scannedTarget = 0.97;
// Steps of a tenth of the gap would never quite arrive, so a gap this small is closed in one go.
constexpr double easeSettled = 0.01;

QString word(bool upgradeLatest, const char* update, const char* downgrade) {
  return QString::fromLatin1(upgradeLatest ? update : downgrade);
}

QString name(const providers::ProbeFirmwareUpgradeDialogRequest& request) {
  return request.probe.friendlyName.value_or(QString());
}

QString startFailed(const providers::ProbeFirmwareUpgradeDialogRequest& request) {
  return QStringLiteral("Probe '") + name(request) + QStringLiteral("' couldn't start the ") +
         word(request.upgradeLatest, "upgrade", "downgrade") + QStringLiteral(" process. Please try again.");
}

QString transferFailed(const providers::ProbeFirmwareUpgradeDialogRequest& request) {
  return QStringLiteral("Probe '") + name(request) + QStringLiteral("' couldn't be ") +
         word(request.upgradeLatest, "upgraded", "downgraded") + QStringLiteral(" to version ") +
         (request.upgradeLatest ? latest : previous) + QStringLiteral(". Please try again.");
}

QString errorOf(std::exception_ptr error) { return state::errorText(state::unwrapProviderError(error)); }

}  // namespace

ProbeUpgradeController::ProbeUpgradeController(state::ProviderContainer& container, providers::UiPorts ports,
                                               providers::ProbeFirmwareUpgradeDialogRequest request,
                                               std::function<void()> closeDialog, QObject* parent)
    : QObject(parent),
      container_(container),
      ports_(ports),
      request_(std::move(request)),
      closeDialog_(std::move(closeDialog)),
      watcher_(container, this, [this] { watchDevice(); }) {
  watcher_.rebuildNow();
}

ProbeUpgradeController::~ProbeUpgradeController() { stopTimers(); }

QString ProbeUpgradeController::targetVersion() const { return request_.upgradeLatest ? latest : previous; }

QString ProbeUpgradeController::title() const {
  return word(request_.upgradeLatest, "Update", "Downgrade") + QStringLiteral(" Probe: ") + name(request_);
}

QString ProbeUpgradeController::sentence() const {
  const QString version = request_.probe.firmwareVersion.value_or(ps::noValue);
  return QStringLiteral("This probe currently has firmware version ") + version + QStringLiteral(".The ") +
         word(request_.upgradeLatest, "update", "downgrade") + QStringLiteral(" will install the ") +
         word(request_.upgradeLatest, "latest", "previous") + QStringLiteral(" firmware version, which is ") +
         targetVersion() + QStringLiteral(".");
}

QString ProbeUpgradeController::mainButtonText() const { return word(request_.upgradeLatest, "Update", "Downgrade"); }

QString ProbeUpgradeController::progressText() const {
  return word(request_.upgradeLatest, "Upgrading", "Downgrading") + QStringLiteral("...");
}

QString ProbeUpgradeController::notFoundMessage() const {
  return QStringLiteral("Probe '") + name(request_) +
         QStringLiteral("' is not found. Maybe it's turned off or too far away. Please try again.");
}

std::shared_ptr<probe::SorvaneT7Manager> ProbeUpgradeController::manager() const {
  return container_.read(providers::sorvaneT7ManagerProvider);
}

// Null both when the scan has no value yet and when the probe is not in it, so callers check.
probe::SorvaneT7DevicePtr ProbeUpgradeController::device() const {
  const auto map = container_.read(providers::sorvaneT7ManagerScannerStreamProvider);
  const probe::DeviceMap* held = map.valueOrNull();
  return held ? held->value(request_.remoteId) : nullptr;
}

// Runs on adapter and scan changes, and directly from connectForAttempt(). It tells the dialog
// each time, but considers a start only when something relevant has changed since the last pass.
void ProbeUpgradeController::watchDevice() {
  watcher_.watch(providers::sorvaneT7ManagerAdapterStreamProvider);
  watcher_.watch(providers::sorvaneT7ManagerScannerStreamProvider);
  const probe::SorvaneT7DevicePtr found = device();
  const bool connected = found && found->connected();
  // A summary of what the start depends on. Serial A1, revision 0051, connected, upgrading and
  // ready give `A1`, the separator, then `0051+ur`. The separator keeps A1 with 2 apart from A
  // with 12.
  const QString seen =
      (found ? found->serialNumber.value_or(QString()) + QChar(0x1F) + found->firmwareRevision.value_or(QString())
             : QString()) +
      (connected ? QStringLiteral("+") : QStringLiteral("-")) + (upgrading_ ? "u" : "") + (readyToStart_ ? "r" : "");
  emit changed();
  if (seen == seen_) return;
  seen_ = seen;
  if (upgradeStarted_ || !providers::probeReadyToStartFirmwareUpgrade(
                             readyToStart_, connected, found ? found->firmwareRevision : std::nullopt,
                             found ? found->serialNumber : std::nullopt, upgrading_))
    return;
  // Set before the start is queued, so a further pass cannot queue a second transfer for this
  // attempt.
  upgradeStarted_ = true;
  if (waitingTimer_) vx::clock().cancel(std::exchange(waitingTimer_, 0));
  QPointer<ProbeUpgradeController> self(this);
  // After the frame that shows the probe ready.
  QTimer::singleShot(0, this, [self] {
    // This runs from the event loop, later than the decision, so both are checked anew. The
    // container goes along as a plain pointer and is used even after the controller has gone: it
    // must outlive the transfer.
    if (!self || !self->upgrading_) return;
    spawn(transfer(self, &self->container_, self->manager(), self->request_, self->progress_, self->ports_));
  });
}

void ProbeUpgradeController::submit() {
  if (upgrading_) return;
  upgradeStarted_ = false;
  readyToStart_ = false;
  ++attempt_;
  // Cleared before setUpgrading() starts the polling; sizes left from an earlier attempt would
  // otherwise move the bar at once.
  progress_->setFileSize(std::nullopt);
  progress_->setCompletedSize(std::nullopt);
  setUpgrading(true);
  if (request_.onUpgradeStarted) request_.onUpgradeStarted();
  const std::shared_ptr<probe::SorvaneT7Manager> driver = manager();
  const probe::SorvaneT7DevicePtr found = device();
  const bool reconnect = providers::probeNeedsReconnectBeforeFirmwareUpgrade(
      driver->connectedDeviceId(), found && found->connected(), request_.remoteId);
  spawn(connectForAttempt(QPointer<ProbeUpgradeController>(this), driver, request_.remoteId, reconnect));
}

QCoro::Task<> ProbeUpgradeController::connectForAttempt(QPointer<ProbeUpgradeController> self,
                                                        std::shared_ptr<probe::SorvaneT7Manager> manager,
                                                        QString remoteId, bool reconnect) {
  if (reconnect) {
    auto connecting = providers::connectProbe(manager, remoteId);
    const providers::ProbeConnectResult connected = co_await connecting;
    if (!connected.connected()) {
      if (!self) co_return;
      auto failing = handleFailure(self, manager, self->notFoundMessage());
      co_await failing;
      co_return;
    }
  }
  if (!self || !self->upgrading_) co_return;
  // The order counts. watchDevice() reads readyToStart_, and it cancels the waiting timer if the
  // probe can start at once, so the timer is armed first; the other way round it would be left
  // running behind a started transfer. The direct call is there because no provider need change
  // after the connection.
  self->readyToStart_ = true;
  self->raiseTarget(connectedTarget);
  self->startWaiting();
  self->watchDevice();
}

void ProbeUpgradeController::startWaiting() {
  if (waitingTimer_) vx::clock().cancel(waitingTimer_);
  QPointer<ProbeUpgradeController> self(this);
  const quint64 attempt = attempt_;
  // A probe that never tells its serial number or firmware revision ends the attempt.
  waitingTimer_ = vx::clock().schedule(kWaitingLimit, this, [self, attempt] {
    if (!self) return;
    // The timer has fired, so its id is dropped and nobody cancels it later.
    self->waitingTimer_ = 0;
    if (self->attempt_ != attempt || !self->upgrading_ || self->upgradeStarted_) return;
    spawn(handleFailure(self, self->manager(), self->notFoundMessage()));
  });
}

// Takes what it needs as arguments, because it goes on without the dialog: once the file is sent,
// the version is still recorded and the scan restarted. Up to the first await `self` is used
// unchecked; a QCoro task starts at once and the caller has just checked it.
QCoro::Task<> ProbeUpgradeController::transfer(QPointer<ProbeUpgradeController> self,
                                               state::ProviderContainer* container,
                                               std::shared_ptr<probe::SorvaneT7Manager> manager,
                                               providers::ProbeFirmwareUpgradeDialogRequest request,
                                               std::shared_ptr<dfu::DfuProgressState> progress,
                                               providers::UiPorts ports) {
  const QString target = request.upgradeLatest ? latest : previous;
  Logger::info(QStringLiteral("Probe '") + name(request) + QStringLiteral("' is found. Starting ") +
               word(request.upgradeLatest, "upgrade", "downgrade") + QStringLiteral(" process."));
  self->raiseTarget(startTarget);
  if (!manager->devices().contains(request.remoteId)) {
    auto failing = handleFailure(self, manager, self->notFoundMessage());
    co_await failing;
    co_return;
  }

  // The driver throws the central's errors of the bootloader entry, and errors of the file, the
  // unpacking, the connection and the transfer: each ends the attempt with its step's message.
  std::optional<QString> failure;
  try {
    auto entering = manager->enterDfu();
    if (!co_await entering) failure = startFailed(request);
  } catch (...) {
    Logger::error(QStringLiteral("Entering the bootloader failed: ") + errorOf(std::current_exception()));
    failure = startFailed(request);
  }
  if (!failure) {
    if (self) self->raiseTarget(transferStartTarget);
    try {
      const QString file = getFirmwareFile(request.upgradeLatest);
      auto sending = manager->performDfu(file, *progress);
      if (!co_await sending) failure = transferFailed(request);
    } catch (...) {
      Logger::error(QStringLiteral("The firmware transfer failed: ") + errorOf(std::current_exception()));
      failure = transferFailed(request);
    }
  }
  if (failure) {
    if (!self) {
      auto disconnecting = manager->disconnectDevice();
      co_await disconnecting;
      co_return;
    }
    auto failing = handleFailure(self, manager, *failure);
    co_await failing;
    co_return;
  }
  if (self) self->raiseTarget(transferredTarget);

  // The probe runs the new firmware now: its record follows even when the dialog has gone.
  std::optional<QString> recordError;
  // The error is kept, not acted on yet: the scan is restarted in either case.
  try {
    auto recording = container->notifier(providers::probesListProvider)
                         .updateFirmwareVersion(request.probe.id.value_or(QString()), target);
    co_await recording;
  } catch (...) {
    recordError = errorOf(std::current_exception());
    Logger::error(QStringLiteral("The probe's firmware version could not be recorded: ") + *recordError);
  }
  if (self) self->raiseTarget(recordedTarget);
  auto scanning = manager->startScan();
  co_await scanning;
  if (!self) co_return;
  if (recordError) {
    auto failing =
        handleFailure(self, manager, ps::firmwareRecordFailed.arg(name(request), target, *recordError), false);
    co_await failing;
    co_return;
  }
  self->raiseTarget(scannedTarget);
  co_await vx::delay(kFinishPause);
  if (!self) co_return;
  self->raiseTarget(1.0);
  // Needed before closeDialog(), which does nothing while upgrading_ is set.
  self->setUpgrading(false);
  // An exam flow with a callback gets the result by that call and no toast. Otherwise the toast
  // uses this coroutine's own copy of the ports, as the dialog has just been closed.
  if (request.examFlow && request.onUpgradeSuccess) {
    const auto success = request.onUpgradeSuccess;
    self->closeNow();
    success();
    co_return;
  }
  self->closeDialog();
  if (ports.toasts)
    ports.toasts->showTips(QStringLiteral("Probe '") + name(request) + QStringLiteral("' ") +
                               word(request.upgradeLatest, "upgraded", "downgraded") + QStringLiteral(" to version ") +
                               target + QStringLiteral(" successfully."),
                           kToastSeconds);
}

// Disconnects first if asked to, dialog or not, then returns the controller to the state in which
// submit() can run again. An exam flow with a failure callback closes the dialog and passes the
// message on; otherwise the dialog stays open and the message goes to an error toast.
QCoro::Task<> ProbeUpgradeController::handleFailure(QPointer<ProbeUpgradeController> self,
                                                    std::shared_ptr<probe::SorvaneT7Manager> manager, QString message,
                                                    bool disconnect) {
  if (disconnect) {
    auto disconnecting = manager->disconnectDevice();
    co_await disconnecting;
  }
  if (!self) co_return;
  if (self->waitingTimer_) vx::clock().cancel(std::exchange(self->waitingTimer_, 0));
  self->readyToStart_ = false;
  self->upgradeStarted_ = false;
  self->setUpgrading(false);
  const providers::ProbeFirmwareUpgradeDialogRequest& request = self->request_;
  if (request.examFlow && request.onUpgradeFailed) {
    // Copied because `request` refers to the controller's own member, which closing may destroy.
    const auto failed = request.onUpgradeFailed;
    self->closeNow();
    failed(message);
    co_return;
  }
  if (self->ports_.toasts) self->ports_.toasts->showError(message, kToastSeconds);
}

void ProbeUpgradeController::handleUserCancel() {
  if (upgrading_) return;
  // Copied before closeNow(), after which the members may be gone. Outside the exam flow it is
  // empty and not called.
  const auto cancelled = request_.examFlow ? request_.onCancelled : std::function<void()>();
  closeNow();
  if (cancelled) cancelled();
}

void ProbeUpgradeController::closeDialog() {
  if (upgrading_) return;
  closeNow();
}

// Does not look at upgrading_; its callers check it or clear it first. onClose runs before the
// dialog is taken from its layer.
void ProbeUpgradeController::closeNow() {
  stopTimers();
  if (request_.onClose) request_.onClose();
  // The dialog (and this controller with it) goes later.
  if (closeDialog_) closeDialog_();
}

// Keeps the poll timer in step with the flag: at most one is armed, and it is cancelled when the
// attempt ends.
void ProbeUpgradeController::setUpgrading(bool upgrading) {
  upgrading_ = upgrading;
  if (upgrading && !pollTimer_) pollTimer_ = vx::clock().schedule(kPollInterval, this, [this] { pollProgress(); });
  if (!upgrading && pollTimer_) vx::clock().cancel(std::exchange(pollTimer_, 0));
  emit changed();
}

void ProbeUpgradeController::pollProgress() {
  pollTimer_ = 0;
  if (!upgrading_) return;
  const std::optional<qint64> size = progress_->fileSize();
  const std::optional<qint64> done = progress_->completedSize();
  // With 50000 of 200000 done this gives 0.1 + 0.8 * 0.25 = 0.3; the clamp holds the result within
  // 0.1 to 0.9. Without a size, or with size zero, the target stays and the polling goes on.
  if (size && done && *size > 0)
    raiseTarget(transferStartTarget + transferShare * std::clamp(double(*done) / double(*size), 0.0, 1.0));
  pollTimer_ = vx::clock().schedule(kPollInterval, this, [this] { pollProgress(); });
}

void ProbeUpgradeController::raiseTarget(double target) {
  // Lower or equal targets are dropped, so the bar never runs backwards.
  if (target <= targetProgress_) return;
  targetProgress_ = target;
  if (easeTimer_) vx::clock().cancel(std::exchange(easeTimer_, 0));
  if (targetProgress_ > shownProgress_) easeTimer_ = vx::clock().schedule(kEaseInterval, this, [this] { ease(); });
  emit changed();
}

// Moves a tenth of the remaining gap per tick. From 0 towards 0.1 it shows 0.01, then 0.019,
// slowing down until the gap is at most 0.01 and the target is taken as it is.
void ProbeUpgradeController::ease() {
  easeTimer_ = 0;
  const double gap = targetProgress_ - shownProgress_;
  if (gap > easeSettled) {
    shownProgress_ += gap / 10.0;
    easeTimer_ = vx::clock().schedule(kEaseInterval, this, [this] { ease(); });
  } else {
    shownProgress_ = std::max(shownProgress_, targetProgress_);
  }
  emit changed();
}

void ProbeUpgradeController::stopTimers() {
  // exchange() zeroes each id as it is cancelled, so a second call, from the destructor after
  // closeNow(), finds nothing to do.
  for (Clock::TimerId* timer : {&pollTimer_, &easeTimer_, &waitingTimer_})
    if (*timer) vx::clock().cancel(std::exchange(*timer, 0));
}

}  // namespace vx::views
