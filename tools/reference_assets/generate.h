#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "database_writer.h"

namespace vx::reference_assets {

// The recording of `words` spoken by espeak-ng, as WAV bytes. Throws std::runtime_error when the
// speaker cannot be run or writes nothing.
QByteArray speak(const QString& words);

// Every voice prompt, spoken.
QList<Recording> recordings();
// Every picture, drawn and encoded, on up to `threads` threads.
QList<Picture> pictures(int threads);

// Writes "Images_DB.dat" and "snddb.dat" into `folder`, encrypted with `key`.
void generate(const QString& folder, const QByteArray& key, int threads);

}  // namespace vx::reference_assets
