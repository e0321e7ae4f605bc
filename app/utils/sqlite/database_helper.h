#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <memory>
#include <optional>

#include "utils/sqlite/sqlite_connection.h"

namespace vx {

// Column name to value, in column order.
using DbValues = QList<QPair<QString, QVariant>>;

struct ReadRowsOptions {
  QVariantList whereArgs = {};
  std::optional<QString> orderBy = {};
  std::optional<int> limit = {};
  std::optional<int> offset = {};
};

// Access to one encrypted database file in the "db" folder of the application-support directory,
// or a light handle around a connection that is already open.
class DatabaseHelper {
public:
  DatabaseHelper() = default;
  explicit DatabaseHelper(std::shared_ptr<SqliteConnection> shared) : dbInstance_(std::move(shared)) {}

  // Prepares and opens `fileName`. With `fromAsset` the file is a read-only copy of the asset
  // "assets/database/<fileName>", copied again whenever its MD5 digest differs from the asset's.
  // Never throws unless `isLoggingTable` is set; a failure then leaves no connection.
  void init(const QString& fileName, bool fromAsset, bool isLoggingTable = false);

  // Runs a statement that returns no rows; does nothing without a connection.
  void createStatement(const QString& sql);
  // SELECT * FROM table [WHERE condition] [ORDER BY ..] [LIMIT ..] [OFFSET ..]; every "?" of the
  // condition takes the next of `whereArgs`. None without a connection or when the query fails
  // (the failure is logged as critical).
  std::optional<QList<QVariantMap>> readRows(const QString& table, const QString& condition,
                                             const ReadRowsOptions& options = {});
  // One row; does nothing without a connection; failures reach the caller.
  void insertRow(const QString& table, const DbValues& row);
  // SELECT COUNT(*) as total ...; 0 without a connection; failures reach the caller.
  qint64 countRows(const QString& table, const QString& condition, const QVariantList& whereArgs = {});

  static void copyAssetToAppData(const QString& assetPath, const QString& targetFile);
  static QByteArray calculateFileMD5Checksum(const QString& file);
  static QByteArray calculateBundleAssetMD5Checksum(const QString& assetPath);

  const std::shared_ptr<SqliteConnection>& dbInstance() const { return dbInstance_; }
  QString fileName() const { return fileName_; }
  QString folder() const { return folder_; }
  QString filePath() const;

  // Throws std::invalid_argument unless `name` is a plain SQL name (letters, digits, "_").
  static void checkIdentifier(const QString& name);

private:
  void open(bool fromAsset, bool isLoggingTable);
  void syncAssetCopy();
  // Renames the file to "<file>.unreadable" (replacing an older one); false when it cannot.
  bool setAside();

  QByteArray key_;
  QString fileName_;
  QString folder_;
  std::shared_ptr<SqliteConnection> dbInstance_;
};

}  // namespace vx
