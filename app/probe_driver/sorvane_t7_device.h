#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "probe_driver/ble_central.h"

namespace vx::probe {

// The central's handle of one device; its remote id is the probe's key everywhere.
struct BleDevice {
  QString remoteId;
};

// One probe in sight: its handle, the driver's subscriptions on it and its live values. The
// device map owns the devices and every published map shares the same objects, so a holder of a
// device sees its later changes.
class SorvaneT7Device {
public:
  SorvaneT7Device(BleDevice device, int rssi, BleCentral* central)
      : bleDevice(std::move(device)), rssi(rssi), central_(central) {}

  BleDevice bleDevice;
  BleSubscriptionPtr connectionStateSubscription;
  BleSubscriptionPtr batterySubscription;
  BleSubscriptionPtr readModeSubscription;
  BleSubscriptionPtr rssiSubscription;
  int rssi;
  bool isLowSignal = false;
  QList<int> rssiWindow;
  int resistance = 0;
  int pressure = 0;
  std::int64_t lastReadingAt = 0;  // wall-clock milliseconds; changes with every accepted reading
  std::optional<QString> friendlyName;
  std::optional<QString> serialNumber;
  std::optional<QString> firmwareRevision;
  int batteryLevel = 0;
  bool isCharging = false;
  std::int64_t lastWriteAt = 0;  // wall-clock milliseconds of the last command write's start

  // Whether the central's set of connected devices holds this one.
  bool connected() const { return central_ && central_->isConnected(bleDevice.remoteId); }
  const QString& deviceId() const { return bleDevice.remoteId; }
  bool isOnReadMode() const { return readModeSubscription != nullptr; }
  // The advertised name the central last saw ("Sorvane T7|" and the serial), empty when none.
  QString advertisedName() const { return central_ ? central_->advertisedName(bleDevice.remoteId) : QString(); }

private:
  QPointer<BleCentral> central_;
};

using SorvaneT7DevicePtr = std::shared_ptr<SorvaneT7Device>;

// The device map: remote id -> device, in insertion order.
class DeviceMap {
public:
  using Entry = std::pair<QString, SorvaneT7DevicePtr>;

  SorvaneT7DevicePtr value(const QString& id) const {
    for (const auto& e : entries_)
      if (e.first == id) return e.second;
    return nullptr;
  }
  bool contains(const QString& id) const { return value(id) != nullptr; }
  // Appends, or replaces in place when the id is there.
  void insert(const QString& id, SorvaneT7DevicePtr device) {
    for (auto& e : entries_)
      if (e.first == id) {
        e.second = std::move(device);
        return;
      }
    entries_.emplace_back(id, std::move(device));
  }
  void clear() { entries_.clear(); }
  qsizetype size() const { return static_cast<qsizetype>(entries_.size()); }
  bool isEmpty() const { return entries_.empty(); }
  QStringList keys() const {
    QStringList out;
    for (const auto& e : entries_) out.append(e.first);
    return out;
  }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

private:
  std::vector<Entry> entries_;
};

}  // namespace vx::probe
