#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <map>
#include <memory>
#include <tuple>

#include <qcoro/qcorotask.h>

#include "probe_driver/ble_types.h"
#include "utils/clock.h"
#include "utils/replaying_value.h"

namespace vx::probe {

// The Bluetooth LE central the probe driver talks through. Implementations: RadioBleCentral (the
// computer's adapter through the radio library) and SimulatedBleCentral (simulated probes on the
// installed clock). The base class keeps what both share: the adapter state, the scan-result
// table with its aging, the connected set and the connection-state stream, the services of the
// last discovery, the last value of each characteristic and the cancel-at-link-loss
// registrations. Operations that touch the air are coroutines that throw BleError.
class BleCentral : public QObject {
  Q_OBJECT
public:
  explicit BleCentral(QObject* parent = nullptr);
  ~BleCentral() override;

  // How long a subscription registered with `delayed` outlives the link.
  static constexpr milliseconds kDelayedCancel{500};

  // --- adapter
  virtual bool isSupported() const = 0;
  BleAdapterState adapterState() const { return adapterState_.value(); }
  // Calls `onState` with the current state at once, then with every change while `context`
  // lives and the subscription is not cancelled.
  BleSubscriptionPtr subscribeAdapterState(QObject* context, std::function<void(BleAdapterState)> onState);
  virtual void setLogLevel(BleLogLevel level) { logLevel_ = level; }
  BleLogLevel logLevel() const { return logLevel_; }

  // --- scanning
  bool isScanning() const { return scanning_; }
  virtual QCoro::Task<> startScan(BleScanOptions options) = 0;
  virtual QCoro::Task<> stopScan() = 0;
  // The current results, in the order they were first seen.
  QList<BleScanResult> scanResults() const;
  // The advertised name last seen for a device, empty when none.
  QString advertisedName(const QString& remoteId) const { return names_.value(remoteId); }

  // --- connections
  QStringList connectedDevices() const;
  bool isConnected(const QString& remoteId) const;
  BleConnectionState connectionState(const QString& remoteId) const;
  // Connects within `timeout`; a device already connected is left as it is.
  virtual QCoro::Task<> connect(QString remoteId, milliseconds timeout) = 0;
  virtual QCoro::Task<> disconnect(QString remoteId) = 0;
  // Calls `onState` with the current state at once, then with every change of that device.
  BleSubscriptionPtr subscribeConnectionState(const QString& remoteId, QObject* context,
                                              std::function<void(BleConnectionState)> onState);

  // --- GATT
  // Discovers every service and then their characteristics; the list is kept for `services`.
  virtual QCoro::Task<QList<BleService>> discoverServices(QString remoteId) = 0;
  // The services of the last discovery of a device (empty before one).
  QList<BleService> services(const QString& remoteId) const { return services_.value(remoteId); }
  virtual QCoro::Task<QByteArray> read(QString remoteId, QString service, QString characteristic) = 0;
  virtual QCoro::Task<> write(QString remoteId, QString service, QString characteristic, QByteArray value,
                              bool withoutResponse) = 0;
  virtual QCoro::Task<> setNotifyValue(QString remoteId, QString service, QString characteristic, bool enable) = 0;
  // The value stream of one characteristic: notifications, reads and this central's own writes.
  // With `replayLast` a value seen before is given at once.
  BleSubscriptionPtr subscribeValues(const QString& remoteId, const QString& service, const QString& characteristic,
                                     QObject* context, std::function<void(const QByteArray&)> onValue,
                                     bool replayLast = false);
  std::optional<QByteArray> lastValue(const QString& remoteId, const QString& service,
                                      const QString& characteristic) const;
  // Signal strength of a connected device in dBm.
  virtual QCoro::Task<int> readRssi(QString remoteId) = 0;

  // Cancels `subscription` when the link of the device drops. With `next`, a registration made
  // while the link is down waits for the next drop instead of cancelling at once; with
  // `delayed`, the cancel comes kDelayedCancel after the drop.
  void cancelWhenDisconnected(const QString& remoteId, BleSubscriptionPtr subscription, bool next = false,
                              bool delayed = false);

signals:
  void adapterStateChanged(vx::probe::BleAdapterState state);
  void adapterErrorOccurred(const vx::probe::BleError& error);
  void scanningChanged(bool scanning);
  // The full list of current results, after each change.
  void scanResultsChanged(const QList<vx::probe::BleScanResult>& results);
  void connectionStateChanged(const QString& remoteId, vx::probe::BleConnectionState state);
  void valueChanged(const QString& remoteId, const QString& service, const QString& characteristic,
                    const QByteArray& value);

protected:
  void setAdapterState(BleAdapterState state);
  void reportAdapterError(const BleError& error);
  void setScanning(bool scanning);
  // Starts a fresh result table for a scan with these options.
  void beginScanResults(const BleScanOptions& options);
  // One advertisement; results that the scan's name filter rejects are ignored. Publishes.
  void seeAdvertisement(const QString& remoteId, const QString& name, int rssi);
  // Drops results older than the scan's removeIfGone; publishes when one went.
  void ageScanResults();
  // Records a state change: keeps the connected set, ends registrations at a drop, notifies.
  void setConnectionState(const QString& remoteId, BleConnectionState state);
  void setServices(const QString& remoteId, QList<BleService> services);
  // Records and publishes one value of a characteristic.
  void publishValue(const QString& remoteId, const QString& service, const QString& characteristic,
                    const QByteArray& value);

private:
  struct Registration {
    BleSubscriptionPtr subscription;
    bool delayed = false;
  };
  using ValueKey = std::tuple<QString, QString, QString>;  // remote id, service, characteristic
  // The stream of one device's connection state (disconnected until told otherwise), made on
  // first use.
  vx::ReplayingValue<BleConnectionState>& connectionStream(const QString& remoteId);
  // The stream of one characteristic's values (none until the first), made on first use.
  vx::ReplayingValue<QByteArray>& valueStream(const ValueKey& key);

  vx::ReplayingValue<BleAdapterState> adapterState_{BleAdapterState::unknown};
  BleLogLevel logLevel_ = BleLogLevel::none;
  bool scanning_ = false;
  BleScanOptions scanOptions_;
  QList<BleScanResult> results_;
  QHash<QString, QString> names_;
  std::map<QString, std::unique_ptr<vx::ReplayingValue<BleConnectionState>>> states_;
  QStringList connected_;  // in connection order
  QHash<QString, QList<BleService>> services_;
  std::map<ValueKey, std::unique_ptr<vx::ReplayingValue<QByteArray>>> values_;
  QHash<QString, QList<Registration>> registrations_;
};

}  // namespace vx::probe
