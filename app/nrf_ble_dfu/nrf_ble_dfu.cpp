#include "nrf_ble_dfu/nrf_ble_dfu.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <coroutine>
#include <deque>
#include <optional>
#include <utility>

#include <qcoro/qcorosignal.h>

#include "platform/platform_services.h"
#include "nrf_ble_dfu/zip_reader.h"
#include "probe_driver/ble_uuid.h"
#include "utils/app_preference.h"
#include "utils/clock.h"
#include "utils/spawn.h"
#include "utils/sqlite/logger.h"

namespace vx::dfu {
namespace {

constexpr std::uint8_t kResponse = 0x60;
constexpr std::uint8_t kCreate = 0x01;
constexpr std::uint8_t kChecksum = 0x03;
constexpr std::uint8_t kExecute = 0x04;
constexpr std::uint8_t kSelect = 0x06;
constexpr std::uint8_t kSuccess = 0x01;

QByteArray request(std::initializer_list<std::uint8_t> bytes) {
  QByteArray out;
  for (auto b : bytes) out.append(char(b));
  return out;
}

void appendLe32(QByteArray& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.append(char((v >> (8 * i)) & 0xFF));
}

DfuError unhandledPacket(const QByteArray& value) {
  QStringList parts;
  for (char b : value) parts.append(QString::number(static_cast<unsigned char>(b)));
  return DfuError(QStringLiteral("Unhandled packet: [") + parts.join(QStringLiteral(", ")) + QLatin1Char(']'));
}

bool sameUuid(const QString& a, const QString& b) {
  try {
    return probe::BleUuidParser::string(a) == probe::BleUuidParser::string(b);
  } catch (const probe::InvalidUuidError&) {
    return false;
  }
}

// The control point's values in arrival order, fed by the value stream's listener and taken by
// the transfer one at a time; none is dropped. Closed when the stream ends.
class ValueQueue {
public:
  void push(const QByteArray& value) {
    if (closed_) return;
    values_.push_back(value);
    wake();
  }
  void close() {
    closed_ = true;
    wake();
  }

  struct Awaiter {
    std::shared_ptr<ValueQueue> queue;
    bool await_ready() const noexcept { return !queue->values_.empty() || queue->closed_; }
    void await_suspend(std::coroutine_handle<> h) { queue->waiter_ = h; }
    // The next value; none once the stream has ended and every value before the end was taken.
    std::optional<QByteArray> await_resume() {
      if (queue->values_.empty()) return std::nullopt;
      QByteArray v = std::move(queue->values_.front());
      queue->values_.pop_front();
      return v;
    }
  };

private:
  void wake() {
    if (auto h = std::exchange(waiter_, {})) h.resume();
  }
  std::deque<QByteArray> values_;
  bool closed_ = false;
  std::coroutine_handle<> waiter_;
};

// Ends a subscription however the scope is left.
struct Unsubscribe {
  probe::BleSubscriptionPtr subscription;
  ~Unsubscribe() { subscription->cancel(); }
};

QByteArray readWhole(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw DfuError(QStringLiteral("Cannot read ") + path + QStringLiteral(": ") + file.errorString());
  return file.readAll();
}

// Whether an archive entry stays inside the folder it is unpacked into.
bool staysInside(const ZipEntry& entry) {
  const QString& name = entry.name;
  if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')) ||
      (name.size() >= 2 && name[1] == QLatin1Char(':')))
    return false;
  for (const QString& part : name.split(QRegularExpression(QStringLiteral("[/\\\\]"))))
    if (part == QLatin1String("..")) return false;
  return !entry.symbolicLink;
}

// The path of the one entry of `paths` ending in `suffix`, or none when there is not exactly one.
std::optional<QString> single(const QStringList& paths, const QString& suffix) {
  std::optional<QString> found;
  for (const QString& p : paths) {
    if (!p.endsWith(suffix)) continue;
    if (found) return std::nullopt;
    found = p;
  }
  return found;
}

}  // namespace

