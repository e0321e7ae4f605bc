/*
 * Runs the driver's BLE operations on Qt's Bluetooth classes and turns their signals into
 * awaitable tasks. A device goes through startScan, connect and discoverServices before read,
 * write or setNotifyValue can work, because each stage uses what an earlier one stored: seen_
 * holds the scanned devices, links_ the controller and service objects of each link. An operation
 * attaches its handlers, sends its request and then awaits the answer within a limit. The central
 * or a link can go away during a co_await, so QPointers are checked afterwards before members are
 * used.
 */
#include "probe_driver/qt_ble_central.h"

#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothLocalDevice>
#include <QLowEnergyController>
#include <QLowEnergyService>
#include <QPointer>

#include "probe_driver/ble_uuid.h"
#include "probe_driver/signal_wait.h"

namespace vx::probe {
namespace {

using namespace std::chrono_literals;
constexpr milliseconds kAgingInterval = 1000ms;

// Gives the dashed lower-case form of the constants in probe_gatt.h. The keys of a link's services
// map are made with it, so lookups must use the same form.
QString uuidText(const QBluetoothUuid& uuid) { return uuid.toString(QUuid::WithoutBraces).toLower(); }

BleError noAdapter() { return BleError(ble_error::adapter, QStringLiteral("No Bluetooth adapter on this computer")); }

QString serviceErrorText(QLowEnergyService::ServiceError e) {
  switch (e) {
    case QLowEnergyService::OperationError: return QStringLiteral("GATT error 0x0001: operation error");
    case QLowEnergyService::CharacteristicWriteError: return QStringLiteral("GATT error 0x0003: write failed");
    case QLowEnergyService::DescriptorWriteError: return QStringLiteral("GATT error 0x0003: descriptor write failed");
    case QLowEnergyService::CharacteristicReadError: return QStringLiteral("GATT error 0x0002: read failed");
    case QLowEnergyService::DescriptorReadError: return QStringLiteral("GATT error 0x0002: descriptor read failed");
    case QLowEnergyService::UnknownError: break;
    case QLowEnergyService::NoError: break;
  }
  return QStringLiteral("GATT error: unknown");
}

// Makes an error of `service` fail the wait.
template <typename T>
void failOnServiceError(SignalWait<T>& wait, QLowEnergyService* service, QObject* context) {
  // The handler captures the completion and not the wait, which lives in the calling coroutine's
  // frame.
  auto done = wait.completion();
  wait.on(service, &QLowEnergyService::errorOccurred, context, [done](QLowEnergyService::ServiceError e) {
    done->fail(std::make_exception_ptr(BleError(ble_error::gatt, serviceErrorText(e))));
  });
}

}  // namespace

bool QtBleCentral::adapterPresent() { return !QBluetoothLocalDevice::allDevices().isEmpty(); }

QtBleCentral::QtBleCentral(QObject* parent) : BleCentral(parent) {
  // The adapter is looked for once, here; refreshAdapterState and requireAdapter go by this flag
  // from then on.
  hasAdapter_ = adapterPresent();
  if (hasAdapter_) {
    local_ = new QBluetoothLocalDevice(this);
    QObject::connect(local_, &QBluetoothLocalDevice::hostModeStateChanged, this, [this] { refreshAdapterState(); });
  }
  // The signal reports only later changes, so the first state is read here. Without an adapter
  // this call sets the state to unavailable.
  refreshAdapterState();
}

// The aging callback captures this and must not fire after destruction.
QtBleCentral::~QtBleCentral() { vx::clock().cancel(agingTimer_); }

void QtBleCentral::refreshAdapterState() {
  if (!hasAdapter_ || !local_ || !local_->isValid()) {
    setAdapterState(BleAdapterState::unavailable);
    return;
  }
  // Each host mode other than powered off counts as on, whether or not the computer is
  // discoverable.
  setAdapterState(local_->hostMode() == QBluetoothLocalDevice::HostPoweredOff ? BleAdapterState::off
                                                                              : BleAdapterState::on);
}

void QtBleCentral::requireAdapter() const {
  if (!hasAdapter_) throw noAdapter();
  if (adapterState() != BleAdapterState::on)
    throw BleError(ble_error::adapter, QStringLiteral("Bluetooth adapter is ") + toString(adapterState()));
}

QCoro::Task<> QtBleCentral::startScan(BleScanOptions options) {
  // Thrown inside a coroutine, the error reaches the caller through the returned task, not at the
  // call itself.
  requireAdapter();
  // The agent is made on the first scan and reused. Connecting its signals again on each scan
  // would run every handler several times per result.
  if (!agent_) {
    agent_ = new QBluetoothDeviceDiscoveryAgent(this);
    QObject::connect(agent_, &QBluetoothDeviceDiscoveryAgent::deviceDiscovered, this,
                     [this](const QBluetoothDeviceInfo& info) {
                       // The configuration is a set of flags: a dual-mode device passes, a
                       // classic-only one is skipped.
                       if (!(info.coreConfigurations() & QBluetoothDeviceInfo::LowEnergyCoreConfiguration)) return;
                       const QString id = info.address().toString();
                       // The full device info is kept because connect() needs it to create the
                       // controller; the address text alone would not do.
                       seen_[id] = info;
                       seeAdvertisement(id, info.name(), info.rssi());
                     });
    QObject::connect(agent_, &QBluetoothDeviceDiscoveryAgent::deviceUpdated, this,
                     [this](const QBluetoothDeviceInfo& info, QBluetoothDeviceInfo::Fields) {
                       const QString id = info.address().toString();
                       seen_[id] = info;
                       seeAdvertisement(id, info.name(), info.rssi());
                     });
    // Qt ends a scan with finished when its time is up and with canceled after stop(), so both
    // clear the scanning flag.
    QObject::connect(agent_, &QBluetoothDeviceDiscoveryAgent::finished, this, [this] { setScanning(false); });
    QObject::connect(agent_, &QBluetoothDeviceDiscoveryAgent::canceled, this, [this] { setScanning(false); });
    QObject::connect(agent_, &QBluetoothDeviceDiscoveryAgent::errorOccurred, this,
                     [this](QBluetoothDeviceDiscoveryAgent::Error) {
                       setScanning(false);
                       reportAdapterError(BleError(ble_error::adapter, agent_->errorString()));
                     });
  }
  // Qt takes milliseconds here, and 0 lets the scan run until it is stopped.
  agent_->setLowEnergyDiscoveryTimeout(options.timeout ? static_cast<int>(options.timeout->count()) : 0);
  // The results and the scanning flag are set up before start(), so that signals raised from
  // inside it find the new scan in place.
  beginScanResults(options);
  setScanning(true);
  agent_->start(QBluetoothDeviceDiscoveryAgent::LowEnergyMethod);
  // A start that fails at once shows in error(); it is turned into an exception so that the caller
  // does not wait for results.
  if (agent_->error() != QBluetoothDeviceDiscoveryAgent::NoError) {
    setScanning(false);
    throw BleError(ble_error::adapter, agent_->errorString());
  }
  // Results that are not refreshed age out.
  vx::clock().cancel(agingTimer_);
  scheduleAging();
  co_return;
}

void QtBleCentral::scheduleAging() {
  // Each run arms the next one only while a scan is on. When a scan ends by itself after 2.5 s,
  // one more pass comes at about 3 s and the chain stops.
  agingTimer_ = vx::clock().schedule(kAgingInterval, this, [this] {
    ageScanResults();
    if (isScanning()) scheduleAging();
  });
}

QCoro::Task<> QtBleCentral::stopScan() {
  vx::clock().cancel(agingTimer_);
  agingTimer_ = 0;
  if (agent_ && agent_->isActive()) agent_->stop();
  // Set at once, without waiting for the canceled signal, whose handler then sets the same value
  // again.
  setScanning(false);
  co_return;
}

QtBleCentral::Link& QtBleCentral::requireLink(const QString& remoteId) {
  auto it = links_.find(remoteId);
  // A link entry exists from the start of connect(), so finding one is not enough: the device must
  // also have reached the connected state. The returned reference must not be kept across a
  // co_await, since dropLink removes the entry.
  if (it == links_.end() || !it->controller || !isConnected(remoteId))
    throw BleError(ble_error::connection, QStringLiteral("Device ") + remoteId + QStringLiteral(" is not connected"));
  return *it;
}

QLowEnergyService* QtBleCentral::requireService(const QString& remoteId, const QString& service) {
  Link& link = requireLink(remoteId);
  // The map is filled by discoverServices, so before that call each service counts as not
  // discovered. The key is the full form: "180a" finds nothing.
  auto* s = link.services.value(service).data();
  if (!s) throw BleError(ble_error::notFound, QStringLiteral("Service ") + service + QStringLiteral(" not discovered"));
  return s;
}

void QtBleCentral::dropLink(const QString& remoteId) {
  // The entry leaves the map first, so code reacting to the state change no longer finds the link.
  // A second call for the same device takes an empty link and only sets the state again.
  auto link = links_.take(remoteId);
  for (auto& s : link.services)
    if (s) s->deleteLater();
  // deleteLater is needed because dropLink also runs from the controller's own disconnected
  // signal, and deleting the sender there would crash.
  if (link.controller) link.controller->deleteLater();
  setConnectionState(remoteId, BleConnectionState::disconnected);
}

QCoro::Task<> QtBleCentral::connect(QString remoteId, milliseconds timeout) {
  // Turns null if the central is destroyed while this coroutine is suspended.
  QPointer<QtBleCentral> self(this);
  requireAdapter();
  if (isConnected(remoteId)) co_return;
  if (!seen_.contains(remoteId))
    throw BleError(ble_error::notFound,
                   QStringLiteral("Device ") + remoteId + QStringLiteral(" was not seen by a scan"));
  auto* controller = QLowEnergyController::createCentral(seen_.value(remoteId), this);
  // Stored before the connection is up, so that disconnect() can find the controller and break off
  // an attempt in progress.
  links_[remoteId] = Link{controller, {}};
  SignalWait<bool> wait;
  auto done = wait.completion();
  // The connected and disconnected handlers stay with the controller: a later drop ends the link.
  QObject::connect(controller, &QLowEnergyController::connected, this, [this, remoteId, done] {
    setConnectionState(remoteId, BleConnectionState::connected);
    done->resolve(true);
  });
  wait.on(controller, &QLowEnergyController::errorOccurred, this, [controller, done](QLowEnergyController::Error) {
    done->fail(std::make_exception_ptr(BleError(ble_error::connection, controller->errorString())));
  });
  QObject::connect(controller, &QLowEnergyController::disconnected, this, [this, remoteId, done] {
    // Ends a connect() that is still waiting. On a later drop nobody waits on it any more, and
    // dropLink is what matters.
    done->fail(std::make_exception_ptr(BleError(ble_error::connection, QStringLiteral("Link lost while connecting"))));
    dropLink(remoteId);
  });
  // Set before the request, so that connecting cannot overwrite a state set by a handler.
  setConnectionState(remoteId, BleConnectionState::connecting);
  controller->connectToDevice();
  try {
    auto connected = wait.within(timeout, QStringLiteral("Connection to ") + remoteId);
    co_await std::move(connected);
  } catch (...) {
    if (self) {
      // After a lost link the disconnected handler has already removed the entry; value() then
      // gives an empty link and there is nothing to disconnect. After a timeout the controller is
      // still here and its attempt is ended.
      if (auto* c = links_.value(remoteId).controller.data()) c->disconnectFromDevice();
      dropLink(remoteId);
    }
    throw;
  }
}

QCoro::Task<> QtBleCentral::disconnect(QString remoteId) {
  QPointer<QtBleCentral> self(this);
  auto it = links_.find(remoteId);
  // Disconnecting a device without a link is no error and changes no state.
  if (it == links_.end() || !it->controller) co_return;
  SignalWait<bool> wait;
  auto done = wait.completion();
  wait.on(it->controller, &QLowEnergyController::disconnected, this, [done] { done->resolve(true); });
  setConnectionState(remoteId, BleConnectionState::disconnecting);
  it->controller->disconnectFromDevice();
  // A timeout or error here is swallowed, because the link is dropped below in any case.
  try {
    auto disconnected = wait.within(kOperationLimit, QStringLiteral("Disconnect from ") + remoteId);
    co_await std::move(disconnected);
  } catch (...) {}
  // Normally the handler from connect() has already dropped the link, as it was connected earlier
  // and so runs first. This covers a controller that did not answer in time.
  if (self && links_.contains(remoteId)) dropLink(remoteId);
}

QCoro::Task<QList<BleService>> QtBleCentral::discoverServices(QString remoteId) {
  QPointer<QtBleCentral> self(this);
  // Becomes null when dropLink's deferred deletion has run, which can happen during each wait
  // below.
  QPointer<QLowEnergyController> controller = requireLink(remoteId).controller;
  // All services first, then the characteristics of each in turn.
  SignalWait<bool> listing;
  auto listed = listing.completion();
  listing.on(controller, &QLowEnergyController::discoveryFinished, this, [listed] { listed->resolve(true); });
  listing.on(controller, &QLowEnergyController::errorOccurred, this, [controller, listed](QLowEnergyController::Error) {
    listed->fail(
        std::make_exception_ptr(BleError(ble_error::gatt, controller ? controller->errorString() : QString())));
  });
  controller->discoverServices();
  // The limit applies to each wait, not to the whole discovery: five services mean up to six
  // waits.
  auto allListed = listing.within(kOperationLimit, QStringLiteral("Service discovery"));
  co_await std::move(allListed);
  if (!self || !controller) throw BleError(ble_error::connection, QStringLiteral("Link lost during discovery"));
  QList<BleService> out;
  for (const QBluetoothUuid& uuid : controller->services()) {
    QLowEnergyService* service = controller->createServiceObject(uuid, this);
    if (!service) continue;
    const QString serviceUuid = uuidText(uuid);
    // The service object's parent is the central, not the controller, so this entry is what lets
    // dropLink delete it with the link.
    links_[remoteId].services[serviceUuid] = service;
    QObject::connect(service, &QLowEnergyService::characteristicChanged, this,
                     [this, remoteId, serviceUuid](const QLowEnergyCharacteristic& c, const QByteArray& v) {
                       publishValue(remoteId, serviceUuid, uuidText(c.uuid()), v);
                     });
    SignalWait<bool> detailing;
    auto detailed = detailing.completion();
    QPointer<QLowEnergyService> guard(service);
    // The state first passes through discovering; the characteristics can be listed only once it
    // reports discovered.
    detailing.on(service, &QLowEnergyService::stateChanged, this, [detailed](QLowEnergyService::ServiceState s) {
      if (s == QLowEnergyService::RemoteServiceDiscovered) detailed->resolve(true);
    });
    failOnServiceError(detailing, service, this);
    service->discoverDetails();
    auto allDetailed = detailing.within(kOperationLimit, QStringLiteral("Characteristic discovery"));
    co_await std::move(allDetailed);
    if (!self || !guard) throw BleError(ble_error::connection, QStringLiteral("Link lost during discovery"));
    BleService described{serviceUuid, {}};
    for (const QLowEnergyCharacteristic& c : service->characteristics()) {
      const auto p = c.properties();
      described.characteristics.append(BleCharacteristic{
          uuidText(c.uuid()), bool(p & QLowEnergyCharacteristic::Read), bool(p & QLowEnergyCharacteristic::Write),
          bool(p & QLowEnergyCharacteristic::WriteNoResponse), bool(p & QLowEnergyCharacteristic::Notify),
          bool(p & QLowEnergyCharacteristic::Indicate)});
    }
    out.append(described);
  }
  // Published once all services are described. A failure in between leaves the published list as
  // it was, though links_ already holds the service objects made so far.
  setServices(remoteId, out);
  co_return out;
}

QCoro::Task<QByteArray> QtBleCentral::read(QString remoteId, QString service, QString characteristic) {
  QPointer<QtBleCentral> self(this);
  QPointer<QLowEnergyService> s = requireService(remoteId, service);
  const QLowEnergyCharacteristic c = s->characteristic(QBluetoothUuid(characteristic));
  if (!c.isValid())
    throw BleError(ble_error::notFound, QStringLiteral("Characteristic ") + characteristic + " not found");
  SignalWait<QByteArray> wait;
  auto done = wait.completion();
  const QBluetoothUuid wanted(characteristic);
  wait.on(s, &QLowEnergyService::characteristicRead, this,
          [done, wanted](const QLowEnergyCharacteristic& ch, const QByteArray& v) {
            // The signal covers all characteristics of the service, so an answer to another read
            // must not settle this one.
            if (ch.uuid() == wanted) done->resolve(v);
          });
  // A service error does not name a characteristic, so any error of this service ends the wait.
  failOnServiceError(wait, s, this);
  // Sent only after the handlers are attached, or a quick answer could be missed.
  s->readCharacteristic(c);
  auto reading = wait.within(kOperationLimit, QStringLiteral("Read of ") + characteristic);
  const QByteArray value = co_await std::move(reading);
  // Publishes the value the same way as a notification. If the central is gone, the caller still
  // gets its value.
  if (self) publishValue(remoteId, service, characteristic, value);
  co_return value;
}

QCoro::Task<> QtBleCentral::write(QString remoteId, QString service, QString characteristic, QByteArray value,
                                  bool withoutResponse) {
  QPointer<QtBleCentral> self(this);
  QPointer<QLowEnergyService> s = requireService(remoteId, service);
  const QLowEnergyCharacteristic c = s->characteristic(QBluetoothUuid(characteristic));
  if (!c.isValid())
    throw BleError(ble_error::notFound, QStringLiteral("Characteristic ") + characteristic + " not found");
  if (withoutResponse) {
    // No acknowledgement comes back for these.
    s->writeCharacteristic(c, value, QLowEnergyService::WriteWithoutResponse);
    // Published as soon as the write is handed to Qt, so it does not show that the probe received
    // the value.
    publishValue(remoteId, service, characteristic, value);
    co_return;
  }
  SignalWait<bool> wait;
  auto done = wait.completion();
  const QBluetoothUuid wanted(characteristic);
  wait.on(s, &QLowEnergyService::characteristicWritten, this,
          [done, wanted](const QLowEnergyCharacteristic& ch, const QByteArray&) {
            if (ch.uuid() == wanted) done->resolve(true);
          });
  failOnServiceError(wait, s, this);
  s->writeCharacteristic(c, value, QLowEnergyService::WriteWithResponse);
  auto writing = wait.within(kOperationLimit, QStringLiteral("Write of ") + characteristic);
  co_await std::move(writing);
  // Reached only after the probe acknowledged the write; a failed or timed-out one publishes
  // nothing.
  if (self) publishValue(remoteId, service, characteristic, value);
}

QCoro::Task<> QtBleCentral::setNotifyValue(QString remoteId, QString service, QString characteristic, bool enable) {
  QPointer<QLowEnergyService> s = requireService(remoteId, service);
  const QLowEnergyCharacteristic c = s->characteristic(QBluetoothUuid(characteristic));
  if (!c.isValid())
    throw BleError(ble_error::notFound, QStringLiteral("Characteristic ") + characteristic + " not found");
  // Notifications are switched by writing this descriptor on the probe; a characteristic without
  // it cannot be subscribed to.
  const QLowEnergyDescriptor cccd = c.descriptor(QBluetoothUuid::DescriptorType::ClientCharacteristicConfiguration);
  if (!cccd.isValid())
    throw BleError(ble_error::notSupported, QStringLiteral("Characteristic ") + characteristic + " cannot notify");
  // Notification is preferred: a characteristic offering both gets the notification value, and
  // indication is used only where it is the sole choice.
  const bool indicate =
      !(c.properties() & QLowEnergyCharacteristic::Notify) && (c.properties() & QLowEnergyCharacteristic::Indicate);
  const QByteArray value = !enable ? QLowEnergyCharacteristic::CCCDDisable
                                   : (indicate ? QLowEnergyCharacteristic::CCCDEnableIndication
                                               : QLowEnergyCharacteristic::CCCDEnableNotification);
  SignalWait<bool> wait;
  auto done = wait.completion();
  wait.on(s, &QLowEnergyService::descriptorWritten, this, [done](const QLowEnergyDescriptor& d, const QByteArray&) {
    if (d.uuid() == QBluetoothUuid(QBluetoothUuid::DescriptorType::ClientCharacteristicConfiguration))
      done->resolve(true);
  });
  failOnServiceError(wait, s, this);
  s->writeDescriptor(cccd, value);
  auto switching = wait.within(kOperationLimit, QStringLiteral("Notification switch of ") + characteristic);
  co_await std::move(switching);
}

QCoro::Task<int> QtBleCentral::readRssi(QString remoteId) {
  Q_UNUSED(remoteId);
  throw BleError(ble_error::notSupported,
                 QStringLiteral("Reading the signal strength of a connected device is not supported by this Qt"));
  // Not reached, but a co_return makes this function a coroutine, so the error arrives through the
  // task as in the other operations.
  co_return 0;
}

}  // namespace vx::probe
