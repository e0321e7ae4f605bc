#pragma once

#include <QObject>
#include <QSet>
#include <functional>
#include <memory>

#include "probe_driver/ble_central.h"
#include "probe_driver/ble_radio/ble_radio.h"

namespace vx::probe {

// The radio's events as Qt signals, so the central's waits (SignalWait) connect to them as to
// any other signal.
class BleRadioRelay final : public QObject, public BleRadioEvents {
  Q_OBJECT
public:
  using QObject::QObject;

  void adapterStateChanged(RadioAdapterState state) override { emit adapterChanged(state); }
  void advertised(const QString& remoteId, const QString& name, int rssi) override {
    emit advertisement(remoteId, name, rssi);
  }
  void scanEnded() override { emit scanOver(); }
  void scanFailed(const RadioError& error) override { emit scanError(error); }
  void connected(const QString& remoteId) override { emit linkUp(remoteId); }
  void disconnected(const QString& remoteId) override { emit linkDown(remoteId); }
  void linkFailed(const QString& remoteId, const RadioError& error) override { emit linkError(remoteId, error); }
  void servicesListed(const QString& remoteId, const QStringList& services) override {
    emit serviceList(remoteId, services);
  }
  void serviceDetailed(const QString& remoteId, const RadioService& service) override {
    emit serviceDetails(remoteId, service);
  }
  void serviceFailed(const QString& remoteId, const QString& service, const RadioError& error) override {
    emit serviceError(remoteId, service, error);
  }
  void notified(const QString& remoteId, const QString& service, const QString& characteristic,
                const QByteArray& value) override {
    emit notification(remoteId, service, characteristic, value);
  }
  void characteristicRead(const QString& remoteId, const QString& service, const QString& characteristic,
                          const QByteArray& value) override {
    emit readDone(remoteId, service, characteristic, value);
  }
  void characteristicWritten(const QString& remoteId, const QString& service, const QString& characteristic) override {
    emit writeDone(remoteId, service, characteristic);
  }
  void notificationsSwitched(const QString& remoteId, const QString& service) override {
    emit notifySwitchDone(remoteId, service);
  }

signals:
  void adapterChanged(vx::probe::RadioAdapterState state);
  void advertisement(const QString& remoteId, const QString& name, int rssi);
  void scanOver();
  void scanError(const vx::probe::RadioError& error);
  void linkUp(const QString& remoteId);
  void linkDown(const QString& remoteId);
  void linkError(const QString& remoteId, const vx::probe::RadioError& error);
  void serviceList(const QString& remoteId, const QStringList& services);
  void serviceDetails(const QString& remoteId, const vx::probe::RadioService& service);
  void serviceError(const QString& remoteId, const QString& service, const vx::probe::RadioError& error);
  void notification(const QString& remoteId, const QString& service, const QString& characteristic,
                    const QByteArray& value);
  void readDone(const QString& remoteId, const QString& service, const QString& characteristic,
                const QByteArray& value);
  void writeDone(const QString& remoteId, const QString& service, const QString& characteristic);
  void notifySwitchDone(const QString& remoteId, const QString& service);
};

// The computer's Bluetooth adapter through the radio library (ble_radio_library.h), loaded when
// the first such central is made. Without an adapter, or when the library cannot be loaded, it
// reports the adapter as unavailable and refuses scans and connects with a BleError; nothing
// crashes. Each operation waits at most its limit on the installed clock.
// Qt 6.4 cannot read the signal strength of a connected device: readRssi reports "not supported".
class RadioBleCentral final : public BleCentral {
  Q_OBJECT
public:
  // The limit for one GATT operation, after which it fails as timed out.
  static constexpr milliseconds kOperationLimit{10000};

  // Makes the radio telling `events`, or gives null with the reason in `failure`.
  using RadioMaker = std::function<std::unique_ptr<BleRadio>(BleRadioEvents& events, QString& failure)>;

  // On the radio library beside the application's.
  explicit RadioBleCentral(QObject* parent = nullptr);
  explicit RadioBleCentral(const RadioMaker& make, QObject* parent = nullptr);
  ~RadioBleCentral() override;

  bool isSupported() const override { return radio_ && radio_->hasAdapter(); }
  QCoro::Task<> startScan(BleScanOptions options) override;
  QCoro::Task<> stopScan() override;
  QCoro::Task<> connect(QString remoteId, milliseconds timeout) override;
  QCoro::Task<> disconnect(QString remoteId) override;
  QCoro::Task<QList<BleService>> discoverServices(QString remoteId) override;
  QCoro::Task<QByteArray> read(QString remoteId, QString service, QString characteristic) override;
  QCoro::Task<> write(QString remoteId, QString service, QString characteristic, QByteArray value,
                      bool withoutResponse) override;
  QCoro::Task<> setNotifyValue(QString remoteId, QString service, QString characteristic, bool enable) override;
  QCoro::Task<int> readRssi(QString remoteId) override;

private:
  void refreshAdapterState();
  void scheduleAging();
  void requireAdapter() const;
  void requireLink(const QString& remoteId) const;
  void requireService(const QString& remoteId, const QString& service) const;
  void dropLink(const QString& remoteId);

  BleRadioRelay relay_;
  std::unique_ptr<BleRadio> radio_;  // null when the library could not be loaded
  QString failure_;  // why there is no radio
  Clock::TimerId agingTimer_ = 0;
  QSet<QString> links_;  // devices with a link of the radio
};

}  // namespace vx::probe
