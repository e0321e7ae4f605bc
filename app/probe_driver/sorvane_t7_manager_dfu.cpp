// Firmware update hand-over: the buttonless entry into the bootloader and the update run against
// the probe in its bootloader.
#include <QFile>

#include "probe_driver/ble_uuid.h"
#include "probe_driver/probe_gatt.h"
#include "probe_driver/signal_wait.h"
#include "probe_driver/sorvane_t7_manager.h"

namespace vx::probe {
namespace {

// Moves a probe into its bootloader and then updates it there, as two separate calls. enterDfu
// writes to the connected probe and marks the coming link drop as expected; performDfu scans for
// bootloaders by name, unpacks the package, connects to the first one found and hands it to the
// firmware update client. Unmet preconditions are logged and returned as false, while a failed
// update is logged and then rethrown, so callers must handle both.
const QString kButtonlessService = QStringLiteral("Fe59");
const QString kButtonlessCharacteristic = QStringLiteral("8EC90003-F315-4F60-9FB8-838830DAEA50");

QString boolText(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }

}  // namespace

// Returns false without a connected probe or when the write fails; an error while enabling
// notifications is thrown instead. True says the write succeeded, not that the bootloader has been
// seen.
QCoro::Task<bool> SorvaneT7Manager::enterDfu() {
  QPointer<SorvaneT7Manager> self(this);
  const auto id = _connectedIdFor(QStringLiteral("enterDfu"));
  if (!id) co_return false;
  const QString service = BleUuidParser::string(kButtonlessService);
  const QString characteristic = BleUuidParser::string(kButtonlessCharacteristic);
  _lookupCharacteristic(*id, service, characteristic);
  // Registered before notifications are enabled, so that an early value is not missed. The values
  // are only logged; the result depends on the write alone.
  auto subscription = central_.subscribeValues(*id, service, characteristic, this, [this](const QByteArray& value) {
    _log(QStringLiteral("DFU value received: ") + decimalList(value));
  });
  std::exception_ptr failure;
  try {
    co_await central_.setNotifyValue(*id, service, characteristic, true);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    // Without this, the handler would stay registered although the call failed.
    subscription->cancel();
    std::rethrow_exception(failure);
  }
  if (!self) co_return false;
  central_.cancelWhenDisconnected(*id, subscription);
  // The probe restarts in its bootloader and drops the link: that is no link loss.
  isDisconnectExpected_ = true;
  const bool ok = co_await _writeValue(*id, kButtonlessService, kButtonlessCharacteristic, QByteArray(1, char(0x01)));
  if (!self) co_return false;
  if (ok) {
    _log(QStringLiteral("DFU mode entered."));
  } else {
    // The probe did not take the command, so the link is expected to last and a later drop must
    // count as a loss again.
    isDisconnectExpected_ = false;
    _error(QStringLiteral("Failed to enter DFU mode."));
  }
  co_return ok;
}

// Returns at once if the adapter is on; otherwise waits up to kAdapterOnLimit for the signal. No
// suspension lies between the state test and the signal connection, so a change between the two is
// not lost.
QCoro::Task<bool> SorvaneT7Manager::_waitForAdapterOn() {
  if (central_.adapterState() == BleAdapterState::on) co_return true;
  SignalWait<bool> wait;
  wait.on(&central_, &BleCentral::adapterStateChanged, this, [done = wait.completion()](BleAdapterState state) {
    // Other states, such as turning on, leave the wait running.
    if (state == BleAdapterState::on) done->resolve(true);
  });
  try {
    auto waiting = wait.within(kAdapterOnLimit, QStringLiteral("Waiting for the Bluetooth adapter"));
    co_return co_await std::move(waiting);
  } catch (const BleError&) {
    co_return false;
  }
}

// Runs the whole update against a probe already in its bootloader. The progress object is held by
// reference across suspensions, so the caller must keep it alive until the task ends. Besides
// returning false, it throws for an unreadable file, and for a failed connect or update.
QCoro::Task<bool> SorvaneT7Manager::performDfu(QString firmwareFile, dfu::DfuProgressState& progress) {
  QPointer<SorvaneT7Manager> self(this);
  FirmwareUpdateClient* client = firmwareUpdateClient();
  if (!client) {
    _error(QStringLiteral("No firmware update client, ignoring performDfu."));
    co_return false;
  }
  if (!central_.isSupported()) {
    _error(QStringLiteral("Bluetooth not supported by this device"));
    co_return false;
  }
  const bool adapterOn = co_await _waitForAdapterOn();
  if (!self) co_return false;
  if (!adapterOn) {
    _error(QStringLiteral("Bluetooth adapter is not on after ") + QString::number(kAdapterOnLimit.count() / 1000) +
           QStringLiteral(" s, ignoring performDfu."));
    co_return false;
  }

  // Every bootloader the scan reports, in the order first seen, until the scan completes.
  auto found = std::make_shared<QStringList>();
  // Kept in shared pointers because the scan-end handler must disconnect both connections,
  // including its own, and may run while this coroutine is suspended.
  auto collecting = std::make_shared<QMetaObject::Connection>();
  *collecting = connect(&central_, &BleCentral::scanResultsChanged, this, [found](const QList<BleScanResult>& results) {
    // Each signal carries a list that may repeat earlier results: [A] followed by [A, B] leaves A,
    // B.
    for (const auto& r : results)
      if (!found->contains(r.remoteId)) found->append(r.remoteId);
  });
  auto scanEnd = std::make_shared<QMetaObject::Connection>();
  *scanEnd = connect(&central_, &BleCentral::scanningChanged, this, [collecting, scanEnd](bool scanning) {
    // The signal also reports the start of the scan, which must not end the collecting.
    if (scanning) return;
    disconnect(*collecting);
    disconnect(*scanEnd);
  });
  BleScanOptions options;
  options.withNames = {gatt::bootloaderName};
  options.timeout = kBootloaderScan;
  options.removeIfGone = kBootloaderResultAge;
  std::exception_ptr scanFailure;
  try {
    co_await central_.startScan(options);
  } catch (...) {
    scanFailure = std::current_exception();
  }
  if (!self) co_return false;
  if (scanFailure) {
    disconnect(*collecting);
    disconnect(*scanEnd);
    _error(QStringLiteral("Failed to start the scan for the bootloader. ") + _describeBleError(scanFailure));
    co_return false;
  }
  // Waits the full time even if a bootloader is found early; the choice is made afterwards.
  co_await vx::delay(kBootloaderWait);
  if (!self) co_return false;
  // The scan-end handler may have done this already. Disconnecting a connection twice has no
  // effect in Qt, so both cases are covered.
  disconnect(*collecting);
  disconnect(*scanEnd);
  if (found->isEmpty()) {
    _error(QStringLiteral("No Sorvane-DFU device found."));
    co_return false;
  }

  QFile file(firmwareFile);
  if (!file.open(QIODevice::ReadOnly))
    throw std::runtime_error(("Cannot read " + firmwareFile + ": " + file.errorString()).toStdString());
  const QByteArray package = file.readAll();
  file.close();
  // Unpacked before connecting, so an exception from a bad package leaves no open link to the
  // bootloader.
  co_await client->extractZip(package);
  if (!self) co_return false;

  const QString id = found->first();
  // C++ does not allow co_await inside a catch handler, so the exception is stored and the
  // disconnect is awaited after the handler has ended.
  std::exception_ptr failure;
  try {
    co_await central_.connect(id, kConnectLimit);
    co_await client->updateFirmware(central_, BleDevice{id}, progress);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return false;
  if (failure) {
    // Closed after a failure too: the bootloader advertises again and a second attempt finds it.
    _error(QStringLiteral("DFU failed. ") + _describeBleError(failure));
    // An error in this disconnect is only logged, so the caller receives the update's own failure
    // and not a follow-up one.
    try {
      co_await central_.disconnect(id);
    } catch (...) {
      if (self)
        _error(QStringLiteral("Disconnect of the DFU device failed. ") + _describeBleError(std::current_exception()));
    }
    std::rethrow_exception(failure);
  }
  co_await central_.disconnect(id);
  if (!self) co_return false;
  _log(QStringLiteral("DFU device disconnected? ") + boolText(!central_.isConnected(id)) + QLatin1Char('.'));
  _log(QStringLiteral("DFU successful."));
  co_return true;
}

QCoro::Task<> SorvaneT7Manager::waitForNrfBleDfuCompletion() {
  FirmwareUpdateClient* client = firmwareUpdateClient();
  // Without a client there is no update to wait for, so the task completes at once.
  if (!client) co_return;
  co_await client->waitForCompletion();
}

}  // namespace vx::probe
