#pragma once

// The computer's Bluetooth LE radio, as the probe driver's central (probe_driver/radio_ble_central.h)
// drives it. The radio over Qt Bluetooth lives in its own library, data/libvx_ble_radio.so, loaded
// when the first real central is made or the first look for an adapter is taken
// (probe_driver/ble_radio_library.h), so Qt Bluetooth does not load with the application.
//
// Plain values and callbacks only: operations start at once and end in a call of BleRadioEvents,
// all on the thread the radio was made on. Time limits and the meaning of the results are the
// central's business.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace vx::probe {

enum class RadioAdapterState { unavailable, off, on };

enum class RadioErrorType { adapter, connection, gatt, notFound, notSupported };

// A failure the radio reports: what kind, and the text to show.
struct RadioError {
  RadioErrorType type = RadioErrorType::gatt;
  QString text;
};

struct RadioCharacteristic {
  QString uuid;  // 128-bit, lower case
  bool canRead = false;
  bool canWrite = false;
  bool canWriteWithoutResponse = false;
  bool canNotify = false;
  bool canIndicate = false;
};

struct RadioService {
  QString uuid;  // 128-bit, lower case
  QList<RadioCharacteristic> characteristics;
};

// What the radio tells its owner. Devices are named by their address text, services and
// characteristics by their 128-bit lower-case UUID text.
class BleRadioEvents {
public:
  virtual void adapterStateChanged(RadioAdapterState state) = 0;
  // A low-energy advertisement (a new device or a fresh one of a known device).
  virtual void advertised(const QString& remoteId, const QString& name, int rssi) = 0;
  // The scan ended: its time passed or it was stopped.
  virtual void scanEnded() = 0;
  virtual void scanFailed(const RadioError& error) = 0;
  virtual void connected(const QString& remoteId) = 0;
  // The link is down (asked for or lost); the device's link stays until released.
  virtual void disconnected(const QString& remoteId) = 0;
  // The link reported a failure (connecting or listing services); typed as a connection error.
  virtual void linkFailed(const QString& remoteId, const RadioError& error) = 0;
  // Every service of the device, after discoverServices.
  virtual void servicesListed(const QString& remoteId, const QStringList& services) = 0;
  // The characteristics of one service, after discoverDetails.
  virtual void serviceDetailed(const QString& remoteId, const RadioService& service) = 0;
  // A GATT operation on the service failed (details, read, write or notification switch).
  virtual void serviceFailed(const QString& remoteId, const QString& service, const RadioError& error) = 0;
  // A notification or indication of a characteristic.
  virtual void notified(const QString& remoteId, const QString& service, const QString& characteristic,
                        const QByteArray& value) = 0;
  virtual void characteristicRead(const QString& remoteId, const QString& service, const QString& characteristic,
                                  const QByteArray& value) = 0;
  // An acknowledged write was acknowledged.
  virtual void characteristicWritten(const QString& remoteId, const QString& service,
                                     const QString& characteristic) = 0;
  // A client characteristic configuration descriptor of the service was written.
  virtual void notificationsSwitched(const QString& remoteId, const QString& service) = 0;

protected:
  ~BleRadioEvents() = default;
};

class BleRadio {
public:
  virtual ~BleRadio() = default;

  virtual bool hasAdapter() const = 0;
  virtual RadioAdapterState adapterState() const = 0;

  // Starts a low-energy scan for `timeoutMs` (0: until stopped); the error when it cannot start.
  virtual std::optional<RadioError> startScan(int timeoutMs) = 0;
  virtual void stopScan() = 0;
  // Whether a scan has seen the device (only those can be connected).
  virtual bool hasSeen(const QString& remoteId) const = 0;

  // Makes the device's link and connects it.
  virtual void connect(const QString& remoteId) = 0;
  virtual void disconnect(const QString& remoteId) = 0;
  // Drops the device's link and its services; no event of them comes after this.
  virtual void release(const QString& remoteId) = 0;

  virtual void discoverServices(const QString& remoteId) = 0;
  // Makes the service's object (replacing one made before) and discovers its characteristics;
  // false when the device does not offer the service.
  virtual bool discoverDetails(const QString& remoteId, const QString& service) = 0;
  virtual bool hasService(const QString& remoteId, const QString& service) const = 0;

  // The error when the operation cannot start (the characteristic is unknown, cannot notify).
  virtual std::optional<RadioError> read(const QString& remoteId, const QString& service,
                                         const QString& characteristic) = 0;
  // Without response nothing is acknowledged.
  virtual std::optional<RadioError> write(const QString& remoteId, const QString& service,
                                          const QString& characteristic, const QByteArray& value,
                                          bool withoutResponse) = 0;
  virtual std::optional<RadioError> setNotify(const QString& remoteId, const QString& service,
                                              const QString& characteristic, bool enable) = 0;
};

// The library's entry points: a radio telling `events` (which outlives it), owned by the caller;
// and whether the computer has a Bluetooth adapter at all.
using CreateBleRadioFunction = BleRadio* (*)(BleRadioEvents* events);
using BleAdapterPresentFunction = bool (*)();
inline constexpr const char* kCreateBleRadioSymbol = "vx_create_ble_radio";
inline constexpr const char* kBleAdapterPresentSymbol = "vx_ble_adapter_present";

}  // namespace vx::probe
