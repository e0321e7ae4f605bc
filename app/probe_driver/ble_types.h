#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "utils/subscription.h"

// Plain values that cross the Bluetooth LE seam between the probe driver and a central.
namespace vx::probe {

using std::chrono::milliseconds;

// The computer's Bluetooth adapter as the central reports it.
enum class BleAdapterState { unknown, unavailable, unauthorized, turningOn, on, turningOff, off };
QString toString(BleAdapterState state);

enum class BleConnectionState { disconnected, connecting, connected, disconnecting };
QString toString(BleConnectionState state);

// The central's own diagnostic level; the driver asks for one at start.
enum class BleLogLevel { none, error, warning, info, debug, verbose };

// Every failure of a central: a type name (what kind of failure) and a text. Texts of GATT
// failures carry the protocol's error code as "0x" and four hex digits where there is one.
class BleError : public std::exception {
public:
  BleError(QString typeName, QString text);
  const QString& typeName() const { return typeName_; }
  const QString& text() const { return text_; }
  const char* what() const noexcept override { return what_.constData(); }

private:
  QString typeName_;
  QString text_;
  QByteArray what_;
};

// Kinds of BleError the centrals raise.
namespace ble_error {
inline const QString adapter = QStringLiteral("BleAdapterError");  // no adapter, adapter off
inline const QString timeout = QStringLiteral("BleTimeoutError");  // a limit passed
inline const QString connection = QStringLiteral("BleConnectionError");  // refused, link down
inline const QString gatt = QStringLiteral("BleGattError");  // the peer refused an operation
inline const QString notFound = QStringLiteral("BleNotFoundError");  // unknown device, service or characteristic
inline const QString notSupported = QStringLiteral("BleNotSupportedError");
}  // namespace ble_error

struct BleCharacteristic {
  QString uuid;  // 128-bit, lower case
  bool canRead = false;
  bool canWrite = false;
  bool canWriteWithoutResponse = false;
  bool canNotify = false;
  bool canIndicate = false;
};

struct BleService {
  QString uuid;  // 128-bit, lower case
  QList<BleCharacteristic> characteristics;
  // How the central shows the UUID: the short form for UUIDs on the Bluetooth base.
  QString displayUuid() const;
};

struct BleScanResult {
  QString remoteId;
  QString advertisedName;  // empty when the device advertised none
  int rssi = 0;
  milliseconds lastSeen{0};  // on the monotonic clock
  bool operator==(const BleScanResult&) const = default;
};

struct BleScanOptions {
  QStringList withServices;  // empty: any
  QStringList withNames;  // exact advertised names; empty: any
  std::optional<milliseconds> timeout;  // none: until stopped
  std::optional<milliseconds> removeIfGone;  // drop results not refreshed for this long
};

// A cancellable registration: a value listener, a connection-state watch, a poll.
using BleSubscription = vx::Subscription;
using BleSubscriptionPtr = vx::SubscriptionPtr;

}  // namespace vx::probe
