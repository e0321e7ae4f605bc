/*
 * Plays the peripheral end of a simulated Bluetooth LE link. The central hands reads, writes and
 * notification switches to the handle methods; a write is routed by mode, to the probe's command
 * decoder and update entry or to the bootloader's object protocol. Answers and readings go back
 * through notify, which stores the bytes in values_, the table that reads are served from, and
 * passes them on only over a live link with that characteristic switched on. Delayed steps
 * (restarts, automatic readings) run on vx::clock(). An update needs this order: entry request,
 * init packet created, written and executed, then the image objects in turn.
 */
#include "probe_driver/simulated_probe.h"

#include <optional>
#include <utility>

#include "probe_driver/firmware_init_packet.h"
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
// Limits the name alone; with the command byte in front, the longest accepted name command is 20
// bytes.
constexpr int kMaxNameBytes = 19;
// autoTick counts its steps in units of this interval, so changing it also changes how long the
// simulated touches last.
constexpr milliseconds kAutoReadingInterval = 100ms;
constexpr milliseconds kBootloaderSwitch = 100ms;

// Only builds the error; the caller has to throw it.
BleError rejected(const QString& what) {
  return BleError(ble_error::gatt, QStringLiteral("GATT error 0x0080: ") + what);
}

// The five flags stand for read, write, write without response, notify and indicate, in that
// order; services() fills them by position.
BleCharacteristic readable(const QString& uuid) { return BleCharacteristic{uuid, true, false, false, false, false}; }

// Secure DFU object requests, response codes and results.
constexpr std::uint8_t kDfuCreate = 0x01;
constexpr std::uint8_t kDfuChecksum = 0x03;
constexpr std::uint8_t kDfuExecute = 0x04;
constexpr std::uint8_t kDfuSelect = 0x06;
constexpr std::uint8_t kDfuResponse = 0x60;
// Used only as the echoed opcode of the scripted unknownOpcode fault, not as a result.
constexpr std::uint8_t kDfuUnknownOpcode = 0x7F;
constexpr std::uint8_t kDfuSuccess = 0x01;
constexpr std::uint8_t kDfuOpcodeNotSupported = 0x02;
constexpr std::uint8_t kDfuInvalidParameter = 0x03;
constexpr std::uint8_t kDfuInsufficientResources = 0x04;
constexpr std::uint8_t kDfuInvalidObject = 0x05;
constexpr std::uint8_t kDfuUnsupportedType = 0x07;
constexpr std::uint8_t kDfuNotPermitted = 0x08;
constexpr std::uint8_t kDfuOperationFailed = 0x0A;

// Three-byte head of each bootloader answer: response marker, echoed opcode, result. A successful
// Create gives 60 01 01. Select and Calculate checksum append their numbers after it.
QByteArray dfuAnswer(std::uint8_t opcode, std::uint8_t result) {
  QByteArray out;
  out.append(char(kDfuResponse));
  out.append(char(opcode));
  out.append(char(result));
  return out;
}

// Least significant byte first: 4096 (0x1000) is appended as 00 10 00 00.
void appendLe32(QByteArray& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.append(char((v >> (8 * i)) & 0xFF));
}

// The caller must make sure that four bytes exist from `at` on. The cast to unsigned char keeps a
// byte such as 0x80 from being sign-extended, which would set all the higher bits of the result.
std::uint32_t readLe32(const QByteArray& bytes, int at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= std::uint32_t(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  return v;
}

}  // namespace

