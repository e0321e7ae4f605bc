#pragma once

#include <QBluetoothDeviceInfo>
#include <QHash>
#include <QPointer>
#include <memory>

#include "probe_driver/ble_central.h"

class QBluetoothDeviceDiscoveryAgent;
class QBluetoothLocalDevice;
class QLowEnergyController;
class QLowEnergyService;

namespace vx::probe {

// The computer's Bluetooth adapter through Qt Bluetooth. Without an adapter it reports the
// adapter as unavailable and refuses scans and connects with a BleError; nothing crashes.
// Qt 6.4 cannot read the signal strength of a connected device: readRssi reports "not supported".
class QtBleCentral final : public BleCentral {
  Q_OBJECT
public:
  // The limit for one GATT operation, after which it fails as timed out.
  static constexpr milliseconds kOperationLimit{10000};

  explicit QtBleCentral(QObject* parent = nullptr);
  ~QtBleCentral() override;

  // Whether the computer has a Bluetooth adapter at all.
  static bool adapterPresent();

  bool isSupported() const override { return hasAdapter_; }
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
  struct Link {
    QPointer<QLowEnergyController> controller;
    QHash<QString, QPointer<QLowEnergyService>> services;  // 128-bit uuid -> service object
  };
  void refreshAdapterState();
  void scheduleAging();
  void requireAdapter() const;
  Link& requireLink(const QString& remoteId);
  QLowEnergyService* requireService(const QString& remoteId, const QString& service);
  void dropLink(const QString& remoteId);

  bool hasAdapter_ = false;
  QBluetoothLocalDevice* local_ = nullptr;
  QBluetoothDeviceDiscoveryAgent* agent_ = nullptr;
  Clock::TimerId agingTimer_ = 0;
  QHash<QString, QBluetoothDeviceInfo> seen_;
  QHash<QString, Link> links_;
};

}  // namespace vx::probe