std::uint32_t ByteArray2Int32::getInt32(const QByteArray& bytes, int start) {
  std::uint32_t value = 0;
  for (int i = 0; i < 4 && start >= 0 && start + i < bytes.size(); ++i)
    value += std::uint32_t(static_cast<unsigned char>(bytes[start + i])) << (8 * i);
  return value;
}

QList<int> PacketExtensionFromString::list(const QString& text) {
  if (!text.startsWith(QLatin1Char('[')) || !text.endsWith(QLatin1Char(']'))) return {};
  QList<int> out;
  for (const QString& piece : text.mid(1, text.size() - 2).split(QLatin1Char(','))) {
    bool ok = false;
    const int value = piece.trimmed().toInt(&ok, 10);
    if (!ok) throw DfuError(QStringLiteral("Invalid integer format"));
    out.append(value);
  }
  return out;
}

NrfBleDfu& NrfBleDfu::instance() {
  static NrfBleDfu client;
  return client;
}

NrfBleDfu::NrfBleDfu(QObject* parent) : QObject(parent) { vx::spawn(initializeSharedPreference()); }

NrfBleDfu::~NrfBleDfu() = default;

QCoro::Task<> NrfBleDfu::initializeSharedPreference() {
  // The per-machine store answers at once; each setting that cannot be read keeps its default.
  const auto load = [](const char* key, const auto& apply) {
    try {
      if (const auto stored = AppPreference::get<QString>(QString::fromLatin1(key))) apply(*stored);
    } catch (const std::exception& e) {
      Logger::warn(QStringLiteral("The stored firmware-update setting ") + QLatin1String(key) +
                   QStringLiteral(" was not loaded, keeping its default: ") + QString::fromUtf8(e.what()));
    }
  };
  load("entryControlPoint", [this](const QString& v) { setupState_.setEntryControlPoint(v); });
  load("entryPacket", [this](const QString& v) {
    const QList<int> packet = PacketExtensionFromString::list(v);
    if (!packet.isEmpty()) setupState_.setEntryPacket(packet);
  });
  load("autoEntryDeviceName", [this](const QString& v) { setupState_.setAutoEntryDeviceName(v); });
  load("autoDfuDeviceName", [this](const QString& v) { setupState_.setAutoDfuDeviceName(v); });
  _done();
  co_return;
}

void NrfBleDfu::_done() {
  if (completed_) return;
  completed_ = true;
  emit completedChanged(true);
}

QCoro::Task<> NrfBleDfu::waitForCompletion() {
  if (!completed_) co_await qCoro(this, &NrfBleDfu::completedChanged);
  Logger::debug(QStringLiteral("Completed NrfBleDfu"));
}

QCoro::Task<> NrfBleDfu::extractZip(QByteArray bytes) {
  auto* registry = platform::services();
  auto* paths = registry ? registry->pathProvider() : nullptr;
  if (!paths) throw DfuError(QStringLiteral("No temporary folder to unpack the firmware package into"));
  const QString folder = QDir(paths->temporaryPath()).filePath(kFolderName);
  // Emptied first, so nothing of an earlier package (a second init packet) stays beside this one.
  QDir dir(folder);
  if ((dir.exists() && !dir.removeRecursively()) || !QDir().mkpath(folder))
    throw DfuError(QStringLiteral("Cannot prepare the folder ") + folder);
  fileState_.setOutputPath(folder);

  for (const ZipEntry& entry : readZipArchive(bytes)) {
    if (!staysInside(entry)) {
      Logger::warn(QStringLiteral("Firmware package entry ") + entry.name +
                   QStringLiteral(" was not unpacked: it would land outside ") + kFolderName);
      continue;
    }
    const QString target = dir.filePath(entry.name);
    if (entry.directory) {
      if (!QDir().mkpath(target)) throw DfuError(QStringLiteral("Cannot create ") + target);
      continue;
    }
    if (!QDir().mkpath(QFileInfo(target).path())) throw DfuError(QStringLiteral("Cannot create ") + target);
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(entry.data) != entry.data.size())
      throw DfuError(QStringLiteral("Cannot write ") + target + QStringLiteral(": ") + out.errorString());
  }

  QStringList files;
  for (const QFileInfo& f : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name))
    files.append(f.filePath());
  fileState_.setDatPath(single(files, QStringLiteral("dat")));
  fileState_.setBinPath(single(files, QStringLiteral("bin")));
  co_return;
}

