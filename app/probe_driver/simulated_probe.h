#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <cstdint>

#include "probe_driver/ble_types.h"
#include "probe_driver/probe_gatt.h"
#include "utils/clock.h"

namespace vx::probe {

class SimulatedBleCentral;

// A simulated measuring probe: the peripheral side of the probe's wire protocol. It holds the
// probe's GATT table (probe service, device information, battery, buttonless firmware-update
// entry), decodes the commands written to it, sends reading and battery notifications while they
// are enabled, and offers hooks that tests (and the demo mode) use to make it behave like a
// real probe in a real room: readings, signal strength, link drops, refused or hanging connects,
// slow or failing discovery, failing reads and writes, odd values.
//
// After the buttonless entry it restarts as its bootloader: it advertises as "Sorvane-DFU" and
// shows only the firmware-update service with the control point (write, notify) and the packet
// characteristic (write without response). The bootloader answers the object requests of
// Secure DFU (Select, Create, Calculate checksum, Execute) with their response codes, keeps the
// init packet and the image it received, checks the image against the init packet (length and
// zlib's CRC-32) after the last data object and then restarts as the probe with the init
// packet's revision. Faults can be scripted per request.
class SimulatedProbe : public QObject {
  Q_OBJECT
public:
  struct Setup {
    QString remoteId;
    QString advertisedName;  // "Sorvane T7|" and the serial number
    QString friendlyName;  // Software Revision String
    QString serialNumber;
    QString firmwareRevision = QStringLiteral("2.3.0");
    QString modelNumber = QStringLiteral("T7");
    QString hardwareRevision = QStringLiteral("1.0");
    int rssi = -55;
    bool batteryService = true;  // some probes lack the standard battery service
    bool dfuService = true;  // the buttonless firmware-update entry
    QString remoteIdAfterUpdate = {};  // the id the probe comes back under after an update; empty: the same
  };
  // What goes wrong with the bootloader's answer to a request.
  enum class DfuFault {
    failedResult,  // answers "operation failed" (0x0A) and does nothing
    duplicateResponse,  // does the request and answers twice
    unknownOpcode,  // answers success for an opcode that was never requested (0x7F)
    silence,  // neither does the request nor answers
  };
  static constexpr std::uint32_t kDefaultInitPacketMaxSize = 256;
  static constexpr std::uint32_t kDefaultImageMaxSize = 4096;
  enum class ConnectBehaviour { accept, refuse, hang };
  struct Write {
    QString characteristic;
    QByteArray bytes;
    milliseconds at;  // monotonic clock
    bool withResponse;
  };

  explicit SimulatedProbe(Setup setup, QObject* parent = nullptr);

  // Identity and radio.
  const QString& remoteId() const { return setup_.remoteId; }
  const QString& advertisedName() const { return setup_.advertisedName; }
  void setAdvertisedName(const QString& name) { setup_.advertisedName = name; }
  int rssi() const { return setup_.rssi; }
  void setRssi(int rssi) { setup_.rssi = rssi; }
  // Whether the probe sends advertisements when it is not connected (it never does while connected).
  bool advertising() const { return advertising_; }
  void setAdvertising(bool on) { advertising_ = on; }
  bool isAdvertisingNow() const { return advertising_ && !connected_; }
  bool isConnected() const { return connected_; }

  // The GATT table in the order a discovery reports it.
  QList<BleService> services() const;
  QString serviceOf(const QString& characteristic) const;
  QByteArray value(const QString& characteristic) const { return values_.value(characteristic); }
  // Sets a value as the probe holds it (raw bytes, so malformed UTF-8 is possible).
  void setValue(const QString& characteristic, const QByteArray& bytes) { values_[characteristic] = bytes; }

  // What the commands did.
  bool readModeOn() const { return readModeOn_; }
  int lowerBound() const { return lowerBound_; }
  int upperBound() const { return upperBound_; }
  int volume() const { return volume_; }
  QString friendlyName() const;
  QList<QByteArray> tonesPlayed() const { return tones_; }  // bytes after 'G'
  bool inBootloader() const { return inBootloader_; }
  bool isNotifying(const QString& characteristic) const { return notifying_.contains(characteristic); }

  // Every write in arrival order, and every characteristic read.
  const QList<Write>& writes() const { return writes_; }
  QList<QByteArray> writtenBytes(const QString& characteristic) const;
  const QStringList& reads() const { return reads_; }
  void clearLog();

