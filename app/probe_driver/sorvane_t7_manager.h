#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <exception>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "probe_driver/ble_central.h"
#include "probe_driver/completion.h"
#include "probe_driver/firmware_update_client.h"
#include "probe_driver/replaying_streams.h"
#include "probe_driver/sorvane_t7_device.h"
#include "probe_driver/sorvane_t7_logger.h"

namespace vx::probe {

// The result of every characteristic read: the bytes (none when the read failed) and, when
// decoding was asked for, their UTF-8 text with malformed sequences replaced.
struct BleValue {
  std::optional<QByteArray> bytes;
  std::optional<QString> decodedValue;
  static BleValue of(const QByteArray& bytes, bool decode) {
    return BleValue{bytes, decode ? std::optional<QString>(QString::fromUtf8(bytes)) : std::nullopt};
  }
};

// The payload of the friendly-name command: the bytes to send, the cleaned text, or why nothing
// is left.
struct SanitizedField {
  std::optional<QByteArray> bytes;
  QString text;
  std::optional<QString> error;
};

// The probe driver: scans for probes, keeps one SorvaneT7Device per probe in sight, connects to
// one of them, drives it and reports everything through two replaying streams (the device map and
// the adapter state). One manager serves the whole run. Operations never throw to their caller:
// they answer a success flag and log why something failed. Everything runs on the UI thread;
// time goes through vx::clock().
//
// The implementation is split by concern over several source files: scanning, the
// characteristic bridge, read mode, set-up and actions, connection and link supervision.
class SorvaneT7Manager : public QObject {
  Q_OBJECT
public:
  static constexpr milliseconds kWriteSpacing{100};
  static constexpr milliseconds kWriteRetest{20};
  static constexpr milliseconds kScanResultAge{6000};
  static constexpr milliseconds kConnectLimit{10000};
  static constexpr milliseconds kDiscoveryLimit{10000};
  static constexpr milliseconds kReconnectPause{1000};
  static constexpr int kReconnectAttempts = 2;
  static constexpr milliseconds kRssiPoll{4000};
  static constexpr int kRssiWindow = 5;
  static constexpr double kLowSignalAverage = -90.0;
  static constexpr int kRssiUpdateDelta = 8;
  static constexpr int kAdmitRssi = -80;
  static constexpr int kRediscoveredDelta = 16;
  static constexpr milliseconds kReadModeReset{500};
  static constexpr int kMaxVolume = 10;
  static constexpr int kPointChime = 5;
  static constexpr int kExamCompleteChime = 6;
  static constexpr milliseconds kBootloaderScan{3000};
  static constexpr milliseconds kBootloaderResultAge{6000};
  static constexpr milliseconds kBootloaderWait{3000};
  static constexpr milliseconds kAdapterOnLimit{10000};

  // `central` must outlive the manager; `sink` (not owned) receives printed log lines, Qt's
  // logging when none.
  explicit SorvaneT7Manager(BleCentral& central, SorvaneT7LogSink* sink = nullptr, QObject* parent = nullptr);
  ~SorvaneT7Manager() override;
  // Stops listening, closes the streams and stops read mode; the probe stays connected.
  void dispose();

  BleCentral& central() const { return central_; }
  SorvaneT7Logger& logger() { return logger_; }
  const DeviceMap& devices() const { return devices_; }
  // The remote id of the first device, in map order, that the central reports connected.
  std::optional<QString> connectedDeviceId() const;
  // The device map: each listener first gets the current map, then every publication.
  DeviceMapStream& seededStream() { return devicesController_; }
  // The adapter state: the current state, a stored adapter error, then every later state and error.
  AdapterStateStream& seededAdapterStream() { return adapterStateController_; }
  BleAdapterState adapterState() const { return adapterState_; }
  const std::optional<BleError>& adapterError() const { return adapterError_; }
  bool isDisconnectExpected() const { return isDisconnectExpected_; }

  // --- scanning
  // Starts a scan without a time limit whose results age out after 6 s; with `clear` the known
  // probes are forgotten first. False when refused or when the central failed to start.
  QCoro::Task<bool> startScan(bool clear = false);
  QCoro::Task<bool> stopScan();
  // Disconnects the connected probe (not waiting), tears every device down and empties the map.
  void forgetAllDevices();

  // --- read mode, set-up and actions (on the connected probe)
  QCoro::Task<> startReadMode();
  QCoro::Task<> stopReadMode();
  // The pressure window; on the wire the lower bound goes first.
  QCoro::Task<bool> setMeasurementParameters(int upper, int lower);
  QCoro::Task<bool> setVolume(int volume);
  QCoro::Task<bool> setFriendlyName(QString name);
  QCoro::Task<bool> playTones(QByteArray bytes);
  QCoro::Task<bool> playChime(int number);
  QCoro::Task<bool> playTone(int first, int second);
  QCoro::Task<bool> playTestTone();
  // 0: point chime, 1: exam-complete chime (both not waited for), 2: find-me tones at full volume.
  QCoro::Task<bool> buhBeep(int type);

