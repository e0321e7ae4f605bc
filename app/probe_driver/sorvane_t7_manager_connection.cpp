// Connection, service discovery and link supervision.
#include <cstdlib>

#include "probe_driver/ble_uuid.h"
#include "probe_driver/probe_gatt.h"
#include "probe_driver/sorvane_t7_manager.h"
#include "utils/spawn.h"

namespace vx::probe {
namespace {

// Brings up the link to one probe and keeps it alive. connectDevice serialises requests, then
// _connectDeviceInternal drops any other probe, stops the scan, connects and runs
// _discoverServices, which passes each service to _handleServiceDiscovery. Once discovery
// succeeds, RSSI polling and a connection state listener start; that listener hands an unexpected
// loss to _attemptReconnect, which repeats connect and discovery. isDisconnectExpected_ and
// reconnecting_ decide whether a drop counts as a loss, so they must be set before the step that
// may cause the drop. After an await the coroutines test a QPointer to the manager before touching
// members, because it may have been destroyed meanwhile.
QString boolText(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }

QString backquoted(const QString& s) { return QChar(0x60) + s + QChar(0x60); }

// Turns a Task<bool> into the Task<> that is spawned from the battery callback, where nobody waits
// for the result.
QCoro::Task<> ignoreResult(QCoro::Task<bool> task) { co_await std::move(task); }

}  // namespace

// Returns true only if the connect succeeded and the manager still exists. The id is taken by
// value because the coroutine frame outlives the call expression; a reference could dangle after
// the first suspension.
QCoro::Task<bool> SorvaneT7Manager::connectDevice(QString deviceId) {
  QPointer<SorvaneT7Manager> self(this);
  // One connect at a time. A call for the probe being connected shares that connect's result;
  // a call for another probe waits its turn and then connects its own probe.
  while (pendingConnect_) {
    // Copied so that the shared completion stays alive while this call is suspended; the connect
    // that owns pendingConnect_ resets it when it finishes. The loop then tests again, since
    // another waiter may have claimed the slot first: with A connecting and calls for B and C
    // waiting, the first to resume stores its own entry and the other waits once more.
    const PendingConnect pending = *pendingConnect_;
    auto waiting = pending.result->wait();
    const bool result = co_await waiting;
    if (!self) co_return false;
    if (pending.deviceId == deviceId) co_return result;
  }
  auto completion = makeCompletion<bool>();
  // Claimed with no suspension between the loop's last test and this line, so two waiters cannot
  // both find the slot free.
  pendingConnect_ = PendingConnect{deviceId, completion};
  bool result = false;
  try {
    result = co_await _connectDeviceInternal(deviceId);
  } catch (...) {
    if (self)
      _error(QStringLiteral("Connect failed for ") + deviceId + QStringLiteral(". ") +
             _describeBleError(std::current_exception()));
    result = false;
  }
  // Cleared before the completion is resolved. A waiter that resumes inside resolve() must find
  // the slot empty, or it would loop on a result that is already there.
  if (self) pendingConnect_.reset();
  // Resolved even when the manager is gone or the connect threw, so that no waiting call stays
  // suspended for good.
  completion->resolve(result);
  co_return self ? result : false;
}

// Does the work for connectDevice, which guarantees that only one such connect runs at a time.
// Failures of the central's connect and of discovery are logged and returned as false; other
// exceptions pass up to connectDevice, which logs them.
QCoro::Task<bool> SorvaneT7Manager::_connectDeviceInternal(QString deviceId) {
  QPointer<SorvaneT7Manager> self(this);
  isDisconnectExpected_ = false;
  // Holds a shared pointer for the whole coroutine, so the device object survives the awaits even
  // if its entry leaves devices_.
  auto device = devices_.value(deviceId);
  if (!device) {
    _error(QStringLiteral("Device ") + deviceId + QStringLiteral(" not found, ignoring connectDevice."));
    co_return false;
  }
  // Only a different probe is dropped first. The result of disconnectDevice is not examined, so
  // the connect goes on even after a failed disconnect.
  if (const auto other = connectedDeviceId(); other && *other != deviceId) {
    isDisconnectExpected_ = true;
    co_await disconnectDevice();
    if (!self) co_return false;
    // disconnectDevice leaves the flag set. Without this reset, a later loss of the new link would
    // pass for an intended one and start no reconnect.
    isDisconnectExpected_ = false;
  }
  _debug(QStringLiteral("Stopping scan so we can connect to a probe."));
  co_await stopScan();
  if (!self) co_return false;
  _debug(QStringLiteral("This is an T7. Connecting..."));
  // An old listener must not see the state changes of this connect, or it could take one for a
  // loss and start a reconnect alongside. A new listener is installed after discovery.
  if (device->connectionStateSubscription) {
    device->connectionStateSubscription->cancel();
    device->connectionStateSubscription.reset();
  }
  try {
    co_await central_.connect(deviceId, kConnectLimit);
  } catch (...) {
    if (!self) co_return false;
    _error(QStringLiteral("Connect failed for ") + deviceId + QStringLiteral(" (rssi=") +
           QString::number(device->rssi) + QStringLiteral(", waitForConnection=true). ") +
           _describeBleError(std::current_exception()));
    _emit();
    co_return false;
  }
  if (!self) co_return false;
  // Three outcomes follow: an empty optional means the time limit passed, false means discovery
  // failed and has already logged why, true means it ran to its end. Only the empty case needs its
  // own message here; value_or(false) then treats it like a failure.
  auto discovery = withTimeout(_discoverServices(deviceId), kDiscoveryLimit);
  const std::optional<bool> discovered = co_await std::move(discovery);
  if (!self) co_return false;
  if (!discovered)
    _error(QStringLiteral("Timed out discovering services for ") + deviceId + QStringLiteral(" after ") +
           QString::number(kDiscoveryLimit.count() / 1000) + QStringLiteral("s."));
  if (discovered.value_or(false)) {
    // Supervision starts only after discovery, so a link whose discovery failed gets neither RSSI
    // polling nor automatic reconnects from this call.
    _startRssiSubscription(deviceId);
    _startConnectionStateListener(deviceId);
    isDisconnectExpected_ = false;
    _emit();
    co_return true;
  }
  _error(QStringLiteral("Aborting connect for ") + deviceId +
         QStringLiteral(": service discovery did not complete. See the discovery error above for the failing stage."));
  _emit();
  co_return false;
}

// Handles the services one after another. True means the pass reached its end, not that a known
// service was found: with three services and none handled, the result is still true. Both the
// first connect and each reconnect run it, so it must tolerate subscriptions left from an earlier
// link.
QCoro::Task<bool> SorvaneT7Manager::_discoverServices(QString deviceId) {
  QPointer<SorvaneT7Manager> self(this);
  auto device = devices_.value(deviceId);
  if (!device) {
    _error(QStringLiteral("Device ") + deviceId + QStringLiteral(" not found, ignoring _discoverServices."));
    co_return false;
  }
  _log(QStringLiteral("Discovering services for device: ") + deviceId);
  const milliseconds start = vx::clock().elapsed();
  // Captures the start time by value, and measures at the moment of the call, so the failure and
  // success messages share one helper.
  const auto elapsedText = [start] { return QString::number((vx::clock().elapsed() - start).count()); };
  QList<BleService> services;
  try {
    services = co_await central_.discoverServices(deviceId);
  } catch (...) {
    if (!self) co_return false;
    _error(QStringLiteral("Service discovery FAILED for ") + deviceId + QStringLiteral(" after ") + elapsedText() +
           QStringLiteral(" ms. connected=") + boolText(device->connected()) + QStringLiteral(" rssi=") +
           QString::number(device->rssi) + QStringLiteral(". ") + _describeBleError(std::current_exception()));
    _emit();
    co_return false;
  }
  if (!self) co_return false;
  const QString n = QString::number(services.size());
  _debug(QStringLiteral("discoverServices returned ") + n + QStringLiteral(" service(s) in ") + elapsedText() +
         QStringLiteral(" ms."));
  int handled = 0;
  QString list;
  for (const BleService& service : services) {
    // Tested before each service because handling the previous one awaits reads, during which the
    // link may have dropped. Going on would only produce a read failure for each remaining
    // service.
    if (!central_.isConnected(deviceId)) {
      _error(QStringLiteral("Device ") + deviceId +
             QStringLiteral(" is not connected, ignoring _discoverServices. Link dropped while processing service ") +
             service.uuid + QStringLiteral(" (") + QString::number(handled) + QStringLiteral(" of ") + n +
             QStringLiteral(" handled before the drop)."));
      _emit();
      co_return false;
    }
    bool wasHandled = false;
    try {
      // Only an exception ends the pass here. A false result means the service is not one this
      // driver handles, and the loop moves on.
      wasHandled = co_await _handleServiceDiscovery(deviceId, service);
    } catch (...) {
      if (!self) co_return false;
      _error(QStringLiteral("Error handling service ") + service.uuid + QStringLiteral(" for ") + deviceId +
             QStringLiteral(" (") + QString::number(handled) + QStringLiteral(" of ") + n +
             QStringLiteral(" handled before this, connected=") + boolText(device->connected()) +
             QStringLiteral("). ") + _describeBleError(std::current_exception()));
      _emit();
      co_return false;
    }
    if (!self) co_return false;
    if (wasHandled) {
      list += service.uuid + QStringLiteral(", ");
      ++handled;
    }
  }
  if (handled > 0) {
    _emit();
    // Removes the separator after the last entry: "a, b, " becomes "a, b".
    list.chop(2);
  }
  _log(n + QStringLiteral(" services discovered (") + QString::number(handled) + QStringLiteral(" handled): ") + list);
  co_return true;
}

// Chooses the work by service UUID: device information, the probe's calibration and power data, or
// battery notifications. It returns true for a recognised service even if a read inside reported
// false, because those results are not examined; only an exception signals failure to the caller.
QCoro::Task<bool> SorvaneT7Manager::_handleServiceDiscovery(QString deviceId, BleService service) {
  QPointer<SorvaneT7Manager> self(this);
  auto device = devices_.value(deviceId);
  if (!device) {
    _error(QStringLiteral("Device ") + deviceId + QStringLiteral(" not found, ignoring _handleServiceDiscovery."));
    co_return false;
  }
  bool handled = false;
  if (service.uuid == BleUuidParser::string(QStringLiteral("180a"))) {
    co_await _getDeviceInformation(deviceId);
    if (!self) co_return false;
    handled = true;
  } else if (service.uuid == gatt::probeService) {
    co_await _getCalibrationInformation(deviceId);
    if (!self) co_return false;
    co_await _getPowerInformation(deviceId);
    if (!self) co_return false;
    handled = true;
  } else if (service.uuid == gatt::batteryService) {
    bool present = false;
    QStringList present_uuids;
    // Collects every UUID rather than stopping at the match, so the error below can list what the
    // probe offered.
    for (const auto& c : service.characteristics) {
      present_uuids.append(c.uuid);
      if (c.uuid == gatt::batteryLevel) present = true;
    }
    if (!present) {
      _error(QStringLiteral("Battery characteristic ") + gatt::batteryLevel + QStringLiteral(" not found on service ") +
             service.uuid + QStringLiteral(" for device ") + deviceId +
             QStringLiteral(". Battery notifications are disabled for this session; the probe remains usable. "
                            "Characteristics present: ") +
             present_uuids.join(QStringLiteral(", ")));
    } else {
      // Each battery notification, whatever its value, is the cue to read the power state.
      if (device->batterySubscription) device->batterySubscription->cancel();
      // The handler is registered before notifications are switched on, so a value sent right
      // after the switch finds a listener. The earlier subscription is cancelled first; otherwise
      // a second discovery would make each notification trigger two power reads.
      auto subscription = central_.subscribeValues(
          deviceId, gatt::batteryService, gatt::batteryLevel, this,
          [this, deviceId](const QByteArray&) { vx::spawn(ignoreResult(_getPowerInformation(deviceId))); });
      device->batterySubscription = subscription;
      co_await central_.setNotifyValue(deviceId, gatt::batteryService, gatt::batteryLevel, true);
      if (!self) co_return false;
      central_.cancelWhenDisconnected(deviceId, subscription, true, true);
    }
    handled = true;
  }
  // A battery service without its level characteristic also counts as handled, so that gap does
  // not stop the probe from being used.
  if (handled)
    _log(QStringLiteral("Discovered service ") + backquoted(service.displayUuid()) + QStringLiteral(" for device ") +
         backquoted(deviceId));
  else
    _verbose(QStringLiteral("Service ") + backquoted(service.displayUuid()) + QStringLiteral(" for device ") +
             backquoted(deviceId) + QStringLiteral(" was not handled."));
  co_return handled;
}

// Reads the characteristics in sequence, each awaited before the next. Fields are stored as they
// arrive, so a read that throws halfway leaves the earlier ones updated.
QCoro::Task<bool> SorvaneT7Manager::_getDeviceInformation(QString deviceId) {
  QPointer<SorvaneT7Manager> self(this);
  auto device = devices_.value(deviceId);
  if (!device) {
    _error(QStringLiteral("Device ") + deviceId + QStringLiteral(" not found, ignoring _getDeviceInformation."));
    co_return false;
  }
  _log(QStringLiteral("Getting device information."));
  const QString service = QStringLiteral("180a");
  const BleValue name = co_await _readValue(deviceId, service, QStringLiteral("2a28"));
  if (!self) co_return false;
  device->friendlyName = name.decodedValue;
  co_await _readValue(deviceId, service, QStringLiteral("2a24"));
  if (!self) co_return false;
  co_await _readValue(deviceId, service, QStringLiteral("2a27"));
  if (!self) co_return false;
  const BleValue firmware = co_await _readValue(deviceId, service, QStringLiteral("2a26"));
  if (!self) co_return false;
  device->firmwareRevision = firmware.decodedValue;
  const BleValue serial = co_await _readValue(deviceId, service, QStringLiteral("2a25"));
  if (!self) co_return false;
  device->serialNumber = serial.decodedValue;
  _log(QStringLiteral("Device information retrieved."));
  co_return true;
}

// Installs the watch that turns a link loss into a reconnect. It may be called again for the same
// device, since the old subscription is cancelled first; two live listeners would both react to
// one loss.
void SorvaneT7Manager::_startConnectionStateListener(const QString& deviceId) {
  auto device = devices_.value(deviceId);
  if (!device) return;
  if (device->connectionStateSubscription) {
    device->connectionStateSubscription->cancel();
    device->connectionStateSubscription.reset();
  }
  // The central replays the current state to a new listener; only later changes count.
  auto first = std::make_shared<bool>(true);
  device->connectionStateSubscription =
      central_.subscribeConnectionState(deviceId, this, [this, deviceId, first](BleConnectionState state) {
        if (*first) {
          *first = false;
          return;
        }
        if (state != BleConnectionState::disconnected) return;
        // The drop was asked for, so listeners are only told about the new state and no reconnect
        // starts.
        if (isDisconnectExpected_) {
          _emit();
          return;
        }
        // This watch waits for its own reconnect; the attempts' own state changes are not new losses.
        if (reconnecting_.contains(deviceId)) return;
        _log(QStringLiteral("Unexpected disconnect for device ") + deviceId +
             QStringLiteral(", attempting reconnect."));
        // Spawned because this callback cannot await; the reconnect runs on after the handler
        // returns.
        vx::spawn(_attemptReconnect(deviceId));
      });
}

// Makes up to kReconnectAttempts tries, each a pause, a connect and a full discovery. A failed
// connect and a failed or timed out discovery both use up one attempt.
QCoro::Task<> SorvaneT7Manager::_attemptReconnect(QString deviceId) {
  QPointer<SorvaneT7Manager> self(this);
  // While the id is in this set, the listener ignores further drops, so failed attempts do not
  // start nested reconnects. Both the success path and the give-up path take it out again.
  reconnecting_.insert(deviceId);
  const QString attempts = QString::number(kReconnectAttempts);
  for (int i = 1; i <= kReconnectAttempts; ++i) {
    const QString attempt = QString::number(i);
    _log(QStringLiteral("Reconnect attempt ") + attempt + QLatin1Char('/') + attempts + QStringLiteral(" for ") +
         deviceId);
    co_await vx::delay(kReconnectPause);
    if (!self) co_return;
    // The device may have been removed from devices_ during the pause, in which case further
    // attempts are pointless.
    if (!devices_.contains(deviceId)) break;
    try {
      co_await central_.connect(deviceId, kConnectLimit);
    } catch (...) {
      if (!self) co_return;
      _error(QStringLiteral("Reconnect attempt ") + attempt + QStringLiteral(" failed for ") + deviceId +
             QStringLiteral(": ") + errorText(std::current_exception()));
      continue;
    }
    if (!self) co_return;
    // A new link needs the whole discovery again, since that is where the battery notification is
    // switched on and its handler registered.
    auto discovery = withTimeout(_discoverServices(deviceId), kDiscoveryLimit);
    const std::optional<bool> discovered = co_await std::move(discovery);
    if (!self) co_return;
    if (!discovered)
      _error(QStringLiteral("Timed out rediscovering services for ") + deviceId + QStringLiteral(" on reconnect."));
    if (!discovered.value_or(false)) continue;
    _startRssiSubscription(deviceId);
    _startConnectionStateListener(deviceId);
    _emit();
    _log(QStringLiteral("Reconnected to device ") + deviceId + QStringLiteral(" on attempt ") + attempt);
    // Removed before read mode is restarted, because that step awaits: a drop during it must count
    // as a new loss and start its own reconnect.
    reconnecting_.remove(deviceId);
    // The reading subscription ended with the lost link, and the probe forgot its notification
    // switch: without a new start no reading would arrive. Read mode was on, so start it again.
    auto device = devices_.value(deviceId);
    // startReadMode acts on whichever probe is connected, so the last condition keeps it from
    // starting a different one.
    if (device && device->isOnReadMode() && connectedDeviceId() == deviceId) {
      _log(QStringLiteral("Read mode was on before the link was lost, starting it again."));
      co_await startReadMode();
    }
    co_return;
  }
  reconnecting_.remove(deviceId);
  _error(QStringLiteral("Failed to reconnect to ") + deviceId + QStringLiteral(" after ") + attempts +
         QStringLiteral(" attempts."));
  _emit();
}

// Begins a fresh polling chain with an empty window, so averages never mix readings from before
// and after a reconnect. A previous poll is cancelled first, or two chains would feed the same
// window.
bool SorvaneT7Manager::_startRssiSubscription(const QString& deviceId) {
  auto device = devices_.value(deviceId);
  if (!device) {
    _error(QStringLiteral("Device ") + deviceId + QStringLiteral(" not found, ignoring _startRssiSubscription."));
    return false;
  }
  _log(QStringLiteral("Starting RSSI subscription for device: ") + deviceId);
  if (device->rssiSubscription) device->rssiSubscription->cancel();
  device->rssiWindow.clear();
  device->isLowSignal = false;
  auto poll = std::make_shared<RssiPoll>();
  // The cancel closure owns the poll state, while the ticks and reads hold it weakly. Cancelling
  // sets the flag and stops the timer; the flag also covers a read already under way, whose result
  // is then dropped.
  auto subscription = std::make_shared<BleSubscription>([poll] {
    poll->cancelled = true;
    vx::clock().cancel(poll->timer);
  });
  device->rssiSubscription = subscription;
  _scheduleRssiTick(deviceId, poll);
  central_.cancelWhenDisconnected(deviceId, subscription);
  return true;
}

void SorvaneT7Manager::_scheduleRssiTick(const QString& deviceId, std::weak_ptr<RssiPoll> poll) {
  auto p = poll.lock();
  if (!p || p->cancelled) return;
  p->timer = vx::clock().schedule(kRssiPoll, this, [this, deviceId, poll] {
    auto p = poll.lock();
    if (!p || p->cancelled) return;
    // The next tick is scheduled before the read starts, so a slow read does not stretch the
    // interval; a tick that meets a running read is skipped.
    _scheduleRssiTick(deviceId, poll);
    // A read still running holds this tick back, so reads never overlap.
    if (p->reading) return;
    p->reading = true;
    vx::spawn(_pollRssi(deviceId, poll));
  });
}

QCoro::Task<> SorvaneT7Manager::_pollRssi(QString deviceId, std::weak_ptr<RssiPoll> poll) {
  QPointer<SorvaneT7Manager> self(this);
  std::optional<int> value;
  try {
    value = co_await central_.readRssi(deviceId);
  } catch (...) {
    if (self) _debug(QStringLiteral("Failed to read RSSI: ") + errorText(std::current_exception()));
  }
  if (!self) co_return;
  auto p = poll.lock();
  if (!p) co_return;
  // Cleared after a failed read as well. If it stayed set, each later tick would return early and
  // polling would stand still.
  p->reading = false;
  if (p->cancelled || !value) co_return;
  _onRssi(deviceId, *value);
}

// Keeps a sliding window for the low signal flag and a separate displayed value. Readings of -80,
// -90 and -100 average to -90.0, and that average, not the newest reading, decides the flag, so
// one weak reading counts only by its share.
void SorvaneT7Manager::_onRssi(const QString& deviceId, int value) {
  auto device = devices_.value(deviceId);
  if (!device) return;
  device->rssiWindow.append(value);
  while (device->rssiWindow.size() > kRssiWindow) device->rssiWindow.removeFirst();
  double sum = 0;
  for (int v : device->rssiWindow) sum += v;
  const double average = sum / device->rssiWindow.size();
  const bool low = average < kLowSignalAverage;
  bool changed = false;
  // Acts on a change of the flag only; otherwise each poll during a weak phase would log and
  // publish again.
  if (low != device->isLowSignal) {
    device->isLowSignal = low;
    const QString avg = QString::number(average, 'f', 1);
    if (low)
      _log(QStringLiteral("Low averaged RSSI (") + avg + QStringLiteral(") for device ") + deviceId +
           QStringLiteral(", showing warning"));
    else
      _log(QStringLiteral("Averaged RSSI recovered (") + avg + QStringLiteral(") for device ") + deviceId +
           QStringLiteral(", clearing warning"));
    changed = true;
  }
  // Compared with the last published value, not the previous reading, so a slow drift in small
  // steps is published once its total exceeds the delta. A difference equal to the delta is not
  // enough.
  if (std::abs(value - device->rssi) > kRssiUpdateDelta) {
    device->rssi = value;
    _log(QStringLiteral("RSSI updated for device: ") + deviceId + QStringLiteral(", new RSSI: ") +
         QString::number(value));
    changed = true;
  }
  if (changed) _emit();
}

// Ends the session in order: read mode first, because its stop command needs the link, then
// supervision, then the link itself. Returns false if no probe is connected or the central's
// disconnect throws.
QCoro::Task<bool> SorvaneT7Manager::disconnectDevice() {
  QPointer<SorvaneT7Manager> self(this);
  const auto id = _connectedIdFor(QStringLiteral("disconnectDevice"));
  if (!id) co_return false;
  auto device = devices_.value(*id);
  // Set before the first await, so that a link dropping while read mode is being stopped already
  // counts as intended.
  isDisconnectExpected_ = true;
  if (device->isOnReadMode()) {
    co_await stopReadMode();
    if (!self) co_return false;
  }
  // With the listener gone, the central's disconnected state no longer triggers a publication,
  // which is why _emit is called explicitly below.
  if (device->connectionStateSubscription) {
    device->connectionStateSubscription->cancel();
    device->connectionStateSubscription.reset();
  }
  device->rssiWindow.clear();
  device->isLowSignal = false;
  try {
    co_await central_.disconnect(*id);
  } catch (...) {
    if (!self) co_return false;
    _error(QStringLiteral("Disconnect failed for ") + *id + QStringLiteral(". ") +
           _describeBleError(std::current_exception()));
    _emit();
    co_return false;
  }
  if (!self) co_return false;
  _emit();
  _debug(QStringLiteral("Disconnected from device ") + device->friendlyName.value_or(QString()) + QStringLiteral("."));
  co_return true;
}

}  // namespace vx::probe
