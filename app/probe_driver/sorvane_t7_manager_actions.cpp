// Set-up and actions: measurement parameters, volume, name, tones and chimes.
#include "probe_driver/sorvane_t7_manager.h"
#include "utils/spawn.h"

namespace vx::probe {
namespace {

// Keeps the low eight bits of each value, so 150 becomes 0x96 and 300 would become 44. Callers
// must pass values from 0 to 255 to have them arrive unchanged.
QByteArray bytesOf(std::initializer_list<int> values) {
  QByteArray out;
  for (int v : values) out.append(static_cast<char>(v & 0xFF));
  return out;
}

// Adapts a task with a result for spawning. Taking the task by value keeps it alive in this
// coroutine until it finishes.
QCoro::Task<> ignoreResult(QCoro::Task<bool> task) { co_await std::move(task); }

const QByteArray kFindMe = QByteArray::fromHex("19297d1a5610962419290064");

}  // namespace

std::optional<QString> SorvaneT7Manager::_connectedIdFor(const QString& action) {
  auto id = connectedDeviceId();
  if (!id) _error(QStringLiteral("No device connected, ignoring ") + action + QLatin1Char('.'));
  return id;
}

// The arguments are taken by value because the coroutine outlives the call. The guarded pointer
// turns null if the manager is destroyed during the write, so no member may be touched before it
// is tested.
QCoro::Task<bool> SorvaneT7Manager::_sendCommand(QString action, QByteArray bytes, QString done) {
  QPointer<SorvaneT7Manager> self(this);
  const auto id = _connectedIdFor(action);
  if (!id) co_return false;
  const bool ok = co_await _writeCommand(*id, bytes);
  if (!self) co_return false;
  if (ok && !done.isEmpty()) _log(done);
  co_return ok;
}

// For upper 40 and lower 20 the bytes sent are 77, 15, 1, 0, 255, 20, 40. No completion text is
// passed, so success adds no line of its own.
QCoro::Task<bool> SorvaneT7Manager::setMeasurementParameters(int upper, int lower) {
  _log(QStringLiteral("SorvaneT7Device::setMeasurementParameters()"));
  return _sendCommand(QStringLiteral("setMeasurementParameters"), bytesOf({'M', 0x0F, 0x01, 0x00, 0xFF, lower, upper}));
}

QCoro::Task<bool> SorvaneT7Manager::setVolume(int volume) {
  return _sendCommand(QStringLiteral("setVolume"), bytesOf({'N', volume}),
                      QStringLiteral("Probe volume set to ") + QString::number(volume));
}

// The local name changes only after a successful write, and it takes the cleaned text rather than
// the caller's, so it matches what was sent.
QCoro::Task<bool> SorvaneT7Manager::setFriendlyName(QString name) {
  QPointer<SorvaneT7Manager> self(this);
  const auto id = _connectedIdFor(QStringLiteral("setFriendlyName"));
  if (!id) co_return false;
  // This shared pointer keeps the device alive even if the map is emptied while the write is
  // pending.
  const auto device = devices_.value(*id);
  const SanitizedField field = _sanitizeProbeField(name);
  if (field.error) {
    _error(*field.error);
    co_return false;
  }
  // The bytes are present whenever no error is set. "Lab 1" goes out as 70, 76, 97, 98, 32, 49.
  const bool ok = co_await _writeCommand(*id, QByteArray(1, 'F') + *field.bytes);
  if (!self) co_return false;
  if (ok) {
    device->friendlyName = field.text;
    _emit();
    _log(QStringLiteral("Friendly name set to ") + field.text);
  }
  co_return ok;
}

// Chimes, single tones and sequences share the 'G' command and differ in what follows it: one byte
// for a chime, two for a tone, the given bytes here.
QCoro::Task<bool> SorvaneT7Manager::playTones(QByteArray bytes) {
  return _sendCommand(QStringLiteral("playTones"), QByteArray(1, 'G') + bytes, QStringLiteral("Playing some tones..."));
}

QCoro::Task<bool> SorvaneT7Manager::playChime(int number) {
  return _sendCommand(QStringLiteral("playChime"), bytesOf({'G', number}),
                      QStringLiteral("Playing a chime with ID: ") + QString::number(number));
}

QCoro::Task<bool> SorvaneT7Manager::playTone(int first, int second) {
  return _sendCommand(QStringLiteral("playTone"), bytesOf({'G', first, second}), QStringLiteral("Playing a tone..."));
}

// Success leaves two log lines, the one from playTone and the one below.
QCoro::Task<bool> SorvaneT7Manager::playTestTone() {
  QPointer<SorvaneT7Manager> self(this);
  const bool ok = co_await playTone(150, 100);
  if (!self) co_return false;
  if (!ok) {
    _error(QStringLiteral("Failed to play a test tone."));
    co_return false;
  }
  _log(QStringLiteral("Playing a test tone."));
  co_return true;
}

QCoro::Task<bool> SorvaneT7Manager::buhBeep(int type) {
  QPointer<SorvaneT7Manager> self(this);
  switch (type) {
    // The answer is true before the write has finished; a failed write shows up only in the log.
    case 0: vx::spawn(ignoreResult(playChime(kPointChime))); co_return true;
    case 1: vx::spawn(ignoreResult(playChime(kExamCompleteChime))); co_return true;
    case 2: {
      // Find me: full volume, then the tone sequence. The caller restores its own volume.
      const bool loud = co_await setVolume(kMaxVolume);
      if (!self) co_return false;
      if (!loud) {
        _error(QStringLiteral("Failed to set the volume to the maximum."));
        co_return false;
      }
      // The tones are sent only once the volume write has succeeded. _writeValue spaces the two
      // commands, so no pause is needed here.
      const bool played = co_await playTones(kFindMe);
      if (!self) co_return false;
      if (!played) {
        _error(QStringLiteral("Failed to play the find me beep."));
        co_return false;
      }
      co_return true;
    }
    // An unknown type sends nothing and still answers true.
    default: co_return true;
  }
}

}  // namespace vx::probe
