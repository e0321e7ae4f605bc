// The Bluetooth LE radio over Qt Bluetooth, built as its own library so that Qt Bluetooth loads
// with the first real central rather than with the application. Without an adapter the radio
// reports it as unavailable; the central refuses scans and connects then.

#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothDeviceInfo>
#include <QBluetoothLocalDevice>
#include <QHash>
#include <QLowEnergyController>
#include <QLowEnergyService>
#include <QObject>
#include <QPointer>

#include "probe_driver/ble_radio/ble_radio.h"

namespace vx::probe {
namespace {

QString uuidText(const QBluetoothUuid& uuid) { return uuid.toString(QUuid::WithoutBraces).toLower(); }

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

RadioError characteristicNotFound(const QString& characteristic) {
  return {RadioErrorType::notFound, QStringLiteral("Characteristic ") + characteristic + " not found"};
}

bool adapterPresent() { return !QBluetoothLocalDevice::allDevices().isEmpty(); }

class QtBleRadio final : public BleRadio {
public:
  explicit QtBleRadio(BleRadioEvents* events) : events_(events), hasAdapter_(adapterPresent()) {
    if (hasAdapter_) {
      local_ = new QBluetoothLocalDevice(&owner_);
      QObject::connect(local_, &QBluetoothLocalDevice::hostModeStateChanged, &owner_,
                       [this] { events_->adapterStateChanged(adapterState()); });
    }
  }

  bool hasAdapter() const override { return hasAdapter_; }

  RadioAdapterState adapterState() const override {
    if (!hasAdapter_ || !local_ || !local_->isValid()) return RadioAdapterState::unavailable;
    return local_->hostMode() == QBluetoothLocalDevice::HostPoweredOff ? RadioAdapterState::off : RadioAdapterState::on;
  }

  std::optional<RadioError> startScan(int timeoutMs) override {
    if (!agent_) makeAgent();
    agent_->setLowEnergyDiscoveryTimeout(timeoutMs);
    agent_->start(QBluetoothDeviceDiscoveryAgent::LowEnergyMethod);
    if (agent_->error() != QBluetoothDeviceDiscoveryAgent::NoError)
      return RadioError{RadioErrorType::adapter, agent_->errorString()};
    return std::nullopt;
  }

  void stopScan() override {
    if (agent_ && agent_->isActive()) agent_->stop();
  }

  bool hasSeen(const QString& remoteId) const override { return seen_.contains(remoteId); }

  void connect(const QString& remoteId) override {
    release(remoteId);
    auto* controller = QLowEnergyController::createCentral(seen_.value(remoteId), &owner_);
    links_[remoteId] = Link{controller, {}};
    QObject::connect(controller, &QLowEnergyController::connected, &owner_,
                     [this, remoteId] { events_->connected(remoteId); });
    QObject::connect(controller, &QLowEnergyController::disconnected, &owner_,
                     [this, remoteId] { events_->disconnected(remoteId); });
    QObject::connect(controller, &QLowEnergyController::errorOccurred, &owner_,
                     [this, remoteId, controller](QLowEnergyController::Error) {
                       events_->linkFailed(remoteId, {RadioErrorType::connection, controller->errorString()});
                     });
    QObject::connect(controller, &QLowEnergyController::discoveryFinished, &owner_, [this, remoteId, controller] {
      QStringList services;
      for (const QBluetoothUuid& uuid : controller->services()) services.append(uuidText(uuid));
      events_->servicesListed(remoteId, services);
    });
    controller->connectToDevice();
  }

  void disconnect(const QString& remoteId) override {
    if (auto* c = links_.value(remoteId).controller.data()) c->disconnectFromDevice();
  }

  void release(const QString& remoteId) override {
    auto link = links_.take(remoteId);
    for (auto& s : link.services)
      if (s) forget(s);
    if (link.controller) forget(link.controller);
  }

  void discoverServices(const QString& remoteId) override {
    if (auto* c = links_.value(remoteId).controller.data()) c->discoverServices();
  }

