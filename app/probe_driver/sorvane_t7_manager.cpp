/*
 * Builds and shuts down the driver's shared state and gives the other driver code its clock and
 * error texts. Construction subscribes to the adapter, then sets up the scanner and the logger.
 * Adapter states arrive in _onStateChange, which stores and publishes them, while changes to the
 * device map reach listeners through _emit. dispose() closes the listening side once, and the
 * destructor runs it before tearing down the devices.
 */
#include "probe_driver/sorvane_t7_manager.h"

#include <QRegularExpression>

#include "probe_driver/ble_uuid.h"
#include "utils/spawn.h"

namespace vx::probe {

std::int64_t nowMillis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(vx::clock().now().time_since_epoch()).count();
}

// The pointer must hold an exception, because rethrowing a null one is undefined. Handlers pass
// std::current_exception().
QString errorText(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const BleError& e) {
    return e.typeName() + QStringLiteral(": ") + e.text();
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("unknown error");
  }
}

// Builds one log fragment with type, code and text. The code is the first run of 0x and four to
// eight hex digits found in the text: "failed (0x80070005)" gives 0x80070005, while "0x1F" is too
// short and gives the not-supplied note.
QString SorvaneT7Manager::_describeBleError(std::exception_ptr error) {
  QString type;
  QString text;
  try {
    std::rethrow_exception(error);
  } catch (const BleError& e) {
    type = e.typeName();
    text = e.text();
  } catch (const InvalidUuidError& e) {
    type = QStringLiteral("InvalidUuidError");
    text = QString::fromUtf8(e.what());
  } catch (const std::exception& e) {
    type = QStringLiteral("std::exception");
    text = QString::fromUtf8(e.what());
  } catch (...) {
    type = QStringLiteral("unknown");
  }
  static const QRegularExpression code(QStringLiteral("0x[0-9a-fA-F]{4,8}"));
  const auto match = code.match(text);
  const QString codeText =
      match.hasMatch() ? match.captured(0) : QStringLiteral("(not supplied; text is localized by Windows)");
  return QStringLiteral("type=") + type + QStringLiteral(" code=") + codeText + QStringLiteral(" text=\"") + text +
         QLatin1Char('"');
}

SorvaneT7Manager::SorvaneT7Manager(BleCentral& central, SorvaneT7LogSink* sink, QObject* parent)
    : QObject(parent),
      central_(central),
      logger_(sink),
      devicesController_(devices_),
      adapterStateController_(adapterState_) {
  initBluetoothAdapter();
  initScanner();
  initLogger();
  // Until this is set, _onStateChange stores and publishes states without logging them, so the
  // start state is logged once, below.
  constructed_ = true;
  // The adapter's state as found at start, so a machine without Bluetooth says so in the log.
  _log(QStringLiteral("Bluetooth adapter state: ") + toString(adapterState_));
}

SorvaneT7Manager::~SorvaneT7Manager() {
  dispose();
  for (const auto& [id, device] : devices_) _tearDownDevice(*device);
  if (adapterStateSubscription_) adapterStateSubscription_->cancel();
}

// The flag makes a second call harmless, which the destructor relies on when the owner has already
// called dispose().
void SorvaneT7Manager::dispose() {
  if (disposed_) return;
  disposed_ = true;
  disposeBluetoothAdapter();
  disposeScanner();
  // Read mode is stopped without waiting for the result.
  if (auto device = _currentDevice(); device && device->isOnReadMode()) vx::spawn(stopReadMode());
  logger_.disposeLogger();
}

std::optional<QString> SorvaneT7Manager::connectedDeviceId() const {
  for (const auto& [id, device] : devices_)
    if (device->connected()) return id;
  return std::nullopt;
}

void SorvaneT7Manager::_emit() { devicesController_.set(devices_); }

void SorvaneT7Manager::initBluetoothAdapter() {
  adapterStateSubscription_ = central_.subscribeAdapterState(this, [this](BleAdapterState s) { _onStateChange(s); });
  adapterErrorSubscription_ =
      connect(&central_, &BleCentral::adapterErrorOccurred, this, [this](const BleError& error) {
        adapterError_ = error;
        adapterStateController_.publishError(error);
      });
}

// The state is stored before it is published, so a listener that calls adapterState() sees the new
// value. Repeated states are published too, but only a real change is logged.
void SorvaneT7Manager::_onStateChange(BleAdapterState state) {
  const bool changed = state != adapterState_;
  adapterState_ = state;
  _emitAdapterState();
  if (constructed_ && changed) _log(QStringLiteral("Bluetooth adapter state changed to ") + toString(state));
}

void SorvaneT7Manager::_emitAdapterState() { adapterStateController_.publish(adapterState_); }

void SorvaneT7Manager::disposeBluetoothAdapter() {
  if (adapterStateSubscription_) adapterStateSubscription_->cancel();
  disconnect(adapterErrorSubscription_);
  adapterStateController_.close();
}

// Clearing drops events recorded by the earlier set-up steps.
void SorvaneT7Manager::initLogger() {
  logger_.clearLogEvents();
  setLogLevel();
}

void SorvaneT7Manager::setLogLevel() {
  central_.setLogLevel(BleLogLevel::info);
  // The level must be raised before the next line, since the logger starts at info and would drop
  // a debug message.
  logger_.setLevel(SorvaneT7LogLevel::debug);
  _debug(QStringLiteral("Log level set to ") + toString(SorvaneT7LogLevel::debug));
}

}  // namespace vx::probe