QCoro::Task<> NrfBleDfu::updateFirmware(probe::BleCentral& central, probe::BleDevice device,
                                        DfuProgressState& progress) {
  QPointer<NrfBleDfu> self(this);
  QPointer<probe::BleCentral> centralGuard(&central);
  QPointer<DfuProgressState> progressGuard(&progress);
  const std::optional<QString> datPath = fileState_.datPath();
  const std::optional<QString> binPath = fileState_.binPath();
  if (!datPath) throw DfuError(QStringLiteral("dat file not found"));
  if (!binPath) throw DfuError(QStringLiteral("bin file not found"));
  const QByteArray initPacket = readWhole(*datPath);
  const QByteArray image = readWhole(*binPath);
  const QString controlUuid = setupState_.dfuControlPoint();
  const QString dataUuid = setupState_.dfuDataPoint();

  const QList<probe::BleService> services = co_await central.discoverServices(device.remoteId);
  if (!self || !centralGuard) throw DfuError(QStringLiteral("The firmware update was shut down"));
  Link link{centralGuard, device.remoteId, {}, {}, {}, {}};
  for (const auto& s : services)
    for (const auto& c : s.characteristics) {
      if (sameUuid(c.uuid, controlUuid)) {
        link.controlService = s.uuid;
        link.controlPoint = c.uuid;
      }
      if (sameUuid(c.uuid, dataUuid)) {
        link.dataService = s.uuid;
        link.dataPoint = c.uuid;
      }
    }
  if (link.controlPoint.isEmpty()) throw DfuError(QStringLiteral("Control point not found"));
  if (link.dataPoint.isEmpty()) throw DfuError(QStringLiteral("Data point not found"));

  co_await central.setNotifyValue(device.remoteId, link.controlService, link.controlPoint, true);
  if (!self) throw DfuError(QStringLiteral("The firmware update was shut down"));
  co_await _transferWithRetry(link, initPacket, progressGuard, kInitPacketType);
  if (!self) throw DfuError(QStringLiteral("The firmware update was shut down"));
  co_await _transferWithRetry(link, image, progressGuard, kImageType);
}

QCoro::Task<> NrfBleDfu::_transferWithRetry(Link link, QByteArray bytes, QPointer<DfuProgressState> progress,
                                            int type) {
  QPointer<NrfBleDfu> self(this);
  try {
    co_await _transferObject(link, bytes, progress, type);
    co_return;
  } catch (const std::exception& e) {
    Logger::warn(QStringLiteral("Firmware object of type ") + QString::number(type) +
                 QStringLiteral(" failed, sending it again in 1 s: ") + QString::fromUtf8(e.what()));
  }
  co_await vx::delay(kRetryPause);
  if (!self) throw DfuError(QStringLiteral("The firmware update was shut down"));
  co_await _transferObject(link, bytes, progress, type);
}

