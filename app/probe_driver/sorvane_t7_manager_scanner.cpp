// Scanning and the device map.
#include <cstdlib>

#include "probe_driver/probe_gatt.h"
#include "probe_driver/sorvane_t7_manager.h"
#include "utils/spawn.h"

namespace vx::probe {
namespace {

// Waits for the disconnect and turns its failure into a log line, so that the spawned call ends
// without an error. The manager can be gone by the time the call ends; the QPointer is then null
// and the failure is dropped.
QCoro::Task<> disconnectQuietly(QPointer<SorvaneT7Manager> manager, BleCentral* central, QString deviceId) {
  try {
    co_await central->disconnect(deviceId);
  } catch (...) {
    if (manager)
      manager->logger().error(QStringLiteral("Disconnect of ") + deviceId + QStringLiteral(" failed. ") +
                              SorvaneT7Manager::_describeBleError(std::current_exception()));
  }
}

// Wraps a task with a bool answer as one without, for a caller that does not use the answer.
QCoro::Task<> ignoreResult(QCoro::Task<bool> task) { co_await std::move(task); }

}  // namespace

void SorvaneT7Manager::initScanner() {
  scanResultsSubscription_ = connect(&central_, &BleCentral::scanResultsChanged, this,
                                     [this](const QList<BleScanResult>& results) { _onScan(results); });
}

void SorvaneT7Manager::disposeScanner() {
  // Checked first, because stopScan logs an error when no scan is running.
  if (central_.isScanning()) vx::spawn(ignoreResult(stopScan()));
  disconnect(scanResultsSubscription_);
  devicesController_.close();
}

QCoro::Task<bool> SorvaneT7Manager::startScan(bool clear) {
  QPointer<SorvaneT7Manager> self(this);
  _log(QStringLiteral("Starting BLE Scan"));
  if (clear) {
    logger_.printPlain(QStringLiteral("Clearing devices"));
    // Runs before the check for a running scan, so a refused start has emptied the map too.
    forgetAllDevices();
  }
  if (central_.isScanning()) {
    _error(QStringLiteral("Cannot start a new BLE scan. Scan already in progress."));
    co_return false;
  }
  BleScanOptions options;
  options.removeIfGone = kScanResultAge;
  try {
    co_await central_.startScan(options);
  } catch (...) {
    if (self) _error(QStringLiteral("Failed to start BLE scan. ") + _describeBleError(std::current_exception()));
    co_return false;
  }
  // The manager may have been deleted during the wait; the answer is then false.
  co_return static_cast<bool>(self);
}

QCoro::Task<bool> SorvaneT7Manager::stopScan() {
  QPointer<SorvaneT7Manager> self(this);
  if (!central_.isScanning()) {
    _error(QStringLiteral("Cannot stop BLE scan. Scan is not in progress."));
    co_return false;
  }
  _log(QStringLiteral("Stopping BLE Scan"));
  try {
    co_await central_.stopScan();
  } catch (...) {
    if (self) _error(QStringLiteral("Failed to stop BLE scan. ") + _describeBleError(std::current_exception()));
    co_return false;
  }
  co_return static_cast<bool>(self);
}

// Builds the next map from the whole result list instead of editing the old one: a known probe
// keeps its SorvaneT7Device object, and one that is no longer listed or admitted drops out.
void SorvaneT7Manager::_onScan(const QList<BleScanResult>& results) {
  DeviceMap next;
  bool changed = false;
  for (const auto& result : results) {
    const QString& id = result.remoteId;
    const QString name = central_.advertisedName(id);
    // Probes carry the maker's word; one in its bootloader is only for the firmware update.
    if (!name.contains(gatt::makerWord) || name == gatt::bootloaderName) continue;
    // A connected probe passes however weak its signal; for the others the floor holds on each
    // scan, whether they are known or new.
    if (!(result.rssi >= kAdmitRssi || central_.isConnected(id))) {
      _debug(QStringLiteral("Discarding device because RSSI is below -80: ") + name + QStringLiteral(" (") +
             QString::number(result.rssi) + QStringLiteral(")"));
      continue;
    }
    if (auto existing = devices_.value(id)) {
      next.insert(id, existing);
      // Compares with the last signal taken over, not the last one seen, so a slow drift adds up
      // until it reaches kRediscoveredDelta. The probe is already in `next` and stays listed.
      if (std::abs(result.rssi - existing->rssi) < kRediscoveredDelta) continue;
      existing->rssi = result.rssi;
      _log(QStringLiteral("Re-discovered BLE Device: ") + name + QStringLiteral(" (") + QString::number(result.rssi) +
           QStringLiteral(")"));
      changed = true;
    } else {
      next.insert(id, std::make_shared<SorvaneT7Device>(BleDevice{id}, result.rssi, &central_));
      _log(QStringLiteral("New BLE Device found: ") + id + QLatin1Char(' ') + name + QStringLiteral(" (") +
           QString::number(result.rssi) + QStringLiteral(")"));
      changed = true;
    }
  }
  // The connected probe stops advertising; it stays in the map all the same.
  if (auto connectedId = connectedDeviceId(); connectedId && !next.contains(*connectedId))
    next.insert(*connectedId, devices_.value(*connectedId));
  // A probe that drops out sets no flag and shows only in the size. A swap at equal size brings in
  // a new probe, which has set `changed`.
  if (changed || next.size() != devices_.size()) {
    devices_ = next;
    _emit();
  }
}

void SorvaneT7Manager::forgetAllDevices() {
  if (auto connectedId = connectedDeviceId())
    vx::spawn(disconnectQuietly(QPointer<SorvaneT7Manager>(this), &central_, *connectedId));
  for (const auto& [id, device] : devices_) _tearDownDevice(*device);
  devices_.clear();
  _emit();
}

void SorvaneT7Manager::_tearDownDevice(SorvaneT7Device& device) {
  // The reset leaves each pointer null, so a second call for the same device finds nothing to
  // cancel.
  for (BleSubscriptionPtr* sub : {&device.readModeSubscription, &device.rssiSubscription,
                                  &device.connectionStateSubscription, &device.batterySubscription}) {
    if (*sub) (*sub)->cancel();
    sub->reset();
  }
}

}  // namespace vx::probe