// Setup only seeds the value table. Later reads come from values_, so changing an identity field
// in setup_ alone does not change what a central reads.
SimulatedProbe::SimulatedProbe(Setup setup, QObject* parent) : QObject(parent), setup_(std::move(setup)) {
  values_[gatt::softwareRevision] = setup_.friendlyName.toUtf8();
  values_[gatt::modelNumber] = setup_.modelNumber.toUtf8();
  values_[gatt::hardwareRevision] = setup_.hardwareRevision.toUtf8();
  values_[gatt::firmwareRevision] = setup_.firmwareRevision.toUtf8();
  values_[gatt::serialNumber] = setup_.serialNumber.toUtf8();
  values_[gatt::calibrationCharacteristic] = QByteArray::fromHex("10203040");
  // Same layout as setPower writes: level 0x55 (85) in byte 0 and not charging in byte 1, matching
  // the battery level below.
  values_[gatt::powerCharacteristic] = QByteArray::fromHex("5500000000000000");
  values_[gatt::batteryLevel] = QByteArray(1, char(0x55));
}

// Built anew on each call from the current mode and setup flags, so the table changes as soon as
// inBootloader_ does. A central that discovered the services before a restart holds an outdated
// list.
QList<BleService> SimulatedProbe::services() const {
  QList<BleService> list;
  if (inBootloader_) {
    list.append(
        BleService{gatt::genericAccessService, {readable(QStringLiteral("00002a00-0000-1000-8000-00805f9b34fb"))}});
    BleService dfu{gatt::buttonlessDfuService,
                   {BleCharacteristic{gatt::dfuControlPoint, false, true, false, true, false}}};
    if (dfuPacketPresent_)
      dfu.characteristics.append(BleCharacteristic{gatt::dfuPacket, false, false, true, false, false});
    list.append(dfu);
    return list;
  }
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
  if (setup_.dfuService)
    list.append(BleService{gatt::buttonlessDfuService,
                           {BleCharacteristic{gatt::buttonlessDfuCharacteristic, false, true, false, false, true}}});
  return list;
}

// Searches the table of the current mode, so a probe characteristic has no service while the
// bootloader runs. Returns an empty string when nothing matches.
QString SimulatedProbe::serviceOf(const QString& characteristic) const {
  for (const auto& s : services())
    for (const auto& c : s.characteristics)
      if (c.uuid == characteristic) return s.uuid;
  return {};
}

// Reads the stored characteristic, so it reflects a name written with the 'F' command or set
// through setValue, not the name in setup_.
QString SimulatedProbe::friendlyName() const { return QString::fromUtf8(values_.value(gatt::softwareRevision)); }

// Includes writes that were refused, since handleWrite logs before it checks anything.
QList<QByteArray> SimulatedProbe::writtenBytes(const QString& characteristic) const {
  QList<QByteArray> out;
  for (const auto& w : writes_)
    if (w.characteristic == characteristic) out.append(w.bytes);
  return out;
}

// Clears only the traffic logs; the played tones and the state set by earlier commands stay.
void SimulatedProbe::clearLog() {
  writes_.clear();
  reads_.clear();
}

// Each number is cut to its low byte, so 300 goes out as 44. Resistance comes first, then
// pressure.
void SimulatedProbe::sendReading(int resistance, int pressure) {
  QByteArray bytes;
  bytes.append(char(resistance & 0xFF));
  bytes.append(char(pressure & 0xFF));
  sendRawReading(bytes);
}

void SimulatedProbe::sendRawReading(const QByteArray& bytes) {
  // With read mode off the bytes are dropped entirely; they do not even reach the value table,
  // unlike a notification that merely has no subscriber.
  if (!readModeOn_) return;
  notify(gatt::readingCharacteristic, bytes);
}

// Only the battery level is notified; a central has to read the power characteristic to see the
// charging flag. For level 85 while charging, the power value is 55 01 followed by six zero bytes.
void SimulatedProbe::setPower(int level, bool charging) {
  QByteArray power(8, '\0');
  power[0] = char(level & 0xFF);
  power[1] = charging ? char(1) : char(0);
  values_[gatt::powerCharacteristic] = power;
  values_[gatt::batteryLevel] = QByteArray(1, char(level & 0xFF));
  notify(gatt::batteryLevel, values_[gatt::batteryLevel]);
}