QCoro::Task<> NrfBleDfu::_transferObject(Link link, QByteArray bytes, QPointer<DfuProgressState> progress, int type) {
  const auto shutDown = [] { return DfuError(QStringLiteral("The firmware update was shut down")); };
  if (!link.central) throw shutDown();
  if (progress) {
    progress->setFileSize(std::nullopt);
    progress->setCompletedSize(std::nullopt);
  }
  // The stream's last known value (empty when there is none) comes first and starts the
  // exchange; the stream ends when the link drops.
  auto queue = std::make_shared<ValueQueue>();
  queue->push(link.central->lastValue(link.remoteId, link.controlService, link.controlPoint).value_or(QByteArray()));
  auto listener = link.central->subscribeValues(link.remoteId, link.controlService, link.controlPoint, this,
                                                [queue](const QByteArray& v) { queue->push(v); });
  auto subscription = std::make_shared<probe::BleSubscription>([listener, queue] {
    listener->cancel();
    queue->close();
  });
  const Unsubscribe unsubscribe{subscription};
  link.central->cancelWhenDisconnected(link.remoteId, subscription);

  const auto writeControl = [&link, &shutDown](QByteArray value) -> QCoro::Task<> {
    if (!link.central) throw shutDown();
    return link.central->write(link.remoteId, link.controlService, link.controlPoint, value, false);
  };
  const qint64 length = bytes.size();
  qint64 part = 0;
  std::uint32_t maxSize = 0;  // 0 until the first Select response
  bool checksumRequested = false;
  const auto currentPart = [&] {
    const qint64 start = part * maxSize;
    return bytes.mid(start, std::min<qint64>(start + maxSize, length) - start);
  };

  auto next = ValueQueue::Awaiter{queue};
  if (!co_await next) throw DfuError(QStringLiteral("The control point stream ended before the transfer started"));
  auto select = writeControl(request({kSelect, std::uint8_t(type)}));
  co_await std::move(select);
  for (;;) {
    auto waiting = ValueQueue::Awaiter{queue};
    const std::optional<QByteArray> value = co_await waiting;
    if (!value) throw DfuError(QStringLiteral("The control point stream ended before the object was executed"));
    const QByteArray& v = *value;
    if (v.isEmpty() || static_cast<unsigned char>(v[0]) != kResponse) continue;  // echoes of our own writes
    const int opcode = v.size() > 1 ? static_cast<unsigned char>(v[1]) : -1;
    const bool success = v.size() > 2 && static_cast<unsigned char>(v[2]) == kSuccess;
    if (opcode == kSelect && success) {
      // A probe that reports no room for an object cannot take it.
      maxSize = ByteArray2Int32::getInt32(v, 3);
      if (maxSize == 0) throw unhandledPacket(v);
      if (progress && !progress->fileSize()) progress->setFileSize(length);
      if (progress && !progress->completedSize()) progress->setCompletedSize(0);
      QByteArray create = request({kCreate, std::uint8_t(type)});
      appendLe32(create, static_cast<std::uint32_t>(currentPart().size()));
      auto write = writeControl(create);
      co_await std::move(write);
    } else if (opcode == kCreate && success && maxSize > 0) {
      const QByteArray data = currentPart();
      for (qsizetype at = 0; at < data.size(); at += kPacketSize) {
        if (!link.central) throw shutDown();
        auto write =
            link.central->write(link.remoteId, link.dataService, link.dataPoint, data.mid(at, kPacketSize), true);
        co_await std::move(write);
        co_await vx::delay(kPacketPause);
      }
      auto write = writeControl(request({kChecksum}));
      co_await std::move(write);
      checksumRequested = true;
    } else if (opcode == kChecksum && success) {
      // A second checksum response for the same part does not execute it again.
      const bool execute = std::exchange(checksumRequested, false);
      if (execute) {
        auto write = writeControl(request({kExecute}));
        co_await std::move(write);
      }
    } else if (opcode == kExecute && success && maxSize > 0) {
      const qint64 executed = currentPart().size();
      if (progress) progress->setCompletedSize(progress->completedSize().value_or(0) + executed);
      if ((part + 1) * qint64(maxSize) >= length) co_return;
      ++part;
      auto write = writeControl(request({kSelect, std::uint8_t(type)}));
      co_await std::move(write);
    } else {
      throw unhandledPacket(v);
    }
  }
}

}  // namespace vx::dfu
