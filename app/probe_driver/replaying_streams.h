#pragma once

#include <QObject>
#include <functional>
#include <optional>

#include "probe_driver/ble_types.h"
#include "probe_driver/sorvane_t7_device.h"

namespace vx::probe {

// The driver's streams as Qt signals. A listener first receives the current value, then every
// later publication, for as long as its context object lives and its subscription is not
// cancelled. Publications go out only while the stream is open and has listeners.

class DeviceMapStream : public QObject {
  Q_OBJECT
public:
  // `current` gives the map a new listener receives first.
  explicit DeviceMapStream(std::function<DeviceMap()> current, QObject* parent = nullptr)
      : QObject(parent), current_(std::move(current)) {}

  BleSubscriptionPtr listen(QObject* context, std::function<void(const DeviceMap&)> onMap,
                            std::function<void()> onDone = {});
  void publish(const DeviceMap& map);
  void close();
  bool isClosed() const { return closed_; }
  bool hasListeners() const;

signals:
  void published(const vx::probe::DeviceMap& map);
  void done();

private:
  std::function<DeviceMap()> current_;
  bool closed_ = false;
};

class AdapterStateStream : public QObject {
  Q_OBJECT
public:
  explicit AdapterStateStream(std::function<BleAdapterState()> current, QObject* parent = nullptr)
      : QObject(parent), current_(std::move(current)) {}

  // A stored error is given right after the current state, to every new listener.
  BleSubscriptionPtr listen(QObject* context, std::function<void(BleAdapterState)> onState,
                            std::function<void(const BleError&)> onError = {});
  void publish(BleAdapterState state);
  void publishError(const BleError& error);
  void setStoredError(std::optional<BleError> error) { storedError_ = std::move(error); }
  void close();
  bool isClosed() const { return closed_; }
  bool hasListeners() const;

signals:
  void published(vx::probe::BleAdapterState state);
  void failed(const vx::probe::BleError& error);

private:
  std::function<BleAdapterState()> current_;
  std::optional<BleError> storedError_;
  bool closed_ = false;
};

}  // namespace vx::probe