  // --- hooks
  // A reading notification (when read mode is on and notifications are enabled).
  void sendReading(int resistance, int pressure);
  void sendRawReading(const QByteArray& bytes);
  // New power state: updates the power value and notifies the battery level.
  void setPower(int level, bool charging);
  void setConnectBehaviour(ConnectBehaviour behaviour, int times = -1);
  void setDiscoveryDelay(std::optional<milliseconds> delay) { discoveryDelay_ = delay; }
  void setDiscoveryFails(bool fails) { discoveryFails_ = fails; }
  void setReadFails(const QString& characteristic, bool fails);
  void setWriteFails(const QString& characteristic, bool fails);
  void setRssiReadFails(bool fails) { rssiFails_ = fails; }
  // The link drops at once (out of range, battery pulled).
  void dropLink();
  // --- the bootloader
  // Restarts in the bootloader at once, as the buttonless entry does (the link drops).
  void enterBootloader();
  void setRemoteIdAfterUpdate(const QString& id) { setup_.remoteIdAfterUpdate = id; }
  // The maximum object size that Select reports for an object type (1 init packet, 2 image).
  void setDfuMaxObjectSize(int objectType, std::uint32_t size);
  // The next `times` requests with `opcode` (0x06 Select, 0x01 Create, 0x03 Calculate checksum,
  // 0x04 Execute) are answered as `fault` says.
  void addDfuFault(DfuFault fault, std::uint8_t opcode, int times = 1);
  // The link drops when this many more image or init-packet bytes packets have arrived.
  void dropLinkAfterDfuPackets(int packets) { dfuDropAfterPackets_ = packets; }
  // Whether the bootloader shows its packet characteristic (a broken one may not).
  void setDfuPacketCharacteristic(bool present) { dfuPacketPresent_ = present; }
  // The last executed init packet, and the image bytes of the executed data objects.
  const QByteArray& receivedInitPacket() const { return dfuCommand_; }
  const QByteArray& receivedImage() const { return dfuImage_; }
  QString firmwareRevision() const { return QString::fromUtf8(values_.value(gatt::firmwareRevision)); }

  // Demo mode: while reading, the probe touches and lifts by itself, pressing inside the
  // measurement window until read mode stops (at most 8 s), so that an exam can be taken without a
  // probe, timed or untimed.
  void setAutoReadings(bool on);

private:
  friend class SimulatedBleCentral;
  // Called by the central.
  void attach(SimulatedBleCentral* central) { central_ = central; }
  ConnectBehaviour takeConnectBehaviour();
  void linkUp();
  void linkDown();
  std::optional<milliseconds> discoveryDelay() const { return discoveryDelay_; }
  bool discoveryFails() const { return discoveryFails_; }
  bool rssiFails() const { return rssiFails_; }
  // Throws BleError when the read is refused.
  QByteArray handleRead(const QString& characteristic);
  void handleWrite(const QString& characteristic, const QByteArray& bytes, bool withResponse);
  void handleNotify(const QString& characteristic, bool enable);
  void handleCommand(const QByteArray& bytes);
  void handleDfuEntry(const QByteArray& bytes);
  void handleDfuRequest(const QByteArray& bytes);
  void handleDfuPacket(const QByteArray& bytes);
  // The answer to one request, without faults: the response value.
  QByteArray answerDfuRequest(std::uint8_t opcode, const QByteArray& bytes);
  void leaveBootloader(const QString& revision);
  void notify(const QString& characteristic, const QByteArray& bytes);
  void autoTick();

  Setup setup_;
  SimulatedBleCentral* central_ = nullptr;
  QHash<QString, QByteArray> values_;
  QSet<QString> notifying_;
  QSet<QString> failingReads_;
  QSet<QString> failingWrites_;
  bool advertising_ = true;
  bool connected_ = false;
  bool readModeOn_ = false;
  int lowerBound_ = 0;
  int upperBound_ = 0;
  int volume_ = 0;
  bool inBootloader_ = false;
  QString normalName_;
  struct ScriptedFault {
    DfuFault fault;
    std::uint8_t opcode;
    int times;
  };
  QList<ScriptedFault> dfuFaults_;
  std::uint32_t dfuMaxSize_[3] = {0, kDefaultInitPacketMaxSize, kDefaultImageMaxSize};
  QByteArray dfuCommand_;  // executed init packet
  QByteArray dfuImage_;  // executed data objects
  QByteArray dfuObject_;  // the object being written
  int dfuObjectType_ = 0;  // 0: none created
  std::uint32_t dfuObjectSize_ = 0;
  int dfuDropAfterPackets_ = -1;
  bool dfuPacketPresent_ = true;
  QList<QByteArray> tones_;
  QList<Write> writes_;
  QStringList reads_;
  ConnectBehaviour connectBehaviour_ = ConnectBehaviour::accept;
  int connectBehaviourTimes_ = -1;
  std::optional<milliseconds> discoveryDelay_;
  bool discoveryFails_ = false;
  bool rssiFails_ = false;
  bool autoReadings_ = false;
  Clock::TimerId autoTimer_ = 0;
  int autoStep_ = 0;
  int autoTouches_ = 0;
};

}  // namespace vx::probe
