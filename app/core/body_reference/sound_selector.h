#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include "core/body_reference/reference_sound.h"
#include "platform/audio_playback.h"
#include "utils/sqlite/database_helper.h"

namespace vx {

// Reads the voice prompts of the sound database "snddb.dat" by name and plays them. Like the
// image selector, every instance reads through the one connection of the process.
class SoundSelector {
public:
  static inline const QString databaseName = QStringLiteral("snddb.dat");

  static QCoro::Task<> init();
  static QCoro::Task<DatabaseHelper> getDatabaseHelper();

  // ReferenceDataError "No sound '<name>' found." when the database has no such prompt.
  QCoro::Task<ReferenceSound> getSound(QString name) const;
  // Stops `player` and starts it on the prompt. A prompt that is missing or has no bytes fails
  // (ReferenceDataError); a player that cannot stop or start is logged as a warning and the
  // call ends normally.
  QCoro::Task<> playSound(QString name, platform::AudioPlayback* player) const;
  // The player's source for bytes in memory: their Base64 data URI.
  static QString urlSourceFromBytes(const QByteArray& bytes);

  // Drops the process-wide connection (tests, each with its own files).
  static void resetForTesting();

private:
  QCoro::Task<QVariantMap> _getSoundRow(QString name) const;
};

}  // namespace vx
