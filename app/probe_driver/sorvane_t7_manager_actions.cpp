// Set-up and actions: measurement parameters, volume, name, tones and chimes.
#include "probe_driver/sorvane_t7_manager.h"
#include "utils/spawn.h"

namespace vx::probe {
namespace {

QByteArray bytesOf(std::initializer_list<int> values) {
  QByteArray out;
  for (int v : values) out.append(static_cast<char>(v & 0xFF));
  return out;
}

QCoro::Task<> ignoreResult(QCoro::Task<bool> task) { co_await std::move(task); }

const QByteArray kFindMe = QByteArray::fromHex("19297d1a5610962419290064");

}  // namespace

QCoro::Task<bool> SorvaneT7Manager::setMeasurementParameters(int upper, int lower) {
  _log(QStringLiteral("SorvaneT7Device::setMeasurementParameters()"));
  const QByteArray bytes = bytesOf({'M', 0x0F, 0x01, 0x00, 0xFF, lower, upper});
  const auto id = connectedDeviceId();
  if (!id) {
    _error(QStringLiteral("No device connected, ignoring setMeasurementParameters."));
    co_return false;
  }
  co_return co_await _writeCommand(*id, bytes);
}

QCoro::Task<bool> SorvaneT7Manager::setVolume(int volume) {
  QPointer<SorvaneT7Manager> self(this);
  const QByteArray bytes = bytesOf({'N', volume});
  const auto id = connectedDeviceId();
  if (!id) {
    _error(QStringLiteral("No device connected, ignoring setVolume."));
    co_return false;
  }
  const bool ok = co_await _writeCommand(*id, bytes);
  if (!self) co_return false;
  if (ok) _log(QStringLiteral("Probe volume set to ") + QString::number(volume));
  co_return ok;
}

QCoro::Task<bool> SorvaneT7Manager::setFriendlyName(QString name) {
  QPointer<SorvaneT7Manager> self(this);
  const auto device = _currentDevice();
  if (!device) {
    _error(QStringLiteral("No device connected, ignoring setFriendlyName."));
    co_return false;
  }
  const SanitizedField field = _sanitizeProbeField(name);
  if (field.error) {
    _error(*field.error);
    co_return false;
  }
  const bool ok = co_await _writeCommand(device->deviceId(), QByteArray(1, 'F') + *field.bytes);
  if (!self) co_return false;
  if (ok) {
    device->friendlyName = field.text;
    _emit();
    _log(QStringLiteral("Friendly name set to ") + field.text);
  }
  co_return ok;
}

QCoro::Task<bool> SorvaneT7Manager::playTones(QByteArray bytes) {
  QPointer<SorvaneT7Manager> self(this);
  const auto id = connectedDeviceId();
  if (!id) {
    _error(QStringLiteral("No device connected, ignoring playTones."));
    co_return false;
  }
  const bool ok = co_await _writeCommand(*id, QByteArray(1, 'G') + bytes);
  if (!self) co_return false;
  if (ok) _log(QStringLiteral("Playing some tones..."));
  co_return ok;
}

QCoro::Task<bool> SorvaneT7Manager::playChime(int number) {
  QPointer<SorvaneT7Manager> self(this);
  const auto id = connectedDeviceId();
  if (!id) {
    _error(QStringLiteral("No device connected, ignoring playChime."));
    co_return false;
  }
  const QByteArray bytes = bytesOf({'G', number});
  const bool ok = co_await _writeCommand(*id, bytes);
  if (!self) co_return false;
  if (ok) _log(QStringLiteral("Playing a chime with ID: ") + QString::number(number));
  co_return ok;
}

QCoro::Task<bool> SorvaneT7Manager::playTone(int first, int second) {
  QPointer<SorvaneT7Manager> self(this);
  const auto id = connectedDeviceId();
  if (!id) {
    _error(QStringLiteral("No device connected, ignoring playTone."));
    co_return false;
  }
  const QByteArray bytes = bytesOf({'G', first, second});
  const bool ok = co_await _writeCommand(*id, bytes);
  if (!self) co_return false;
  if (ok) _log(QStringLiteral("Playing a tone..."));
  co_return ok;
}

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
    case 0:
      vx::spawn(ignoreResult(playChime(kPointChime)));
      co_return true;
    case 1:
      vx::spawn(ignoreResult(playChime(kExamCompleteChime)));
      co_return true;
    case 2: {
      // Find me: full volume, then the tone sequence. The caller restores its own volume.
      const bool loud = co_await setVolume(kMaxVolume);
      if (!self) co_return false;
      if (!loud) {
        _error(QStringLiteral("Failed to set the volume to the maximum."));
        co_return false;
      }
      const bool played = co_await playTones(kFindMe);
      if (!self) co_return false;
      if (!played) {
        _error(QStringLiteral("Failed to play the find me beep."));
        co_return false;
      }
      co_return true;
    }
    default:
      co_return true;
  }
}

}  // namespace vx::probe
