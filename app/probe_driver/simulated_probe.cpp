#include "probe_driver/simulated_probe.h"

#include "probe_driver/probe_gatt.h"
#include "probe_driver/simulated_ble_central.h"

namespace vx::probe {
namespace {

using namespace std::chrono_literals;

constexpr char kStartStopReading = 'R';
constexpr char kMeasurementParameters = 'M';
constexpr char kVolume = 'N';
constexpr char kFriendlyName = 'F';
constexpr char kTone = 'G';
constexpr int kMaxNameBytes = 19;
constexpr milliseconds kAutoReadingInterval = 100ms;
constexpr milliseconds kBootloaderSwitch = 100ms;

BleError rejected(const QString& what) {
  return BleError(ble_error::gatt, QStringLiteral("GATT error 0x0080: ") + what);
}

BleCharacteristic readable(const QString& uuid) { return BleCharacteristic{uuid, true, false, false, false, false}; }

}  // namespace

SimulatedProbe::SimulatedProbe(Setup setup, QObject* parent) : QObject(parent), setup_(std::move(setup)) {
  values_[gatt::softwareRevision] = setup_.friendlyName.toUtf8();
  values_[gatt::modelNumber] = setup_.modelNumber.toUtf8();
  values_[gatt::hardwareRevision] = setup_.hardwareRevision.toUtf8();
  values_[gatt::firmwareRevision] = setup_.firmwareRevision.toUtf8();
  values_[gatt::serialNumber] = setup_.serialNumber.toUtf8();
  values_[gatt::calibrationCharacteristic] = QByteArray::fromHex("10203040");
  values_[gatt::powerCharacteristic] = QByteArray::fromHex("5500000000000000");
  values_[gatt::batteryLevel] = QByteArray(1, char(0x55));
}

QList<BleService> SimulatedProbe::services() const {
  QList<BleService> list;
  list.append(
      BleService{gatt::genericAccessService, {readable(QStringLiteral("00002a00-0000-1000-8000-00805f9b34fb"))}});
  list.append(BleService{gatt::genericAttributeService, {}});
  list.append(
      BleService{gatt::deviceInformationService,
                 {readable(gatt::softwareRevision), readable(gatt::modelNumber), readable(gatt::hardwareRevision),
                  readable(gatt::firmwareRevision), readable(gatt::serialNumber)}});
  list.append(BleService{gatt::probeService,
                         {BleCharacteristic{gatt::commandCharacteristic, false, true, false, false, false},
                          BleCharacteristic{gatt::readingCharacteristic, false, false, false, true, false},
                          readable(gatt::powerCharacteristic), readable(gatt::calibrationCharacteristic)}});
  if (setup_.batteryService)
    list.append(
        BleService{gatt::batteryService, {BleCharacteristic{gatt::batteryLevel, true, false, false, true, false}}});
  list.append(BleService{gatt::buttonlessDfuService,
                         {BleCharacteristic{gatt::buttonlessDfuCharacteristic, false, true, false, false, true}}});
  return list;
}

QString SimulatedProbe::serviceOf(const QString& characteristic) const {
  for (const auto& s : services())
    for (const auto& c : s.characteristics)
      if (c.uuid == characteristic) return s.uuid;
  return {};
}

QString SimulatedProbe::friendlyName() const { return QString::fromUtf8(values_.value(gatt::softwareRevision)); }

QList<QByteArray> SimulatedProbe::writtenBytes(const QString& characteristic) const {
  QList<QByteArray> out;
  for (const auto& w : writes_)
    if (w.characteristic == characteristic) out.append(w.bytes);
  return out;
}

void SimulatedProbe::clearLog() {
  writes_.clear();
  reads_.clear();
}

void SimulatedProbe::sendReading(int resistance, int pressure) {
  QByteArray bytes;
  bytes.append(char(resistance & 0xFF));
  bytes.append(char(pressure & 0xFF));
  sendRawReading(bytes);
}

void SimulatedProbe::sendRawReading(const QByteArray& bytes) {
  if (!readModeOn_) return;
  notify(gatt::readingCharacteristic, bytes);
}

void SimulatedProbe::setPower(int level, bool charging) {
  QByteArray power(8, '\0');
  power[0] = char(level & 0xFF);
  power[1] = charging ? char(1) : char(0);
  values_[gatt::powerCharacteristic] = power;
  values_[gatt::batteryLevel] = QByteArray(1, char(level & 0xFF));
  notify(gatt::batteryLevel, values_[gatt::batteryLevel]);
}

void SimulatedProbe::setConnectBehaviour(ConnectBehaviour behaviour, int times) {
  connectBehaviour_ = behaviour;
  connectBehaviourTimes_ = times;
}

void SimulatedProbe::setReadFails(const QString& characteristic, bool fails) {
  if (fails) failingReads_.insert(characteristic);
  else failingReads_.remove(characteristic);
}

void SimulatedProbe::setWriteFails(const QString& characteristic, bool fails) {
  if (fails) failingWrites_.insert(characteristic);
  else failingWrites_.remove(characteristic);
}

void SimulatedProbe::dropLink() {
  if (!connected_ || !central_) return;
  central_->peripheralDropped(this);
}

void SimulatedProbe::setAutoReadings(bool on) {
  autoReadings_ = on;
  if (!on && autoTimer_) {
    vx::clock().cancel(autoTimer_);
    autoTimer_ = 0;
  }
  if (on && !autoTimer_) autoTimer_ = vx::clock().schedule(kAutoReadingInterval, this, [this] { autoTick(); });
}

void SimulatedProbe::autoTick() {
  autoTimer_ = vx::clock().schedule(kAutoReadingInterval, this, [this] { autoTick(); });
  if (!readModeOn_ || !connected_ || !notifying_.contains(gatt::readingCharacteristic)) return;
  // One cycle: 1.5 s lifted, then 2.5 s pressed inside the window, with a steady resistance
  // that differs from point to point.
  constexpr int kLifted = 15;
  constexpr int kCycle = 40;
  const int step = autoStep_++ % kCycle;
  if (step < kLifted) {
    notify(gatt::readingCharacteristic, QByteArray(12, '\0'));
    return;
  }
  if (step == kLifted) ++autoTouches_;
  const int pressure = lowerBound_ < upperBound_ ? (lowerBound_ + upperBound_) / 2 : 60;
  const int resistance = 40 + (autoTouches_ * 37) % 140;
  sendReading(resistance, pressure);
}

SimulatedProbe::ConnectBehaviour SimulatedProbe::takeConnectBehaviour() {
  const ConnectBehaviour b = connectBehaviour_;
  if (connectBehaviourTimes_ > 0 && --connectBehaviourTimes_ == 0) {
    connectBehaviour_ = ConnectBehaviour::accept;
    connectBehaviourTimes_ = -1;
  }
  return b;
}

void SimulatedProbe::linkUp() { connected_ = true; }

void SimulatedProbe::linkDown() {
  // Without bonding the probe forgets its notification switches and stops reading with the link.
  connected_ = false;
  notifying_.clear();
  readModeOn_ = false;
}

QByteArray SimulatedProbe::handleRead(const QString& characteristic) {
  reads_.append(characteristic);
  if (failingReads_.contains(characteristic))
    throw BleError(ble_error::gatt, QStringLiteral("GATT error 0x0002: read not permitted"));
  return values_.value(characteristic);
}

void SimulatedProbe::handleWrite(const QString& characteristic, const QByteArray& bytes, bool withResponse) {
  writes_.append(Write{characteristic, bytes, vx::clock().elapsed(), withResponse});
  if (failingWrites_.contains(characteristic))
    throw BleError(ble_error::gatt, QStringLiteral("GATT error 0x0003: write not permitted"));
  if (characteristic == gatt::commandCharacteristic) {
    handleCommand(bytes);
  } else if (characteristic == gatt::buttonlessDfuCharacteristic) {
    handleDfuEntry(bytes);
  } else {
    throw BleError(ble_error::gatt, QStringLiteral("GATT error 0x0003: write not permitted"));
  }
}

void SimulatedProbe::handleNotify(const QString& characteristic, bool enable) {
  if (enable) notifying_.insert(characteristic);
  else notifying_.remove(characteristic);
}

void SimulatedProbe::handleCommand(const QByteArray& bytes) {
  if (bytes.isEmpty()) throw rejected(QStringLiteral("empty command"));
  const auto byte = [&](int i) { return static_cast<unsigned char>(bytes[i]); };
  switch (bytes[0]) {
    case kStartStopReading:
      if (bytes.size() != 2 || (byte(1) != 0x05 && byte(1) != 0x00)) throw rejected(QStringLiteral("bad read mode"));
      readModeOn_ = byte(1) == 0x05;
      return;
    case kMeasurementParameters:
      if (bytes.size() != 7 || byte(1) != 0x0F || byte(2) != 0x01 || byte(3) != 0x00 || byte(4) != 0xFF)
        throw rejected(QStringLiteral("bad measurement parameters"));
      lowerBound_ = byte(5);
      upperBound_ = byte(6);
      return;
    case kVolume:
      if (bytes.size() != 2) throw rejected(QStringLiteral("bad volume"));
      volume_ = byte(1);
      return;
    case kFriendlyName:
      if (bytes.size() < 2 || bytes.size() > 1 + kMaxNameBytes) throw rejected(QStringLiteral("bad name length"));
      values_[gatt::softwareRevision] = bytes.mid(1);
      return;
    case kTone:
      if (bytes.size() < 2) throw rejected(QStringLiteral("bad tone"));
      tones_.append(bytes.mid(1));
      return;
    default: throw rejected(QStringLiteral("unknown command"));
  }
}

void SimulatedProbe::handleDfuEntry(const QByteArray& bytes) {
  // Buttonless entry: the request must come with indications on; the probe answers, drops the
  // link and restarts in its bootloader, advertising under the bootloader name.
  if (!notifying_.contains(gatt::buttonlessDfuCharacteristic))
    throw BleError(ble_error::gatt, QStringLiteral("GATT error 0x00fd: indications not enabled"));
  constexpr char kResponse = 0x20;
  constexpr char kEnterBootloader = 0x01;
  constexpr char kSuccess = 0x01;
  constexpr char kNotSupported = 0x02;
  const char op = bytes.isEmpty() ? char(0) : bytes[0];
  if (op != kEnterBootloader) {
    notify(gatt::buttonlessDfuCharacteristic, QByteArray{} + kResponse + op + kNotSupported);
    return;
  }
  notify(gatt::buttonlessDfuCharacteristic, QByteArray{} + kResponse + kEnterBootloader + kSuccess);
  vx::clock().schedule(kBootloaderSwitch, this, [this] {
    dropLink();
    inBootloader_ = true;
    setup_.advertisedName = QStringLiteral("Sorvane-DFU");
  });
}

void SimulatedProbe::notify(const QString& characteristic, const QByteArray& bytes) {
  values_[characteristic] = bytes;
  if (!connected_ || !central_ || !notifying_.contains(characteristic)) return;
  central_->peripheralNotified(this, serviceOf(characteristic), characteristic, bytes);
}

}  // namespace vx::probe
