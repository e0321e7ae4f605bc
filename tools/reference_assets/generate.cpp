/*
 * Produces the two reference databases in a folder: prompts are spoken by the espeak-ng program,
 * pictures are rendered on a thread pool, and the results go to the database writers. A failure
 * anywhere ends the run with an exception.
 */
#include "generate.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>
#include <stdexcept>

#include "catalogue.h"
#include "pictures.h"

namespace vx::reference_assets {

// The recording passes through a temporary folder that is deleted on return, so the bytes are read
// before then.
QByteArray speak(const QString& words) {
  QTemporaryDir folder;
  if (!folder.isValid()) throw std::runtime_error("Cannot create a temporary folder.");
  const QString wav = folder.filePath(QStringLiteral("prompt.wav"));
  QProcess speaker;
  speaker.start(QStringLiteral("espeak-ng"), {QStringLiteral("-v"), QStringLiteral("en"), QStringLiteral("-s"),
                                              QStringLiteral("150"), QStringLiteral("-w"), wav, words});
  // Also covers a program that could not be started, and one still running after 60 seconds.
  if (!speaker.waitForFinished(60000) || speaker.exitStatus() != QProcess::NormalExit || speaker.exitCode() != 0)
    throw std::runtime_error(("espeak-ng failed for \"" + words + "\": " + speaker.errorString() + " " +
                              QString::fromLocal8Bit(speaker.readAllStandardError()))
                                 .toStdString());
  QFile file(wav);
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("espeak-ng wrote no recording.");
  const QByteArray bytes = file.readAll();
  if (!bytes.startsWith("RIFF")) throw std::runtime_error("espeak-ng wrote no WAV recording.");
  return bytes;
}

QList<Recording> recordings() {
  QList<Recording> out;
  for (const Prompt& prompt : prompts()) out << Recording{prompt.name, speak(prompt.words)};
  return out;
}

// Results keep the order of the jobs, whichever finishes first. Jobs run side by side, so render()
// must not change shared state.
QList<Picture> pictures(int threads) {
  const QList<PictureJob> jobs = pictureJobs();
  QThreadPool pool;
  pool.setMaxThreadCount(std::max(1, threads));
  return QtConcurrent::blockingMapped<QList<Picture>>(&pool, jobs, [](const PictureJob& job) {
    return Picture{job.name, encodePng(job.render()), QStringLiteral("png")};
  });
}

void generate(const QString& folder, const QByteArray& key, int threads) {
  // Checked here as well because the writers would see the key only after their arguments, the
  // spoken prompts and rendered pictures, had been made.
  if (key.isEmpty())
    throw std::runtime_error("No database key: the reference databases are never written in the clear.");
  QDir().mkpath(folder);
  writeSoundDatabase(QDir(folder).filePath(QStringLiteral("snddb.dat")), key, recordings());
  writeImageDatabase(QDir(folder).filePath(QStringLiteral("Images_DB.dat")), key, pictures(threads), pointRows());
}

}  // namespace vx::reference_assets
