/*
 * Prepares an encrypted database file, opens it and runs simple queries on the resulting
 * connection. An asset database is first brought in line with the bundled file and then opened; a
 * local one is created when missing, under a lock file shared between processes. The connection is
 * published only after the key has proved able to read the file, so the query methods test just
 * for its presence. Names are checked before they enter the SQL text, while values are bound to
 * placeholders.
 */
#include "utils/sqlite/database_helper.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QLockFile>
#include <QThread>
#include <QRegularExpression>
#include <stdexcept>

#include <sqlcipher/sqlite3.h>

#include "platform/platform_services.h"
#include "utils/sqlite/database_settings.h"
#include "utils/sqlite/logger.h"
#include "utils/sqlite/sqlcipher_library_windows.h"

namespace vx {
namespace {

constexpr qint64 copyChunk = 10'000'000;

QString text(const std::exception& e) { return QString::fromUtf8(e.what()); }

// Waits for `lock` as a statement waits for a busy database, trying again every few
// milliseconds (QLockFile's own wait doubles its pauses, up to seconds).
void lockWithinBusyTimeout(QLockFile& lock) {
  QElapsedTimer waited;
  waited.start();
  while (!lock.tryLock(0)) {
    // An error other than a lock held elsewhere, such as a folder that cannot be written, would
    // not pass with waiting, so it ends the loop at once.
    if (lock.error() != QLockFile::LockFailedError)
      throw DatabaseException(SQLITE_CANTOPEN, "unable to open database file: no lock file beside it (code 14)");
    if (waited.elapsed() >= SqliteConnection::busyTimeoutMs)
      throw DatabaseException(SQLITE_BUSY, "database is locked: another process did not finish creating it (code 5)");
    QThread::msleep(2);
  }
}

QByteArray readAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error(("Cannot read " + path).toStdString());
  return f.readAll();
}

}  // namespace

// Table and column names become part of the SQL text, because a placeholder can stand only for a
// value. readRows makes this check inside its try block, so a bad name gives none there, while
// insertRow and countRows let the exception out.
void DatabaseHelper::checkIdentifier(const QString& name) {
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  if (!plain.match(name).hasMatch()) throw std::invalid_argument(("Not a valid SQL name: " + name).toStdString());
}

QString DatabaseHelper::filePath() const { return QDir(folder_).filePath(fileName_); }

void DatabaseHelper::init(const QString& fileName, bool fromAsset, bool isLoggingTable) {
  try {
    fileName_ = fileName;
    open(fromAsset, isLoggingTable);
  } catch (const DatabaseException& e) {
    // `open` sets the connection as its last step, so what is dropped here is one left from an
    // earlier init; a failed init must not leave the helper working on the previous file.
    dbInstance_.reset();
    // With `isLoggingTable` the failure goes to the caller instead of the logger, and the extended
    // SQLite code is carried over.
    if (isLoggingTable) throw LogDatabaseException(e.extendedCode(), e.what());
    Logger::warn(QStringLiteral("Exception with database init: ") + text(e),
                 {.type = LogType::local, .localType = LogLocalType::both, .stack = true, .report = true});
  } catch (const std::exception& e) {
    dbInstance_.reset();
    if (isLoggingTable) throw;
    Logger::warn(QStringLiteral("Exception with database init: ") + text(e),
                 {.type = LogType::local, .localType = LogLocalType::both, .stack = true, .report = true});
  }
}

