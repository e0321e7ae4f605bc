#include "probe_driver/qt_ble_central.h"

#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothLocalDevice>
#include <QLowEnergyController>
#include <QLowEnergyService>
#include <QPointer>

#include "probe_driver/ble_uuid.h"
#include "probe_driver/completion.h"

namespace vx::probe {
namespace {

using namespace std::chrono_literals;
constexpr milliseconds kAgingInterval = 1000ms;

QString uuidText(const QBluetoothUuid& uuid) { return uuid.toString(QUuid::WithoutBraces).toLower(); }

BleError noAdapter() { return BleError(ble_error::adapter, QStringLiteral("No Bluetooth adapter on this computer")); }

// Waits for `done` at most `limit`; a timeout fails with a BleError naming `what`.
template <typename T>
QCoro::Task<T> awaitWithin(std::shared_ptr<Completion<T>> done, milliseconds limit, QString what) {
  const auto timer = vx::clock().schedule(limit, nullptr, [done, what, limit] {
    done->fail(std::make_exception_ptr(BleError(
        ble_error::timeout, what + QStringLiteral(" timed out after ") + QString::number(limit.count()) + " ms")));
  });
  auto waiting = done->wait();
  try {
    T value = co_await waiting;
    vx::clock().cancel(timer);
    co_return value;
  } catch (...) {
    vx::clock().cancel(timer);
    throw;
  }
}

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

}  // namespace

bool QtBleCentral::adapterPresent() { return !QBluetoothLocalDevice::allDevices().isEmpty(); }

QtBleCentral::QtBleCentral(QObject* parent) : BleCentral(parent) {
  hasAdapter_ = adapterPresent();
  if (hasAdapter_) {
    local_ = new QBluetoothLocalDevice(this);
    QObject::connect(local_, &QBluetoothLocalDevice::hostModeStateChanged, this, [this] { refreshAdapterState(); });
  }
  refreshAdapterState();
}

QtBleCentral::~QtBleCentral() { vx::clock().cancel(agingTimer_); }

void QtBleCentral::refreshAdapterState() {
  if (!hasAdapter_ || !local_ || !local_->isValid()) {
    setAdapterState(BleAdapterState::unavailable);
    return;
  }
  setAdapterState(local_->hostMode() == QBluetoothLocalDevice::HostPoweredOff ? BleAdapterState::off
                                                                              : BleAdapterState::on);
}

void QtBleCentral::requireAdapter() const {
  if (!hasAdapter_) throw noAdapter();
  if (adapterState() != BleAdapterState::on)
    throw BleError(ble_error::adapter, QStringLiteral("Bluetooth adapter is ") + toString(adapterState()));
}

QCoro::Task<> QtBleCentral::startScan(BleScanOptions options) {
  requireAdapter();
  if (!agent_) {
    agent_ = new QBluetoothDeviceDiscoveryAgent(this);
    QObject::connect(agent_, &QBluetoothDeviceDiscoveryAgent::deviceDiscovered, this,
                     [this](const QBluetoothDeviceInfo& info) {
                       if (!(info.coreConfigurations() & QBluetoothDeviceInfo::LowEnergyCoreConfiguration)) return;
                       const QString id = info.address().toString();
                       seen_[id] = info;
                       seeAdvertisement(id, info.name(), info.rssi());
                     });
    QObject::connect(agent_, &QBluetoothDeviceDiscoveryAgent::deviceUpdated, this,
                     [this](const QBluetoothDeviceInfo& info, QBluetoothDeviceInfo::Fields) {
                       const QString id = info.address().toString();
                       seen_[id] = info;
                       seeAdvertisement(id, info.name(), info.rssi());
                     });
    QObject::connect(agent_, &QBluetoothDeviceDiscoveryAgent::finished, this, [this] { setScanning(false); });
    QObject::connect(agent_, &QBluetoothDeviceDiscoveryAgent::canceled, this, [this] { setScanning(false); });
    QObject::connect(agent_, &QBluetoothDeviceDiscoveryAgent::errorOccurred, this,
                     [this](QBluetoothDeviceDiscoveryAgent::Error) {
                       setScanning(false);
                       reportAdapterError(BleError(ble_error::adapter, agent_->errorString()));
                     });
  }
  agent_->setLowEnergyDiscoveryTimeout(options.timeout ? static_cast<int>(options.timeout->count()) : 0);
  beginScanResults(options);
  setScanning(true);
  agent_->start(QBluetoothDeviceDiscoveryAgent::LowEnergyMethod);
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
  agingTimer_ = vx::clock().schedule(kAgingInterval, this, [this] {
    ageScanResults();
    if (isScanning()) scheduleAging();
  });
}

QCoro::Task<> QtBleCentral::stopScan() {
  vx::clock().cancel(agingTimer_);
  agingTimer_ = 0;
  if (agent_ && agent_->isActive()) agent_->stop();
  setScanning(false);
  co_return;
}

QtBleCentral::Link& QtBleCentral::requireLink(const QString& remoteId) {
  auto it = links_.find(remoteId);
  if (it == links_.end() || !it->controller || !isConnected(remoteId))
    throw BleError(ble_error::connection, QStringLiteral("Device ") + remoteId + QStringLiteral(" is not connected"));
  return *it;
}

QLowEnergyService* QtBleCentral::requireService(const QString& remoteId, const QString& service) {
  Link& link = requireLink(remoteId);
  auto* s = link.services.value(service).data();
  if (!s) throw BleError(ble_error::notFound, QStringLiteral("Service ") + service + QStringLiteral(" not discovered"));
  return s;
}

void QtBleCentral::dropLink(const QString& remoteId) {
  auto link = links_.take(remoteId);
  for (auto& s : link.services)
    if (s) s->deleteLater();
  if (link.controller) link.controller->deleteLater();
  setConnectionState(remoteId, BleConnectionState::disconnected);
}

QCoro::Task<> QtBleCentral::connect(QString remoteId, milliseconds timeout) {
  QPointer<QtBleCentral> self(this);
  requireAdapter();
  if (isConnected(remoteId)) co_return;
  if (!seen_.contains(remoteId))
    throw BleError(ble_error::notFound, QStringLiteral("Device ") + remoteId + QStringLiteral(" was not seen by a scan"));
  auto* controller = QLowEnergyController::createCentral(seen_.value(remoteId), this);
  links_[remoteId] = Link{controller, {}};
  auto done = makeCompletion<bool>();
  QObject::connect(controller, &QLowEnergyController::connected, this, [this, remoteId, done] {
    setConnectionState(remoteId, BleConnectionState::connected);
    done->resolve(true);
  });
  QObject::connect(controller, &QLowEnergyController::errorOccurred, this,
                   [controller, done](QLowEnergyController::Error) {
                     done->fail(std::make_exception_ptr(BleError(ble_error::connection, controller->errorString())));
                   });
  QObject::connect(controller, &QLowEnergyController::disconnected, this, [this, remoteId, done] {
    done->fail(std::make_exception_ptr(BleError(ble_error::connection, QStringLiteral("Link lost while connecting"))));
    dropLink(remoteId);
  });
  setConnectionState(remoteId, BleConnectionState::connecting);
  controller->connectToDevice();
  try {
    co_await awaitWithin(done, timeout, QStringLiteral("Connection to ") + remoteId);
  } catch (...) {
    if (self) {
      if (auto* c = links_.value(remoteId).controller.data()) c->disconnectFromDevice();
      dropLink(remoteId);
    }
    throw;
  }
}

QCoro::Task<> QtBleCentral::disconnect(QString remoteId) {
  QPointer<QtBleCentral> self(this);
  auto it = links_.find(remoteId);
  if (it == links_.end() || !it->controller) co_return;
  auto done = makeCompletion<bool>();
  QObject::connect(it->controller, &QLowEnergyController::disconnected, this, [done] { done->resolve(true); });
  setConnectionState(remoteId, BleConnectionState::disconnecting);
  it->controller->disconnectFromDevice();
  try {
    co_await awaitWithin(done, kOperationLimit, QStringLiteral("Disconnect from ") + remoteId);
  } catch (...) {
  }
  if (self && links_.contains(remoteId)) dropLink(remoteId);
}

QCoro::Task<QList<BleService>> QtBleCentral::discoverServices(QString remoteId) {
  QPointer<QtBleCentral> self(this);
  QPointer<QLowEnergyController> controller = requireLink(remoteId).controller;
  // All services first, then the characteristics of each in turn.
  auto listed = makeCompletion<bool>();
  auto finished = QObject::connect(controller, &QLowEnergyController::discoveryFinished, this,
                                   [listed] { listed->resolve(true); });
  auto failed = QObject::connect(controller, &QLowEnergyController::errorOccurred, this,
                                 [controller, listed](QLowEnergyController::Error) {
                                   listed->fail(std::make_exception_ptr(BleError(
                                       ble_error::gatt, controller ? controller->errorString() : QString())));
                                 });
  controller->discoverServices();
  try {
    co_await awaitWithin(listed, kOperationLimit, QStringLiteral("Service discovery"));
  } catch (...) {
    QObject::disconnect(finished);
    QObject::disconnect(failed);
    throw;
  }
  QObject::disconnect(finished);
  QObject::disconnect(failed);
  if (!self || !controller) throw BleError(ble_error::connection, QStringLiteral("Link lost during discovery"));
  QList<BleService> out;
  for (const QBluetoothUuid& uuid : controller->services()) {
    QLowEnergyService* service = controller->createServiceObject(uuid, this);
    if (!service) continue;
    const QString serviceUuid = uuidText(uuid);
    links_[remoteId].services[serviceUuid] = service;
    QObject::connect(service, &QLowEnergyService::characteristicChanged, this,
                     [this, remoteId, serviceUuid](const QLowEnergyCharacteristic& c, const QByteArray& v) {
                       publishValue(remoteId, serviceUuid, uuidText(c.uuid()), v);
                     });
    auto detailed = makeCompletion<bool>();
    QPointer<QLowEnergyService> guard(service);
    auto stateConn = QObject::connect(service, &QLowEnergyService::stateChanged, this,
                                      [detailed](QLowEnergyService::ServiceState s) {
                                        if (s == QLowEnergyService::RemoteServiceDiscovered) detailed->resolve(true);
                                      });
    auto errConn = QObject::connect(service, &QLowEnergyService::errorOccurred, this,
                                    [detailed](QLowEnergyService::ServiceError e) {
                                      detailed->fail(std::make_exception_ptr(BleError(ble_error::gatt, serviceErrorText(e))));
                                    });
    service->discoverDetails();
    try {
      co_await awaitWithin(detailed, kOperationLimit, QStringLiteral("Characteristic discovery"));
    } catch (...) {
      QObject::disconnect(stateConn);
      QObject::disconnect(errConn);
      throw;
    }
    QObject::disconnect(stateConn);
    QObject::disconnect(errConn);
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
  setServices(remoteId, out);
  co_return out;
}

QCoro::Task<QByteArray> QtBleCentral::read(QString remoteId, QString service, QString characteristic) {
  QPointer<QtBleCentral> self(this);
  QPointer<QLowEnergyService> s = requireService(remoteId, service);
  const QLowEnergyCharacteristic c = s->characteristic(QBluetoothUuid(characteristic));
  if (!c.isValid()) throw BleError(ble_error::notFound, QStringLiteral("Characteristic ") + characteristic + " not found");
  auto done = makeCompletion<QByteArray>();
  const QBluetoothUuid wanted(characteristic);
  auto ok = QObject::connect(s, &QLowEnergyService::characteristicRead, this,
                             [done, wanted](const QLowEnergyCharacteristic& ch, const QByteArray& v) {
                               if (ch.uuid() == wanted) done->resolve(v);
                             });
  auto err = QObject::connect(s, &QLowEnergyService::errorOccurred, this, [done](QLowEnergyService::ServiceError e) {
    done->fail(std::make_exception_ptr(BleError(ble_error::gatt, serviceErrorText(e))));
  });
  s->readCharacteristic(c);
  QByteArray value;
  try {
    value = co_await awaitWithin(done, kOperationLimit, QStringLiteral("Read of ") + characteristic);
  } catch (...) {
    QObject::disconnect(ok);
    QObject::disconnect(err);
    throw;
  }
  QObject::disconnect(ok);
  QObject::disconnect(err);
  if (self) publishValue(remoteId, service, characteristic, value);
  co_return value;
}

QCoro::Task<> QtBleCentral::write(QString remoteId, QString service, QString characteristic, QByteArray value,
                                  bool withoutResponse) {
  QPointer<QtBleCentral> self(this);
  QPointer<QLowEnergyService> s = requireService(remoteId, service);
  const QLowEnergyCharacteristic c = s->characteristic(QBluetoothUuid(characteristic));
  if (!c.isValid()) throw BleError(ble_error::notFound, QStringLiteral("Characteristic ") + characteristic + " not found");
  if (withoutResponse) {
    // No acknowledgement comes back for these.
    s->writeCharacteristic(c, value, QLowEnergyService::WriteWithoutResponse);
    publishValue(remoteId, service, characteristic, value);
    co_return;
  }
  auto done = makeCompletion<bool>();
  const QBluetoothUuid wanted(characteristic);
  auto ok = QObject::connect(s, &QLowEnergyService::characteristicWritten, this,
                             [done, wanted](const QLowEnergyCharacteristic& ch, const QByteArray&) {
                               if (ch.uuid() == wanted) done->resolve(true);
                             });
  auto err = QObject::connect(s, &QLowEnergyService::errorOccurred, this, [done](QLowEnergyService::ServiceError e) {
    done->fail(std::make_exception_ptr(BleError(ble_error::gatt, serviceErrorText(e))));
  });
  s->writeCharacteristic(c, value, QLowEnergyService::WriteWithResponse);
  try {
    co_await awaitWithin(done, kOperationLimit, QStringLiteral("Write of ") + characteristic);
  } catch (...) {
    QObject::disconnect(ok);
    QObject::disconnect(err);
    throw;
  }
  QObject::disconnect(ok);
  QObject::disconnect(err);
  if (self) publishValue(remoteId, service, characteristic, value);
}

QCoro::Task<> QtBleCentral::setNotifyValue(QString remoteId, QString service, QString characteristic, bool enable) {
  QPointer<QLowEnergyService> s = requireService(remoteId, service);
  const QLowEnergyCharacteristic c = s->characteristic(QBluetoothUuid(characteristic));
  if (!c.isValid()) throw BleError(ble_error::notFound, QStringLiteral("Characteristic ") + characteristic + " not found");
  const QLowEnergyDescriptor cccd = c.descriptor(QBluetoothUuid::DescriptorType::ClientCharacteristicConfiguration);
  if (!cccd.isValid())
    throw BleError(ble_error::notSupported, QStringLiteral("Characteristic ") + characteristic + " cannot notify");
  const bool indicate = !(c.properties() & QLowEnergyCharacteristic::Notify) &&
                        (c.properties() & QLowEnergyCharacteristic::Indicate);
  const QByteArray value = !enable ? QLowEnergyCharacteristic::CCCDDisable
                                   : (indicate ? QLowEnergyCharacteristic::CCCDEnableIndication
                                               : QLowEnergyCharacteristic::CCCDEnableNotification);
  auto done = makeCompletion<bool>();
  auto ok = QObject::connect(s, &QLowEnergyService::descriptorWritten, this,
                             [done](const QLowEnergyDescriptor& d, const QByteArray&) {
                               if (d.uuid() == QBluetoothUuid(QBluetoothUuid::DescriptorType::ClientCharacteristicConfiguration))
                                 done->resolve(true);
                             });
  auto err = QObject::connect(s, &QLowEnergyService::errorOccurred, this, [done](QLowEnergyService::ServiceError e) {
    done->fail(std::make_exception_ptr(BleError(ble_error::gatt, serviceErrorText(e))));
  });
  s->writeDescriptor(cccd, value);
  try {
    co_await awaitWithin(done, kOperationLimit, QStringLiteral("Notification switch of ") + characteristic);
  } catch (...) {
    QObject::disconnect(ok);
    QObject::disconnect(err);
    throw;
  }
  QObject::disconnect(ok);
  QObject::disconnect(err);
}

QCoro::Task<int> QtBleCentral::readRssi(QString remoteId) {
  Q_UNUSED(remoteId);
  throw BleError(ble_error::notSupported,
                 QStringLiteral("Reading the signal strength of a connected device is not supported by this Qt"));
  co_return 0;
}

}  // namespace vx::probe