  // --- firmware update hand-over
  // Switches the connected probe into its bootloader through the buttonless DFU characteristic;
  // the probe then drops the link, which is expected. A probe without that characteristic, or
  // one that refuses its notifications, throws the central's error.
  QCoro::Task<bool> enterDfu();
  // Finds the probe in its bootloader ("Sorvane-DFU"), unpacks the package file, connects and
  // runs the installed firmware-update client, then disconnects. False (logged) when Bluetooth is
  // not supported, the adapter is not on within 10 s or no bootloader answers the scan. Errors of
  // the file, the unpacking, the connection and the transfer are thrown, after the bootloader
  // link has been closed.
  QCoro::Task<bool> performDfu(QString firmwareFile, dfu::DfuProgressState& progress);
  // Waits until the installed firmware-update client has loaded its settings (at once without one).
  static QCoro::Task<> waitForNrfBleDfuCompletion();

  // --- connection
  // One connect at a time; a call for another probe while one runs waits for it, then connects.
  QCoro::Task<bool> connectDevice(QString deviceId);
  QCoro::Task<bool> disconnectDevice();

  // --- helpers of the characteristic bridge with no state of their own
  static SanitizedField _sanitizeProbeField(const QString& text);
  static QString _formatBytes(const QByteArray& bytes);
  static QString _describeBleError(std::exception_ptr error);

private:
  // Tests reach the bridge operations directly.
  friend class SorvaneT7ManagerTestAccess;
  struct PendingConnect {
    QString deviceId;
    std::shared_ptr<Completion<bool>> result;
  };
  struct RssiPoll {
    Clock::TimerId timer = 0;
    bool reading = false;
    bool cancelled = false;
  };

  // Device map and adapter plumbing.
  void _emit();
  void initBluetoothAdapter();
  void _onStateChange(BleAdapterState state);
  void _emitAdapterState();
  void disposeBluetoothAdapter();
  void initLogger();
  void setLogLevel();
  void _log(const QString& message) { logger_.log(message); }
  void _debug(const QString& message) { logger_.debug(message); }
  void _verbose(const QString& message) { logger_.verbose(message); }
  void _error(const QString& message) { logger_.error(message); }

  // Scanner.
  void initScanner();
  void disposeScanner();
  void _onScan(const QList<BleScanResult>& results);
  void _tearDownDevice(SorvaneT7Device& device);

  // Characteristic bridge.
  SorvaneT7DevicePtr _currentDevice() const;
  // Throws when the last discovery of the device has no such characteristic.
  void _lookupCharacteristic(const QString& deviceId, const QString& service, const QString& characteristic) const;
  QCoro::Task<bool> _writeValue(QString deviceId, QString service, QString characteristic, QByteArray bytes);
  QCoro::Task<bool> _writeCommand(QString deviceId, QByteArray bytes);
  QCoro::Task<BleValue> _readValue(QString deviceId, QString service, QString characteristic, bool decodeValue = true);
  QCoro::Task<bool> _getPowerInformation(QString deviceId);
  bool _updateExtendedBatteryInformation(const QString& deviceId, const QByteArray& bytes);
  QCoro::Task<bool> _getCalibrationInformation(QString deviceId);
  bool _updateCablibrationInformation(const QString& deviceId, const QByteArray& bytes);

  // Actions on the connected probe.
  // The connected probe's id; without one, logs "No device connected, ignoring <action>." and
  // gives none.
  std::optional<QString> _connectedIdFor(const QString& action);
  // Writes `bytes` to the connected probe's command characteristic and logs `done` (when given)
  // after a successful write. False without a connected probe or when the write failed (both
  // logged).
  QCoro::Task<bool> _sendCommand(QString action, QByteArray bytes, QString done = {});

  // Read mode.
  // The connected probe for switching read mode; none (logged) without one.
  SorvaneT7DevicePtr _readModeDevice(const QString& action);
  void _onReading(SorvaneT7Device& device, const QByteArray& bytes);

  // Connection handler.
  QCoro::Task<bool> _connectDeviceInternal(QString deviceId);
  QCoro::Task<bool> _discoverServices(QString deviceId);
  QCoro::Task<bool> _handleServiceDiscovery(QString deviceId, BleService service);
  QCoro::Task<bool> _getDeviceInformation(QString deviceId);
  void _startConnectionStateListener(const QString& deviceId);
  QCoro::Task<> _attemptReconnect(QString deviceId);
  bool _startRssiSubscription(const QString& deviceId);
  void _scheduleRssiTick(const QString& deviceId, std::weak_ptr<RssiPoll> poll);
  QCoro::Task<> _pollRssi(QString deviceId, std::weak_ptr<RssiPoll> poll);
  void _onRssi(const QString& deviceId, int value);

  // Firmware update hand-over.
  // True once the adapter is on, false when it is not within kAdapterOnLimit.
  QCoro::Task<bool> _waitForAdapterOn();

  BleCentral& central_;
  SorvaneT7Logger logger_;
  DeviceMap devices_;
  DeviceMapStream devicesController_;
  QMetaObject::Connection scanResultsSubscription_;
  bool isDisconnectExpected_ = false;
  std::optional<PendingConnect> pendingConnect_;
  BleAdapterState adapterState_ = BleAdapterState::unknown;
  AdapterStateStream adapterStateController_;
  std::optional<BleError> adapterError_;
  BleSubscriptionPtr adapterStateSubscription_;
  QMetaObject::Connection adapterErrorSubscription_;
  QSet<QString> reconnecting_;
  bool constructed_ = false;
  bool disposed_ = false;
};

// Bytes as the log writes them: "[32, 1, 1]".
QString decimalList(const QByteArray& bytes);
// Wall-clock milliseconds since the epoch on the installed clock.
std::int64_t nowMillis();
// The text of an error for log lines ("Error: " ...).
QString errorText(std::exception_ptr error);

}  // namespace vx::probe