// The order matters: key and folder are settled first, an asset copy is replaced while this
// helper's new connection does not exist yet, and the key is applied before anything is read. Any
// exception leaves the cleanup to `init`.
void DatabaseHelper::open(bool fromAsset, bool isLoggingTable) {
  // Copies of assets keep the key they were built with; the files this machine writes use its own.
  key_ = fromAsset ? databaseKey() : localDatabaseKey();
  auto* registry = platform::services();
  auto* paths = registry ? registry->pathProvider() : nullptr;
  if (!paths) throw std::runtime_error("No application-support folder is available.");
  folder_ = QDir(paths->applicationSupportPath()).filePath(QStringLiteral("db"));
  if (!QDir().mkpath(folder_)) throw std::runtime_error(("Cannot create the folder " + folder_).toStdString());
  if (key_.isEmpty()) throw std::runtime_error("No database key is configured.");

  if (fromAsset) syncAssetCopy();

  ensureSqlCipherEngine();
  // Creating a file is one step across processes, until the file holds its first page. The key
  // takes its salt from the file, or makes a new one when the file is still empty: a process that
  // keyed a file another process was just creating could read none of its pages, and would set
  // the other's file aside as unreadable.
  QLockFile creating(filePath() + QStringLiteral(".lock"));
  // The size is 0 for a missing file as well as for an empty one. A file with content already
  // holds its salt and needs no lock. When taken, the lock lasts until `creating` is destroyed at
  // the end of this method, which is after the first page has been written.
  if (!fromAsset && QFileInfo(filePath()).size() == 0) {
    lockWithinBusyTimeout(creating);
    if (QFileInfo(filePath()).size() > 0) creating.unlock();  // made meanwhile: its salt is in place
  }
  auto connection = SqliteConnection::open(filePath(), fromAsset);
  // Messages about the logging database itself go to the console alone while it is being opened.
  const LogLocalType output = isLoggingTable ? LogLocalType::console : LogLocalType::both;
  Logger::debug(QStringLiteral("Connected to a database file: ") + filePath(), {.localType = output});
  connection->applyKey(key_);
  try {
    // SQLCipher accepts any key when it is applied; a wrong one shows up at the first read, as
    // SQLITE_NOTADB. Hence this test read before the connection is used.
    connection->verifyReadable();
  } catch (const DatabaseException& e) {
    // A file of this machine that this key cannot read (written with another key, or damaged) is
    // set aside, not deleted, and a new one is made.
    if (fromAsset || e.primaryCode() != SQLITE_NOTADB) throw;
    // Closes the file first, since Windows does not rename a database file that SQLite still holds
    // open.
    connection.reset();
    // When the file cannot be moved away, the original read error goes on to the caller.
    if (!setAside()) throw;
    Logger::warn(
        QStringLiteral("A database could not be read and was set aside: ") + filePath() + QStringLiteral(".unreadable"),
        {.type = LogType::local, .localType = output});
    connection = SqliteConnection::open(filePath(), false);
    connection->applyKey(key_);
    connection->verifyReadable();
  }
  // A new file gets its first page (with the key's salt) before another process may key it.
  if (!fromAsset && QFileInfo(filePath()).size() == 0) connection->execute(QStringLiteral("PRAGMA user_version = 0"));
  Logger::debug(QStringLiteral("Database encryption key applied to the database."), {.localType = output});
  dbInstance_ = std::move(connection);
}

bool DatabaseHelper::setAside() {
  const QString aside = filePath() + QStringLiteral(".unreadable");
  // QFile::rename does not replace an existing file, so an older set-aside copy has to go first.
  if (QFileInfo::exists(aside) && !QFile::remove(aside)) return false;
  if (!QFile::rename(filePath(), aside)) return false;
  // A journal or write-ahead log left under the old name could be taken by SQLite as belonging to
  // the new database, so the companions are removed with the rename.
  for (const char* companion : {"-journal", "-wal", "-shm"}) QFile::remove(filePath() + QLatin1String(companion));
  return true;
}

// Compares whole contents by digest, not by date or size. A copy made just now goes through the
// same comparison, which confirms it before use.
void DatabaseHelper::syncAssetCopy() {
  const QString asset = QStringLiteral("assets/database/") + fileName_;
  const QString target = filePath();
  if (!QFileInfo::exists(target)) {
    Logger::info(QStringLiteral("A database was not found. Copying from the bundle."));
    copyAssetToAppData(asset, target);
  }
  const QByteArray onDisk = calculateFileMD5Checksum(target);
  const QByteArray bundled = calculateBundleAssetMD5Checksum(asset);
  Logger::info(QStringLiteral("Existing db hash code: ") + QString::fromLatin1(onDisk.toHex()));
  Logger::info(QStringLiteral("Bundle db hash code: ") + QString::fromLatin1(bundled.toHex()));
  if (onDisk == bundled) {
    Logger::info(QStringLiteral("Database hashes match! No need to copy from the bundle..."));
    return;
  }
  Logger::info(QStringLiteral("on-disk database hash does not match bundle database hash."));
  // The removal is required, not just tidy: copyAssetToAppData appends, so a file left in place
  // would end up holding the old and the new bytes one after the other.
  if (!QFile::remove(target)) throw std::runtime_error(("Cannot remove " + target).toStdString());
  copyAssetToAppData(asset, target);
}

