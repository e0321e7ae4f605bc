#include "probe_driver/ble_types.h"

#include "probe_driver/ble_uuid.h"

namespace vx::probe {

QString toString(BleAdapterState state) {
  switch (state) {
    case BleAdapterState::unknown: return QStringLiteral("unknown");
    case BleAdapterState::unavailable: return QStringLiteral("unavailable");
    case BleAdapterState::unauthorized: return QStringLiteral("unauthorized");
    case BleAdapterState::turningOn: return QStringLiteral("turningOn");
    case BleAdapterState::on: return QStringLiteral("on");
    case BleAdapterState::turningOff: return QStringLiteral("turningOff");
    case BleAdapterState::off: return QStringLiteral("off");
  }
  return QStringLiteral("unknown");
}

QString toString(BleConnectionState state) {
  switch (state) {
    case BleConnectionState::disconnected: return QStringLiteral("disconnected");
    case BleConnectionState::connecting: return QStringLiteral("connecting");
    case BleConnectionState::connected: return QStringLiteral("connected");
    case BleConnectionState::disconnecting: return QStringLiteral("disconnecting");
  }
  return QStringLiteral("disconnected");
}

BleError::BleError(QString typeName, QString text)
    : typeName_(std::move(typeName)),
      text_(std::move(text)),
      what_((typeName_ + QStringLiteral(": ") + text_).toUtf8()) {}

QString BleService::displayUuid() const { return BleUuidParser::shortForm(uuid); }

}  // namespace vx::probe