  bool discoverDetails(const QString& remoteId, const QString& serviceUuid) override {
    auto it = links_.find(remoteId);
    if (it == links_.end() || !it->controller) return false;
    QLowEnergyService* service = it->controller->createServiceObject(QBluetoothUuid(serviceUuid), &owner_);
    if (!service) return false;
    if (auto* before = it->services.value(serviceUuid).data()) forget(before);
    it->services[serviceUuid] = service;
    QObject::connect(service, &QLowEnergyService::characteristicChanged, &owner_,
                     [this, remoteId, serviceUuid](const QLowEnergyCharacteristic& c, const QByteArray& v) {
                       events_->notified(remoteId, serviceUuid, uuidText(c.uuid()), v);
                     });
    QObject::connect(service, &QLowEnergyService::characteristicRead, &owner_,
                     [this, remoteId, serviceUuid](const QLowEnergyCharacteristic& c, const QByteArray& v) {
                       events_->characteristicRead(remoteId, serviceUuid, uuidText(c.uuid()), v);
                     });
    QObject::connect(service, &QLowEnergyService::characteristicWritten, &owner_,
                     [this, remoteId, serviceUuid](const QLowEnergyCharacteristic& c, const QByteArray&) {
                       events_->characteristicWritten(remoteId, serviceUuid, uuidText(c.uuid()));
                     });
    QObject::connect(
        service, &QLowEnergyService::descriptorWritten, &owner_,
        [this, remoteId, serviceUuid](const QLowEnergyDescriptor& d, const QByteArray&) {
          if (d.uuid() == QBluetoothUuid(QBluetoothUuid::DescriptorType::ClientCharacteristicConfiguration))
            events_->notificationsSwitched(remoteId, serviceUuid);
        });
    QObject::connect(service, &QLowEnergyService::errorOccurred, &owner_,
                     [this, remoteId, serviceUuid](QLowEnergyService::ServiceError e) {
                       events_->serviceFailed(remoteId, serviceUuid, {RadioErrorType::gatt, serviceErrorText(e)});
                     });
    QObject::connect(service, &QLowEnergyService::stateChanged, &owner_,
                     [this, remoteId, serviceUuid, service](QLowEnergyService::ServiceState s) {
                       if (s == QLowEnergyService::RemoteServiceDiscovered)
                         events_->serviceDetailed(remoteId, describe(serviceUuid, *service));
                     });
    service->discoverDetails();
    return true;
  }

  bool hasService(const QString& remoteId, const QString& service) const override {
    return links_.value(remoteId).services.value(service).data() != nullptr;
  }

  std::optional<RadioError> read(const QString& remoteId, const QString& service,
                                 const QString& characteristic) override {
    QLowEnergyService* s = serviceOf(remoteId, service);
    const QLowEnergyCharacteristic c =
        s ? s->characteristic(QBluetoothUuid(characteristic)) : QLowEnergyCharacteristic();
    if (!c.isValid()) return characteristicNotFound(characteristic);
    s->readCharacteristic(c);
    return std::nullopt;
  }

  std::optional<RadioError> write(const QString& remoteId, const QString& service, const QString& characteristic,
                                  const QByteArray& value, bool withoutResponse) override {
    QLowEnergyService* s = serviceOf(remoteId, service);
    const QLowEnergyCharacteristic c =
        s ? s->characteristic(QBluetoothUuid(characteristic)) : QLowEnergyCharacteristic();
    if (!c.isValid()) return characteristicNotFound(characteristic);
    s->writeCharacteristic(
        c, value, withoutResponse ? QLowEnergyService::WriteWithoutResponse : QLowEnergyService::WriteWithResponse);
    return std::nullopt;
  }

