/*
 * Looks up voice prompts by name and hands their bytes to an audio player as a data URI. playSound
 * builds on getSound, and lookup failures reach the caller while playback failures end in the log.
 */
#include "core/body_reference/sound_selector.h"

#include "core/body_reference/reference_data_error.h"
#include "core/body_reference/reference_database.h"
#include "utils/sqlite/logger.h"

namespace vx {
namespace {

body_reference::ReferenceDatabase& database() {
  static body_reference::ReferenceDatabase db(SoundSelector::databaseName);
  return db;
}

}  // namespace

QCoro::Task<> SoundSelector::init() {
  database().helper();
  co_return;
}

QCoro::Task<DatabaseHelper> SoundSelector::getDatabaseHelper() { co_return database().helper(); }

void SoundSelector::resetForTesting() { database().reset(); }

QCoro::Task<QVariantMap> SoundSelector::_getSoundRow(QString name) const {
  co_return database().firstRow(QStringLiteral("sound"), QStringLiteral("name = ?"), {name});
}

QCoro::Task<ReferenceSound> SoundSelector::getSound(QString name) const {
  QCoro::Task<QVariantMap> lookup = _getSoundRow(name);
  const QVariantMap row = co_await lookup;
  if (row.isEmpty()) throw ReferenceDataError(QStringLiteral("No sound '") + name + QStringLiteral("' found."));
  co_return ReferenceSound::fromJson(body_reference::rowToJson(row));
}

// The player is used after the lookup is awaited, so it must stay alive until the task has
// finished.
QCoro::Task<> SoundSelector::playSound(QString name, platform::AudioPlayback* player) const {
  QCoro::Task<ReferenceSound> lookup = getSound(name);
  const ReferenceSound sound = co_await lookup;
  // A row may exist without its blob. This check sits outside the try block, so the error reaches
  // the caller.
  if (!sound.data || sound.data->isEmpty())
    throw ReferenceDataError(QStringLiteral("No sound '") + name + QStringLiteral("' found!!"));
  try {
    // Throwing here sends a null player through the same warning as a playback failure.
    if (!player) throw platform::AudioPlaybackError("No audio player is available.");
    player->stop();
    player->play(urlSourceFromBytes(*sound.data));
  } catch (const std::exception& e) {
    Logger::warn(QStringLiteral("Audio playback failed for sound '") + name + QStringLiteral("': ") +
                     QString::fromUtf8(e.what()),
                 {.type = LogType::both, .stack = true});
  }
}

// Bytes 1, 2, 3 give a URI ending in "AQID". Base64 turns three bytes into four characters, so the
// text is about a third longer than the recording.
QString SoundSelector::urlSourceFromBytes(const QByteArray& bytes) {
  return QStringLiteral("data:application/octet-stream;base64,") + QString::fromLatin1(bytes.toBase64());
}

}  // namespace vx
