/*
 * Proves that the engine in this process encrypts, and on Windows first puts the crypto libraries
 * beside the executable. ensureSqlCipherEngine guards openSQLCipherOnWindows, which resolves the
 * folders, copies when needed and then asks cipherVersion for the proof. An exception from the
 * copying or from the check leaves the guard unset, so the next call runs the sequence again.
 */
#include "utils/sqlite/sqlcipher_library_windows.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

#include "utils/sqlite/database_settings.h"
#include "utils/sqlite/logger.h"
#include "utils/sqlite/sqlite_connection.h"

namespace vx {

EngineLibraryFolders EngineLibraryFolders::current() {
  return {QCoreApplication::applicationDirPath(), QDir::cleanPath(assetFilePath(QStringLiteral("assets/drivers")))};
}

bool placeCryptoLibraries(const EngineLibraryFolders& folders) {
  const QStringList names{QString::fromLatin1(cryptoLibraryName), QString::fromLatin1(sslLibraryName)};
  const QDir exe(folders.executableFolder), drivers(folders.driversFolder);
  bool needed = false;
  for (const QString& name : names) {
    const QFileInfo placed(exe.filePath(name)), shipped(drivers.filePath(name));
    // Size decides, without reading the contents. One mismatch marks both names, so the two
    // libraries are copied as a pair.
    if (!placed.exists() || placed.size() != shipped.size()) needed = true;
  }
  if (!needed) return false;
  for (const QString& name : names) {
    const QString from = drivers.filePath(name), to = exe.filePath(name);
    // QFile::copy does not overwrite an existing file, so the old one has to be removed first.
    if (QFileInfo::exists(to) && !QFile::remove(to)) throw std::runtime_error(("Cannot replace " + to).toStdString());
    if (!QFile::copy(from, to)) throw std::runtime_error(("Cannot copy " + from + " to " + to).toStdString());
    Logger::debug(name + QStringLiteral(": copied from ") + from + QStringLiteral(" to ") + to,
                  {.localType = LogLocalType::console});
  }
  return true;
}

QString cipherVersion() {
  // An in-memory database is enough to ask the engine and creates no database file.
  auto memory = SqliteConnection::open(QStringLiteral(":memory:"), false);
  SqliteStatement version(memory->handle(), QStringLiteral("PRAGMA cipher_version"));
  if (!version.step()) return {};
  return version.columnValue(0).toString();
}

void openSQLCipherOnWindows(bool useOpenSSLEmbededDlls) {
  const auto folders = EngineLibraryFolders::current();
  Logger::info(QStringLiteral("executableDirectoryPath: ") + folders.executableFolder,
               {.localType = LogLocalType::console});
  Logger::info(QStringLiteral("packageAssetsDirectoryPath: ") + folders.driversFolder,
               {.localType = LogLocalType::console});
#ifdef Q_OS_WIN
  if (useOpenSSLEmbededDlls) placeCryptoLibraries(folders);
#else
  Q_UNUSED(useOpenSSLEmbededDlls);
#endif
  // The engine is linked; what must hold is that the linked sqlite3_* symbols are the encrypting
  // engine's and not a plain SQLite's that would accept a key and write in the clear.
  if (cipherVersion().isEmpty()) {
    Logger::error(QStringLiteral("Fail to load SQLCipher. Exception: the database engine does not encrypt"));
    throw std::runtime_error("The database engine in this process does not encrypt (no cipher_version).");
  }
  Logger::debug(QStringLiteral("SQLCipher successfully loaded"), {.localType = LogLocalType::console});
}

void ensureSqlCipherEngine() {
  static bool loaded = false;
  if (loaded) return;
  openSQLCipherOnWindows();
  // Reached only when the call above returned without throwing.
  loaded = true;
}

}  // namespace vx