// A positive count makes the behaviour expire after that many connects; zero or a negative count
// keeps it until the next call.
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

// Does nothing without a central or a live link, so callers may use it unconditionally. The
// connected state is not changed here; that happens in linkDown, on the central's side of the
// call.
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
  // The check on autoTimer_ keeps a second call with `on` from starting a parallel chain of ticks,
  // which would double the reading rate.
  if (on && !autoTimer_) autoTimer_ = vx::clock().schedule(kAutoReadingInterval, this, [this] { autoTick(); });
}

void SimulatedProbe::autoTick() {
  // Rearmed before anything else because the timer fires once; the early returns below would
  // otherwise end the chain.
  autoTimer_ = vx::clock().schedule(kAutoReadingInterval, this, [this] { autoTick(); });
  if (!readModeOn_ || !connected_ || !notifying_.contains(gatt::readingCharacteristic)) {
    // Each time reading starts again (the next point), the probe starts lifted.
    autoStep_ = 0;
    return;
  }
  // One touch: 1.5 s lifted, then pressed inside the window with a steady resistance that differs
  // from touch to touch, until read mode stops (the point was accepted) or 8 s have passed, which
  // outlasts every countdown up to 7 s; then lifted again. Lifting shows as one reading of zero,
  // then the probe reports no reading.
  constexpr int kLifted = 15;
  constexpr int kLongestPress = 80;
  // One cycle has 95 steps: 0 to 14 lifted, 15 to 94 pressed. The counter is raised after use, so
  // the first tick of a cycle sees step 0.
  const int step = autoStep_++ % (kLifted + kLongestPress);
  if (step == 0) {
    sendReading(0, 0);
    return;
  }
  if (step < kLifted) {
    // Twelve zero bytes stand for no reading. Going straight to notify is fine here because read
    // mode was checked above.
    notify(gatt::readingCharacteristic, QByteArray(12, '\0'));
    return;
  }
  // Counted once per touch, at its first pressed step, so the resistance below holds steady for
  // the whole press.
  if (step == kLifted) ++autoTouches_;
  // Middle of the commanded window: bounds 40 and 60 give 50. Without a usable window (bounds
  // equal or reversed, as before the first 'M' command) it falls back to 60.
  const int pressure = lowerBound_ < upperBound_ ? (lowerBound_ + upperBound_) / 2 : 60;
  // Stays within 40 to 179, so it fits one byte. The first touch gives 77, the second 114, the
  // third 151, and the fourth wraps round to 48.
  const int resistance = 40 + (autoTouches_ * 37) % 140;
  sendReading(resistance, pressure);
}

