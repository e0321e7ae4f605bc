// Read mode: the probe streams resistance and pressure while it is on.
#include "probe_driver/probe_gatt.h"
#include "probe_driver/sorvane_t7_manager.h"

namespace vx::probe {
namespace {

// Switches the probe's streaming on and off and turns its notifications into resistance and
// pressure on the device object. startReadMode sends the start command, then subscribes;
// _onReading decodes each notification and publishes it with _emit; stopReadMode sends the stop
// command, cancels the subscription and zeroes the values a little later. Both commands need a
// live link, so stopReadMode has to run before a disconnect.
constexpr int kNoReadingLength = 12;
// Both commands are two bytes long and differ only in the second: 05 starts and 00 stops.
const QByteArray kStartReading = QByteArray::fromHex("5205");
const QByteArray kStopReading = QByteArray::fromHex("5200");

}  // namespace

// Null covers both no connected probe and a connected id without an entry in devices_. Callers
// just return, since the reason has been logged.
SorvaneT7DevicePtr SorvaneT7Manager::_readModeDevice(const QString& action) {
  const auto id = _connectedIdFor(action);
  if (!id) return nullptr;
  auto device = devices_.value(*id);
  if (!device) _error(QStringLiteral("Device not found, ignoring ") + action + QLatin1Char('.'));
  return device;
}

QCoro::Task<> SorvaneT7Manager::startReadMode() {
  QPointer<SorvaneT7Manager> self(this);
  auto device = _readModeDevice(QStringLiteral("startReadMode"));
  if (!device) co_return;
  const QString id = device->deviceId();
  // Outside the try block, so an error from this write reaches the caller, whereas subscription
  // errors below are logged and swallowed.
  co_await _writeCommand(id, kStartReading);
  if (!self) co_return;
  try {
    _lookupCharacteristic(id, gatt::probeService, gatt::readingCharacteristic);
    // On a restart after a reconnect the old subscription object may still be here. Two live ones
    // would process each notification twice.
    if (device->readModeSubscription) {
      device->readModeSubscription->cancel();
      device->readModeSubscription.reset();
    }
    // The device owns the subscription, whose handler refers back to the device. A shared pointer
    // here would form a cycle and keep both alive.
    std::weak_ptr<SorvaneT7Device> weak = device;
    auto subscription = central_.subscribeValues(id, gatt::probeService, gatt::readingCharacteristic, this,
                                                 [this, weak](const QByteArray& bytes) {
                                                   if (auto d = weak.lock()) _onReading(*d, bytes);
                                                 });
    // Stored before the await, so a stopReadMode that runs while notifications are being enabled
    // can already cancel it.
    device->readModeSubscription = subscription;
    co_await central_.setNotifyValue(id, gatt::probeService, gatt::readingCharacteristic, true);
    if (!self) co_return;
    central_.cancelWhenDisconnected(id, subscription);
    _log(QStringLiteral("Read mode started."));
  } catch (...) {
    if (!self) co_return;
    _error(QStringLiteral("Warning: Error subscribing to notifications on startReadMode. Error: ") +
           errorText(std::current_exception()));
  }
}

// Publishes readings with a strictly rising stamp: if the last stamp is 1000 and the clock still
// says 1000, or has been set back, the new one is 1001.
void SorvaneT7Manager::_onReading(SorvaneT7Device& device, const QByteArray& bytes) {
  // Must come before the length test below: 12 bytes would pass it, and the first two would be
  // stored as a reading. The stamp stays as it is, so this does not count as a new reading.
  if (bytes.size() == kNoReadingLength) {
    // The probe does not touch the skin.
    device.resistance = 0;
    device.pressure = 0;
    return;
  }
  if (bytes.size() < 2) {
    _debug(QStringLiteral("Ignoring reading notification of ") + QString::number(bytes.size()) +
           QStringLiteral(" byte(s): ") + _formatBytes(bytes));
    return;
  }
  // Plain char may be signed; without the cast a byte of 0xC8 could be read as -56 instead of 200.
  device.resistance = static_cast<unsigned char>(bytes[0]);
  device.pressure = static_cast<unsigned char>(bytes[1]);
  // Consumers see a new reading by a changed stamp, so two readings in one millisecond still
  // get two stamps.
  device.lastReadingAt = std::max(nowMillis(), device.lastReadingAt + 1);
  _emit();
  _debug(QStringLiteral("Resistance:  ") + QString::number(device.resistance) + QStringLiteral(" Pressure: ") +
         QString::number(device.pressure));
}

QCoro::Task<> SorvaneT7Manager::stopReadMode() {
  QPointer<SorvaneT7Manager> self(this);
  auto device = _readModeDevice(QStringLiteral("stopReadMode"));
  if (!device) co_return;
  const QString id = device->deviceId();
  co_await _writeCommand(id, kStopReading);
  if (!self) co_return;
  try {
    if (device->readModeSubscription) {
      device->readModeSubscription->cancel();
      device->readModeSubscription.reset();
    }
    // Listeners keep seeing the last reading until a later publication; the values themselves
    // go back to zero shortly after.
    std::weak_ptr<SorvaneT7Device> weak = device;
    // The timer holds the device weakly, so a device released before it fires is simply skipped.
    vx::clock().schedule(kReadModeReset, this, [weak] {
      if (auto d = weak.lock()) {
        d->resistance = 0;
        d->pressure = 0;
      }
    });
    _log(QStringLiteral("Read Mode Stopped."));
  } catch (...) {
    _error(QStringLiteral("Warning: Error disabling notifications on stopReadMode. Error: ") +
           errorText(std::current_exception()));
  }
  // Reached after a caught error too, so listeners learn of the stop in either case.
  _emit();
}

}  // namespace vx::probe