  std::optional<RadioError> setNotify(const QString& remoteId, const QString& service, const QString& characteristic,
                                      bool enable) override {
    QLowEnergyService* s = serviceOf(remoteId, service);
    const QLowEnergyCharacteristic c =
        s ? s->characteristic(QBluetoothUuid(characteristic)) : QLowEnergyCharacteristic();
    if (!c.isValid()) return characteristicNotFound(characteristic);
    const QLowEnergyDescriptor cccd = c.descriptor(QBluetoothUuid::DescriptorType::ClientCharacteristicConfiguration);
    if (!cccd.isValid())
      return RadioError{RadioErrorType::notSupported,
                        QStringLiteral("Characteristic ") + characteristic + " cannot notify"};
    const bool indicate =
        !(c.properties() & QLowEnergyCharacteristic::Notify) && (c.properties() & QLowEnergyCharacteristic::Indicate);
    const QByteArray value = !enable ? QLowEnergyCharacteristic::CCCDDisable
                                     : (indicate ? QLowEnergyCharacteristic::CCCDEnableIndication
                                                 : QLowEnergyCharacteristic::CCCDEnableNotification);
    s->writeDescriptor(cccd, value);
    return std::nullopt;
  }

private:
  struct Link {
    QPointer<QLowEnergyController> controller;
    QHash<QString, QPointer<QLowEnergyService>> services;  // 128-bit uuid -> service object
  };

  void makeAgent() {
    agent_ = new QBluetoothDeviceDiscoveryAgent(&owner_);
    QObject::connect(agent_, &QBluetoothDeviceDiscoveryAgent::deviceDiscovered, &owner_,
                     [this](const QBluetoothDeviceInfo& info) {
                       if (!(info.coreConfigurations() & QBluetoothDeviceInfo::LowEnergyCoreConfiguration)) return;
                       see(info);
                     });
    QObject::connect(agent_, &QBluetoothDeviceDiscoveryAgent::deviceUpdated, &owner_,
                     [this](const QBluetoothDeviceInfo& info, QBluetoothDeviceInfo::Fields) { see(info); });
    QObject::connect(agent_, &QBluetoothDeviceDiscoveryAgent::finished, &owner_, [this] { events_->scanEnded(); });
    QObject::connect(agent_, &QBluetoothDeviceDiscoveryAgent::canceled, &owner_, [this] { events_->scanEnded(); });
    QObject::connect(agent_, &QBluetoothDeviceDiscoveryAgent::errorOccurred, &owner_,
                     [this](QBluetoothDeviceDiscoveryAgent::Error) {
                       events_->scanFailed({RadioErrorType::adapter, agent_->errorString()});
                     });
  }

  void see(const QBluetoothDeviceInfo& info) {
    const QString id = info.address().toString();
    seen_[id] = info;
    events_->advertised(id, info.name(), info.rssi());
  }

  QLowEnergyService* serviceOf(const QString& remoteId, const QString& service) const {
    return links_.value(remoteId).services.value(service).data();
  }

  // Silences an object of a released link or replaced service and deletes it once its own
  // signal delivery is over.
  void forget(QObject* object) {
    QObject::disconnect(object, nullptr, &owner_, nullptr);
    object->deleteLater();
  }

  static RadioService describe(const QString& uuid, const QLowEnergyService& service) {
    RadioService described{uuid, {}};
    for (const QLowEnergyCharacteristic& c : service.characteristics()) {
      const auto p = c.properties();
      described.characteristics.append(RadioCharacteristic{
          uuidText(c.uuid()), bool(p & QLowEnergyCharacteristic::Read), bool(p & QLowEnergyCharacteristic::Write),
          bool(p & QLowEnergyCharacteristic::WriteNoResponse), bool(p & QLowEnergyCharacteristic::Notify),
          bool(p & QLowEnergyCharacteristic::Indicate)});
    }
    return described;
  }

  BleRadioEvents* events_;
  // Parent and connection context of every Qt object of the radio: going first, it drops their
  // connections before they are deleted, so no event reaches the owner from the destructor.
  QObject owner_;
  bool hasAdapter_ = false;
  QBluetoothLocalDevice* local_ = nullptr;
  QBluetoothDeviceDiscoveryAgent* agent_ = nullptr;
  QHash<QString, QBluetoothDeviceInfo> seen_;
  QHash<QString, Link> links_;
};

}  // namespace
}  // namespace vx::probe

extern "C" __attribute__((visibility("default"))) vx::probe::BleRadio* vx_create_ble_radio(
    vx::probe::BleRadioEvents* events) {
  return new vx::probe::QtBleRadio(events);
}

extern "C" __attribute__((visibility("default"))) bool vx_ble_adapter_present() { return vx::probe::adapterPresent(); }