void DatabaseHelper::copyAssetToAppData(const QString& assetPath, const QString& targetFile) {
  // The asset is read completely before the target is opened, so a missing asset does not leave an
  // empty target behind.
  const QByteArray bytes = readAll(assetFilePath(assetPath));
  QFile out(targetFile);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Append))
    throw std::runtime_error(("Cannot write " + targetFile).toStdString());
  // With 25,000,000 bytes the rounds write 10,000,000, 10,000,000 and 5,000,000. A failed round
  // leaves a partial file; its digest differs from the asset's, so the next init replaces it.
  for (qint64 at = 0; at < bytes.size(); at += copyChunk) {
    const qint64 n = std::min(copyChunk, bytes.size() - at);
    if (out.write(bytes.constData() + at, n) != n || !out.flush())
      throw std::runtime_error(("Cannot write " + targetFile).toStdString());
  }
}

QByteArray DatabaseHelper::calculateFileMD5Checksum(const QString& file) {
  return QCryptographicHash::hash(readAll(file), QCryptographicHash::Md5);
}

QByteArray DatabaseHelper::calculateBundleAssetMD5Checksum(const QString& assetPath) {
  return QCryptographicHash::hash(readAll(assetFilePath(assetPath)), QCryptographicHash::Md5);
}

void DatabaseHelper::createStatement(const QString& sql) {
  if (!dbInstance_ || !dbInstance_->isOpen()) return;
  dbInstance_->execute(sql);
}

std::optional<QList<QVariantMap>> DatabaseHelper::readRows(const QString& table, const QString& condition,
                                                           const ReadRowsOptions& options) {
  if (!dbInstance_ || !dbInstance_->isOpen()) return std::nullopt;
  try {
    checkIdentifier(table);
    QString sql = QStringLiteral("SELECT * FROM ") + quoteIdentifier(table);
    if (!condition.isEmpty()) sql += QStringLiteral(" WHERE ") + condition;
    if (options.orderBy && !options.orderBy->isEmpty()) sql += QStringLiteral(" ORDER BY ") + *options.orderBy;
    if (options.limit) sql += QStringLiteral(" LIMIT ") + QString::number(*options.limit);
    if (options.offset) sql += QStringLiteral(" OFFSET ") + QString::number(*options.offset);
    SqliteStatement statement(dbInstance_->handle(), sql);
    statement.bindAll(options.whereArgs);
    // No matching rows gives an empty list, which callers can tell from none, the result of a
    // failed query or a missing connection.
    QList<QVariantMap> rows;
    while (statement.step()) rows.append(statement.row());
    return rows;
  } catch (const std::exception& e) {
    Logger::critical(text(e), {.type = LogType::local});
    return std::nullopt;
  }
}

void DatabaseHelper::insertRow(const QString& table, const DbValues& row) {
  if (!dbInstance_ || !dbInstance_->isOpen()) return;
  checkIdentifier(table);
  QStringList columns, marks;
  // Names and marks grow together, so the placeholders follow the order of `row`: columns a and b
  // give two names and "VALUES(?,?)".
  for (const auto& [column, value] : row) {
    checkIdentifier(column);
    columns << quoteIdentifier(column);
    marks << QStringLiteral("?");
  }
  SqliteStatement statement(dbInstance_->handle(), QStringLiteral("INSERT INTO ") + quoteIdentifier(table) +
                                                       QStringLiteral(" (") + columns.join(QStringLiteral(", ")) +
                                                       QStringLiteral(") VALUES(") + marks.join(QLatin1Char(',')) +
                                                       QStringLiteral(")"));
  // SQLite numbers placeholders from 1 while the list starts at 0, hence i + 1.
  for (int i = 0; i < row.size(); ++i) statement.bind(i + 1, row[i].second);
  statement.step();
}

qint64 DatabaseHelper::countRows(const QString& table, const QString& condition, const QVariantList& whereArgs) {
  if (!dbInstance_ || !dbInstance_->isOpen()) return 0;
  checkIdentifier(table);
  QString sql = QStringLiteral("SELECT COUNT(*) as total FROM ") + quoteIdentifier(table);
  if (!condition.isEmpty()) sql += QStringLiteral(" WHERE ") + condition;
  SqliteStatement statement(dbInstance_->handle(), sql);
  statement.bindAll(whereArgs);
  if (!statement.step()) return 0;
  // The count is read by its alias, so "total" here has to match the one in the SELECT.
  const QVariantMap first = statement.row();
  return first.contains(QStringLiteral("total")) ? first.value(QStringLiteral("total")).toLongLong() : 0;
}

}  // namespace vx
