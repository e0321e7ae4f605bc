// The characteristic bridge: every read and write of a probe characteristic goes through here.
#include "probe_driver/ble_uuid.h"
#include "probe_driver/probe_gatt.h"
#include "probe_driver/sorvane_t7_manager.h"

namespace vx::probe {
namespace {

// With the 'F' that setFriendlyName puts in front, the whole command is at most 20 bytes.
constexpr int kMaxNameBytes = 19;
const QString kRule = QStringLiteral(" -------------------------------- ");

QString trimmedText(const QString& s) { return s.trimmed(); }

}  // namespace

// The unsigned cast makes byte 0xFF print as 255 on platforms where char is signed.
QString decimalList(const QByteArray& bytes) {
  QStringList parts;
  for (char b : bytes) parts.append(QString::number(static_cast<unsigned char>(b)));
  return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// Asks the central anew at each call, so the answer follows the link; null when no known device is
// connected.
SorvaneT7DevicePtr SorvaneT7Manager::_currentDevice() const {
  const auto id = connectedDeviceId();
  return id ? devices_.value(*id) : nullptr;
}

// UUIDs are compared as exact text, so callers first bring them into the parser's form. The first
// service that matches decides the outcome: if it lacks the characteristic, the search ends with
// an error.
void SorvaneT7Manager::_lookupCharacteristic(const QString& deviceId, const QString& service,
                                             const QString& characteristic) const {
  for (const auto& s : central_.services(deviceId)) {
    if (s.uuid != service) continue;
    for (const auto& c : s.characteristics)
      if (c.uuid == characteristic) return;
    throw BleError(ble_error::notFound, QStringLiteral("Characteristic ") + characteristic +
                                            QStringLiteral(" not found on service ") + service);
  }
  throw BleError(ble_error::notFound, QStringLiteral("Service ") + service + QStringLiteral(" not found"));
}

// Does not throw for a failed write: a bad UUID, an undiscovered characteristic and an error from
// the central all end in the same handler, which logs the cause and the bytes and answers false.
QCoro::Task<bool> SorvaneT7Manager::_writeValue(QString deviceId, QString service, QString characteristic,
                                                QByteArray bytes) {
  QPointer<SorvaneT7Manager> self(this);
  auto device = devices_.value(deviceId);
  if (!device) {
    _error(QStringLiteral("Device ") + deviceId + QStringLiteral(" not found, ignoring _writeValue."));
    co_return false;
  }
  _log(QStringLiteral("Writing ") + decimalList(bytes) + QStringLiteral(" to characteristic ") + characteristic +
       QStringLiteral(" on service ") + service + QStringLiteral(" for device: ") + deviceId);
  // Commands to one probe start at least 100 ms apart. The test and the stamp happen without a
  // wait between them, so each concurrent writer waits its own turn.
  while (nowMillis() - device->lastWriteAt <= kWriteSpacing.count() - 1) {
    // With the last start at 1000, a call at 1050 retests at about 1070, 1090 and 1110, and goes
    // ahead at 1110. A difference of 99 still waits, 100 passes. A new device has stamp 0 and
    // passes at once.
    _debug(QStringLiteral("Manager throttling write to the probe... "));
    co_await vx::delay(kWriteRetest);
    // The manager may be destroyed during the pause, and the loop body logs through it.
    if (!self) co_return false;
  }
  // Stamped before the attempt, so a write that fails also uses up its time slot.
  device->lastWriteAt = nowMillis();
  try {
    const QString s = BleUuidParser::string(service);
    const QString c = BleUuidParser::string(characteristic);
    _lookupCharacteristic(deviceId, s, c);
    co_await central_.write(deviceId, s, c, bytes, false);
    // Answers false if the manager was destroyed meanwhile, even though the write itself went
    // through.
    co_return static_cast<bool>(self);
  } catch (...) {
    if (!self) co_return false;
    _error(QStringLiteral("Warning: Error writing to characteristic ") + characteristic +
           QStringLiteral(" on service ") + service + QStringLiteral(" for device: ") + deviceId +
           QStringLiteral(". ") + _describeBleError(std::current_exception()));
    _error(QStringLiteral("Value to write (") + QString::number(bytes.size()) + QStringLiteral(" bytes): ") +
           _formatBytes(bytes));
    _error(kRule);
  }
  co_return false;
}

// Commands take this route so that they share the per-device spacing and error logging of
// _writeValue.
QCoro::Task<bool> SorvaneT7Manager::_writeCommand(QString deviceId, QByteArray bytes) {
  return _writeValue(deviceId, gatt::probeService, gatt::commandCharacteristic, bytes);
}

// A failed read gives a value without bytes, whereas a successful read of an empty characteristic
// gives an empty array. Callers that care must test both.
QCoro::Task<BleValue> SorvaneT7Manager::_readValue(QString deviceId, QString service, QString characteristic,
                                                   bool decodeValue) {
  QPointer<SorvaneT7Manager> self(this);
  if (!devices_.contains(deviceId)) {
    _error(QStringLiteral("Device ") + deviceId + QStringLiteral(" not found, ignoring _readValue."));
    co_return BleValue{};
  }
  // Taken before the lookup, so the logged duration covers the lookup and the read as well as the
  // decoding.
  const milliseconds start = vx::clock().elapsed();
  std::optional<QByteArray> bytes;
  try {
    const QString s = BleUuidParser::string(service);
    const QString c = BleUuidParser::string(characteristic);
    _lookupCharacteristic(deviceId, s, c);
    bytes = co_await central_.read(deviceId, s, c);
  } catch (...) {
    if (!self) co_return BleValue{};
    _error(QStringLiteral("Warning: Error reading value on readValue for ") + characteristic + QStringLiteral(" on ") +
           service + QStringLiteral(", device ") + deviceId + QStringLiteral(". ") +
           _describeBleError(std::current_exception()));
    co_return BleValue{};
  }
  if (!self) co_return BleValue{};
  try {
    _debug(QStringLiteral("Reading characteristic: ") + characteristic + QStringLiteral(" on service ") + service +
           QStringLiteral(" from device: ") + deviceId);
    // Malformed UTF-8 does not throw here, as QString::fromUtf8 substitutes replacement
    // characters. Without decoding, the response line shows "null" for the text.
    BleValue value = BleValue::of(*bytes, decodeValue);
    _debug(QStringLiteral("Response: ") + decimalList(*bytes) + QStringLiteral(" | Decoded: ") +
           value.decodedValue.value_or(QStringLiteral("null")));
    _debug(QStringLiteral("Processing duration: ") + QString::number((vx::clock().elapsed() - start).count()) +
           QStringLiteral(" ms."));
    _debug(kRule);
    co_return value;
  } catch (...) {
    _error(QStringLiteral("Read of ") + characteristic + QStringLiteral(" on ") + service +
           QStringLiteral(" (device ") + deviceId + QStringLiteral(") returned ") + QString::number(bytes->size()) +
           QStringLiteral(" byte(s) that failed to decode as UTF-8: ") + _formatBytes(*bytes));
    _error(QStringLiteral("Decode error: ") + _describeBleError(std::current_exception()));
    _error(kRule);
  }
  co_return BleValue{};
}

// True means the step ran, not that new battery data arrived: a failed, empty or too short read
// also answers true and leaves the old values. False is left for an unknown device or a destroyed
// manager.
QCoro::Task<bool> SorvaneT7Manager::_getPowerInformation(QString deviceId) {
  QPointer<SorvaneT7Manager> self(this);
  auto device = devices_.value(deviceId);
  if (!device) {
    _error(QStringLiteral("Device ") + deviceId + QStringLiteral(" not found, ignoring _getPowerInformation."));
    co_return false;
  }
  const BleValue value = co_await _readValue(deviceId, gatt::probeService, gatt::powerCharacteristic, false);
  if (!self) co_return false;
  if (!value.bytes || value.bytes->isEmpty()) co_return true;
  if (value.bytes->size() < 2) {
    // Level and charging state are bytes 0 and 1; a shorter value says nothing reliable.
    _error(QStringLiteral("Power value of ") + QString::number(value.bytes->size()) +
           QStringLiteral(" byte(s) is too short, battery information unchanged: ") + _formatBytes(*value.bytes));
    co_return true;
  }
  _updateExtendedBatteryInformation(deviceId, *value.bytes);
  // The test looks at the value just stored, not at a change from the previous one, so each
  // accepted value that reports no charging sends the command while the read mode subscription
  // exists.
  if (device->isOnReadMode() && !device->isCharging) {
    _log(QStringLiteral("Battery stopped charging, enabling read mode again."));
    // The id is asked for again because the link may have dropped during the read; without a
    // connected probe the command is skipped.
    if (const auto connectedId = connectedDeviceId()) {
      co_await _writeCommand(*connectedId, QByteArray::fromHex("5205"));
      if (!self) co_return false;
    }
  }
  // Published after the command so that one emission carries both new battery fields. Listeners
  // therefore also wait for any write spacing.
  _emit();
  co_return true;
}

// The caller must pass at least two bytes, as the size is not tested again. Bytes 87 and 1 give
// level 87 and charging. Publishing the map is left to the caller.
bool SorvaneT7Manager::_updateExtendedBatteryInformation(const QString& deviceId, const QByteArray& bytes) {
  auto device = devices_.value(deviceId);
  if (!device) {
    _error(QStringLiteral("Device ") + deviceId +
           QStringLiteral(" not found, ignoring _updateExtendedBatteryInformation."));
    return false;
  }
  device->batteryLevel = static_cast<unsigned char>(bytes[0]);
  device->isCharging = bytes[1] != 0;
  _log(QStringLiteral("Extended battery information has been updated."));
  return true;
}

// As with the power value, a failed or empty read still answers true. The map is published only
// when the value was accepted.
QCoro::Task<bool> SorvaneT7Manager::_getCalibrationInformation(QString deviceId) {
  QPointer<SorvaneT7Manager> self(this);
  if (!devices_.contains(deviceId)) {
    _error(QStringLiteral("Device ") + deviceId + QStringLiteral(" not found, ignoring _getCalibrationInformation."));
    co_return false;
  }
  const BleValue value = co_await _readValue(deviceId, gatt::probeService, gatt::calibrationCharacteristic, false);
  if (!self) co_return false;
  if (value.bytes && !value.bytes->isEmpty()) {
    if (_updateCablibrationInformation(deviceId, *value.bytes)) _emit();
  }
  co_return true;
}

// Acts as a length check with a log line: no device field changes, and the result tells the caller
// whether to publish.
bool SorvaneT7Manager::_updateCablibrationInformation(const QString& deviceId, const QByteArray& bytes) {
  if (!devices_.contains(deviceId)) {
    _error(QStringLiteral("Device ") + deviceId +
           QStringLiteral(" not found, ignoring _updateCalibrationInformation."));
    return false;
  }
  if (bytes.size() < 4) {
    _error(QStringLiteral("Calibration value of ") + QString::number(bytes.size()) +
           QStringLiteral(" byte(s) is shorter than 4, ignored: ") + _formatBytes(bytes));
    return false;
  }
  // Bytes 1, 0, 3 and 2 hold the pressure calibration; the system only transports them.
  _log(QStringLiteral("Pressure calibration information has been updated."));
  return true;
}

// Cleans a name in three steps: drop control characters, trim, then shorten to the byte limit. The
// text and bytes returned always match, so the name shown locally is the one sent.
SanitizedField SorvaneT7Manager::_sanitizeProbeField(const QString& text) {
  // Keep printable code points only (C0 controls and DEL go), by code point so that a
  // surrogate pair stays whole.
  QString kept;
  for (char32_t cp : text.toUcs4()) {
    // Removed characters leave no gap: a tab between "A" and "B" gives "AB". Ordinary spaces
    // inside the name stay.
    if (cp < 0x20 || cp == 0x7F) continue;
    kept.append(QString::fromUcs4(&cp, 1));
  }
  QString cleaned = trimmedText(kept);
  QByteArray bytes = cleaned.toUtf8();
  // The limit counts UTF-8 bytes, not characters. Eighteen letters followed by "é" make 20 bytes;
  // byte 19 is the second half of "é", so the cut moves back to 18 and the whole "é" goes. Reading
  // the byte at index 19 is valid because the size is at least 20 here.
  if (bytes.size() > kMaxNameBytes) {
    // Cut at 19 bytes, stepping back off continuation bytes so no character is split.
    int index = kMaxNameBytes;
    while (index > 0 && (static_cast<unsigned char>(bytes[index]) & 0xC0) == 0x80) --index;
    // The cut can leave a space at the end, hence the second trim, and the bytes are rebuilt from
    // the trimmed text.
    cleaned = trimmedText(QString::fromUtf8(bytes.left(index)));
    bytes = cleaned.toUtf8();
  }
  // Reached for an empty name or one of only blanks and control characters. Leaving the bytes
  // unset makes setFriendlyName stop before it writes.
  if (bytes.isEmpty())
    return SanitizedField{std::nullopt, cleaned,
                          QStringLiteral("Friendly name reduced to empty after removing control characters and "
                                         "whitespace; nothing written.")};
  return SanitizedField{bytes, cleaned, std::nullopt};
}

// Pads each byte to two lower-case hex digits, so 82 and 5 become "52 05". Empty input gives an
// empty string.
QString SorvaneT7Manager::_formatBytes(const QByteArray& bytes) {
  QStringList parts;
  for (char b : bytes) parts.append(QStringLiteral("%1").arg(static_cast<unsigned char>(b), 2, 16, QLatin1Char('0')));
  return parts.join(QLatin1Char(' '));
}

}  // namespace vx::probe