// Consumes one use of the scripted behaviour, so it must be called once per connect attempt. With
// refuse and a count of 2, two calls return refuse and the third returns accept.
SimulatedProbe::ConnectBehaviour SimulatedProbe::takeConnectBehaviour() {
  const ConnectBehaviour b = connectBehaviour_;
  if (connectBehaviourTimes_ > 0 && --connectBehaviourTimes_ == 0) {
    connectBehaviour_ = ConnectBehaviour::accept;
    // Back to no limit, the same state as a freshly built probe.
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

// The read is logged before the failure check, so refused attempts show up in reads() too. A
// characteristic without a stored value yields an empty array, not an error.
QByteArray SimulatedProbe::handleRead(const QString& characteristic) {
  reads_.append(characteristic);
  if (failingReads_.contains(characteristic))
    throw BleError(ble_error::gatt, QStringLiteral("GATT error 0x0002: read not permitted"));
  return values_.value(characteristic);
}

void SimulatedProbe::handleWrite(const QString& characteristic, const QByteArray& bytes, bool withResponse) {
  // Logged first, so tests can also see writes that are refused further down.
  writes_.append(Write{characteristic, bytes, vx::clock().elapsed(), withResponse});
  if (failingWrites_.contains(characteristic))
    throw BleError(ble_error::gatt, QStringLiteral("GATT error 0x0003: write not permitted"));
  if (inBootloader_ && characteristic == gatt::dfuControlPoint) {
    handleDfuRequest(bytes);
  } else if (inBootloader_ && characteristic == gatt::dfuPacket) {
    handleDfuPacket(bytes);
  } else if (inBootloader_) {
    // In the bootloader only the control point and the packet characteristic take writes; probe
    // commands are refused until it restarts.
    throw BleError(ble_error::gatt, QStringLiteral("GATT error 0x0003: write not permitted"));
  } else if (characteristic == gatt::commandCharacteristic) {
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

// Each case checks length and fixed bytes before it stores anything, so a rejected command leaves
// the probe's state as it was.
void SimulatedProbe::handleCommand(const QByteArray& bytes) {
  if (bytes.isEmpty()) throw rejected(QStringLiteral("empty command"));
  const auto byte = [&](int i) { return static_cast<unsigned char>(bytes[i]); };
  switch (bytes[0]) {
    case kStartStopReading:
      // 'R' followed by 05 starts reading, by 00 stops it; any other second byte is rejected.
      if (bytes.size() != 2 || (byte(1) != 0x05 && byte(1) != 0x00)) throw rejected(QStringLiteral("bad read mode"));
      readModeOn_ = byte(1) == 0x05;
      return;
    case kMeasurementParameters:
      if (bytes.size() != 7 || byte(1) != 0x0F || byte(2) != 0x01 || byte(3) != 0x00 || byte(4) != 0xFF)
        throw rejected(QStringLiteral("bad measurement parameters"));
      // The bounds are taken as sent, without comparing them; autoTick handles a window whose
      // lower bound is not below the upper one.
      lowerBound_ = byte(5);
      upperBound_ = byte(6);
      return;
    case kVolume:
      if (bytes.size() != 2) throw rejected(QStringLiteral("bad volume"));
      volume_ = byte(1);
      return;
    case kFriendlyName:
      // The name needs 1 to 19 bytes, counted as encoded UTF-8 and not as characters.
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
  // An empty request is treated as opcode 0 and gets the not-supported answer 20 00 02.
  const char op = bytes.isEmpty() ? char(0) : bytes[0];
  if (op != kEnterBootloader) {
    // The leading empty QByteArray makes each + append a character; without it the chars would be
    // added up as integers.
    notify(gatt::buttonlessDfuCharacteristic, QByteArray{} + kResponse + op + kNotSupported);
    return;
  }
  notify(gatt::buttonlessDfuCharacteristic, QByteArray{} + kResponse + kEnterBootloader + kSuccess);
  // The delay lets the answer go out over the link and this write return before enterBootloader
  // drops the connection.
  vx::clock().schedule(kBootloaderSwitch, this, [this] { enterBootloader(); });
}

void SimulatedProbe::enterBootloader() {
  // Comes before the mode check, so calling this on a probe already in its bootloader still drops
  // the link but keeps the update state.
  dropLink();
  if (inBootloader_) return;
  inBootloader_ = true;
  // Saved for leaveBootloader. The return above protects it: a second pass would store the
  // bootloader name as the normal one.
  normalName_ = setup_.advertisedName;
  setup_.advertisedName = gatt::bootloaderName;
  values_.remove(gatt::dfuControlPoint);
  dfuCommand_.clear();
  dfuImage_.clear();
  dfuObject_.clear();
  dfuObjectType_ = 0;
  dfuObjectSize_ = 0;
}

// The link goes down first, while the probe still has its old id. The received init packet and
// image are left in place, so tests can inspect them after the update; the next enterBootloader
// clears them.
void SimulatedProbe::leaveBootloader(const QString& revision) {
  dropLink();
  inBootloader_ = false;
  setup_.advertisedName = normalName_;
  setup_.firmwareRevision = revision;
  values_[gatt::firmwareRevision] = revision.toUtf8();
  if (!setup_.remoteIdAfterUpdate.isEmpty()) setup_.remoteId = setup_.remoteIdAfterUpdate;
}

void SimulatedProbe::setDfuMaxObjectSize(int objectType, std::uint32_t size) {
  // The type indexes a three-element array whose slot 0 is unused; other types are ignored.
  if (objectType == 1 || objectType == 2) dfuMaxSize_[objectType] = size;
}

void SimulatedProbe::addDfuFault(DfuFault fault, std::uint8_t opcode, int times) {
  dfuFaults_.append(ScriptedFault{fault, opcode, times});
}

// At most one scripted fault applies per request: the oldest entry for this opcode with uses left.
// Silence and failedResult return before answerDfuRequest, so the bootloader's state stays
// untouched; the other two faults still carry out the request.
void SimulatedProbe::handleDfuRequest(const QByteArray& bytes) {
  const std::uint8_t opcode = bytes.isEmpty() ? 0 : static_cast<unsigned char>(bytes[0]);
  std::optional<DfuFault> fault;
  for (auto it = dfuFaults_.begin(); it != dfuFaults_.end(); ++it)
    if (it->opcode == opcode && it->times > 0) {
      fault = it->fault;
      // Erasing invalidates the iterator, so the loop has to end right after it.
      if (--it->times == 0) dfuFaults_.erase(it);
      break;
    }
  if (fault == DfuFault::silence) return;
  if (fault == DfuFault::failedResult) {
    notify(gatt::dfuControlPoint, dfuAnswer(opcode, kDfuOperationFailed));
    return;
  }
  const QByteArray answer = answerDfuRequest(opcode, bytes);
  if (fault == DfuFault::unknownOpcode) {
    // The request itself has been done; only its answer is replaced, by 60 7F 01.
    notify(gatt::dfuControlPoint, dfuAnswer(kDfuUnknownOpcode, kDfuSuccess));
    return;
  }
  notify(gatt::dfuControlPoint, answer);
  if (fault == DfuFault::duplicateResponse) notify(gatt::dfuControlPoint, answer);
}

QByteArray SimulatedProbe::answerDfuRequest(std::uint8_t opcode, const QByteArray& bytes) {
  // Offset and running CRC-32 of the object type in hand: the init packet being written, or the
  // image's executed objects followed by the one being written.
  const auto offsetAndCrc = [this](int type) {
    QByteArray out;
    // For the image, executed and pending bytes count together: 4096 executed plus 100 written so
    // far report offset 4196, with the CRC taken over all of them.
    const QByteArray data = type == 1 ? dfuObject_ : dfuImage_ + (dfuObjectType_ == 2 ? dfuObject_ : QByteArray());
    appendLe32(out, static_cast<std::uint32_t>(data.size()));
    appendLe32(out, FirmwareInitPacket::crc32Of(data));
    return out;
  };
  switch (opcode) {
    case kDfuSelect: {
      const int type = bytes.size() == 2 ? static_cast<unsigned char>(bytes[1]) : 0;
      if (type != 1 && type != 2) return dfuAnswer(opcode, kDfuUnsupportedType);
      // A full Select answer has 15 bytes: the three-byte head, then maximum size, offset and CRC,
      // four bytes each.
      QByteArray out = dfuAnswer(opcode, kDfuSuccess);
      appendLe32(out, dfuMaxSize_[type]);
      return out + offsetAndCrc(type);
    }
    case kDfuCreate: {
      if (bytes.size() != 6) return dfuAnswer(opcode, kDfuInvalidParameter);
      const int type = static_cast<unsigned char>(bytes[1]);
      if (type != 1 && type != 2) return dfuAnswer(opcode, kDfuUnsupportedType);
      // Bytes 2 to 5 hold the size, so 01 02 00 10 00 00 asks for an image object of 4096 bytes,
      // just allowed by the default limit.
      const std::uint32_t size = readLe32(bytes, 2);
      if (size > dfuMaxSize_[type]) return dfuAnswer(opcode, kDfuInsufficientResources);
      // Bytes of an object that was not executed are lost here, while executed image objects stay.
      // This is how a sender repeats a broken object.
      dfuObject_.clear();
      dfuObjectType_ = type;
      dfuObjectSize_ = size;
      return dfuAnswer(opcode, kDfuSuccess);
    }
    case kDfuChecksum: {
      if (dfuObjectType_ == 0) return dfuAnswer(opcode, kDfuNotPermitted);
      return dfuAnswer(opcode, kDfuSuccess) + offsetAndCrc(dfuObjectType_);
    }
    case kDfuExecute: {
      // The object must have exactly the announced size. On a mismatch it stays open, so a sender
      // that is short can write the rest and execute again.
      if (dfuObjectType_ == 0 || std::uint32_t(dfuObject_.size()) != dfuObjectSize_)
        return dfuAnswer(opcode, kDfuNotPermitted);
      // From here on the object is used up, even when the request fails below; the sender must
      // create it again.
      const int type = std::exchange(dfuObjectType_, 0);
      const QByteArray object = std::exchange(dfuObject_, {});
      if (type == 1) {
        // A new init packet starts a new image.
        if (!FirmwareInitPacket::decode(object)) return dfuAnswer(opcode, kDfuInvalidObject);
        // Stored only once it decodes, so a bad init packet leaves the previous one and its image
        // as they were.
        dfuCommand_ = object;
        dfuImage_.clear();
        return dfuAnswer(opcode, kDfuSuccess);
      }
      const auto init = FirmwareInitPacket::decode(dfuCommand_);
      if (!init) return dfuAnswer(opcode, kDfuNotPermitted);
      dfuImage_.append(object);
      // More objects are expected. For an image of 10000 bytes in objects of 4096, the first two
      // end here at 4096 and 8192; the third, of 1808 bytes, goes on to the check.
      if (std::uint32_t(dfuImage_.size()) < init->imageLength) return dfuAnswer(opcode, kDfuSuccess);
      if (std::uint32_t(dfuImage_.size()) != init->imageLength ||
          FirmwareInitPacket::crc32Of(dfuImage_) != init->imageCrc) {
        // The whole image has to be sent again, but the init packet is kept and need not be.
        dfuImage_.clear();
        return dfuAnswer(opcode, kDfuInvalidObject);
      }
      // The image is whole and sound: the probe activates it and restarts.
      const QString revision = init->revision;
      // Delayed so that the success answer leaves before the link drops. The revision is captured
      // by value because the decoded packet is gone when the timer fires.
      vx::clock().schedule(kBootloaderSwitch, this, [this, revision] { leaveBootloader(revision); });
      return dfuAnswer(opcode, kDfuSuccess);
    }
    default: return dfuAnswer(opcode, kDfuOpcodeNotSupported);
  }
}

void SimulatedProbe::handleDfuPacket(const QByteArray& bytes) {
  // Packets without an open object are discarded. Size is not checked here; an overfull object is
  // refused by Execute.
  if (dfuObjectType_ != 0) dfuObject_.append(bytes);
  // Discarded packets count as well. With a count of 3, the third packet is still stored and then
  // the link drops, leaving a partial object.
  if (dfuDropAfterPackets_ > 0 && --dfuDropAfterPackets_ == 0) {
    dfuDropAfterPackets_ = -1;
    dropLink();
  }
}

void SimulatedProbe::notify(const QString& characteristic, const QByteArray& bytes) {
  // Stored before the subscription check, so a later read returns the newest value even if nobody
  // was notified.
  values_[characteristic] = bytes;
  if (!connected_ || !central_ || !notifying_.contains(characteristic)) return;
  central_->peripheralNotified(this, serviceOf(characteristic), characteristic, bytes);
}

}  // namespace vx::probe
