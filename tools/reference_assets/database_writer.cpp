/*
 * Writes pictures with point coordinates, or sound recordings, into a new SQLCipher database file.
 * Both writers follow one path: open and key a ".part" file, create the tables, insert the rows,
 * then commit and rename. The rows and tables share one transaction, and errors are thrown as
 * exceptions, so a failure before the rename leaves no half-filled file under the final name.
 */
#include "database_writer.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <stdexcept>

#include <sqlcipher/sqlite3.h>

namespace vx::reference_assets {
namespace {

// Call this before closing the connection: the message text is read from it and describes its
// latest failed call.
[[noreturn]] void fail(sqlite3* db, const QString& what) {
  throw std::runtime_error(
      (what + QStringLiteral(": ") + QString::fromUtf8(db ? sqlite3_errmsg(db) : "no database")).toStdString());
}

// One new encrypted file, written inside one transaction.
class EncryptedFile {
public:
  EncryptedFile(const QString& path, const QByteArray& key) : path_(path), temporary_(path + QStringLiteral(".part")) {
    // Checked before anything on disk is touched.
    if (key.isEmpty())
      throw std::runtime_error("No database key: the reference databases are never written in the clear.");
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A ".part" file left by an interrupted run would otherwise be opened as an existing database.
    QFile::remove(temporary_);
    if (sqlite3_open_v2(temporary_.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
      fail(db_, QStringLiteral("Cannot create ") + temporary_);
    // The key must be set before the first statement reads or writes the file, hence before BEGIN.
    if (sqlite3_key(db_, key.constData(), int(key.size())) != SQLITE_OK)
      fail(db_, QStringLiteral("Cannot key ") + temporary_);
    execute("BEGIN");
  }
  // Closing with the transaction still open rolls it back. The file is closed before it is
  // removed, since some platforms refuse to delete an open file.
  ~EncryptedFile() {
    if (db_) sqlite3_close(db_);
    if (!committed_) QFile::remove(temporary_);
  }
  EncryptedFile(const EncryptedFile&) = delete;
  EncryptedFile& operator=(const EncryptedFile&) = delete;

  void execute(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail(db_, QString::fromUtf8(sql));
  }

  // Inserts one row per entry of `rows` with `sql`, binding each row's values in order.
  void insert(const char* sql, const QList<QVariantList>& rows) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) fail(db_, QString::fromUtf8(sql));
    // The statement must be finalized on the error path too, because sqlite3_close refuses to
    // close a connection with an open statement.
    try {
      for (const QVariantList& row : rows) {
        // SQLite counts parameters from 1, the list from 0.
        for (int i = 0; i < row.size(); ++i) bind(statement, i + 1, row[i]);
        if (sqlite3_step(statement) != SQLITE_DONE) fail(db_, QString::fromUtf8(sql));
        // A reset makes the statement ready to run again but keeps its bound values, so these are
        // cleared separately.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
      }
    } catch (...) {
      sqlite3_finalize(statement);
      throw;
    }
    sqlite3_finalize(statement);
  }

  void commit() {
    execute("COMMIT");
    sqlite3_close(db_);
    // Keeps the destructor from closing the connection a second time.
    db_ = nullptr;
    QFile file(temporary_);
    // A plain database starts with these 16 bytes, the closing zero included, which is why the
    // length is given. The check comes before the old file is removed, so an unencrypted result
    // does not replace it.
    if (!file.open(QIODevice::ReadOnly) || file.read(16) == QByteArray("SQLite format 3\0", 16))
      throw std::runtime_error(("The file " + temporary_ + " was not encrypted.").toStdString());
    file.close();
    // QFile::rename does not overwrite an existing file.
    QFile::remove(path_);
    if (!QFile::rename(temporary_, path_)) throw std::runtime_error(("Cannot write " + path_).toStdString());
    committed_ = true;
  }

private:
  void bind(sqlite3_stmt* statement, int index, const QVariant& value) {
    int rc = SQLITE_OK;
    if (value.isNull()) {
      rc = sqlite3_bind_null(statement, index);
    } else if (value.typeId() == QMetaType::QByteArray) {
      const QByteArray bytes = value.toByteArray();
      // SQLITE_TRANSIENT makes SQLite copy the bytes, since the local array is gone before the
      // statement runs.
      rc = sqlite3_bind_blob(statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    } else if (value.typeId() == QMetaType::Double) {
      rc = sqlite3_bind_double(statement, index, value.toDouble());
    } else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong) {
      rc = sqlite3_bind_int64(statement, index, value.toLongLong());
    } else {
      // Kinds not handled above end here as well, so a bool is stored as the text "true" or
      // "false".
      const QByteArray text = value.toString().toUtf8();
      rc = sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK) fail(db_, QStringLiteral("Cannot bind a value"));
  }

  QString path_;
  QString temporary_;
  sqlite3* db_ = nullptr;
  bool committed_ = false;
};

// A QVariant holding a null array need not be null itself, so the empty variant is made here for
// bind() to store NULL.
QVariant blob(const QByteArray& bytes) { return bytes.isNull() ? QVariant() : QVariant(bytes); }

}  // namespace

// Two pictures of one name break the UNIQUE rule and make the whole write fail. The value order in
// the rows must match the column order of the INSERT statements, as binding goes by position.
void writeImageDatabase(const QString& path, const QByteArray& key, const QList<Picture>& pictures,
                        const QList<PointRow>& points) {
  EncryptedFile file(path, key);
  file.execute("CREATE TABLE Images (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, image BLOB, extension TEXT)");
  file.execute(
      "CREATE TABLE PointCoords (id INTEGER PRIMARY KEY, point_name TEXT, gender TEXT, base_image_name TEXT, "
      "point_type TEXT, center_x REAL, center_y REAL, zoom_level REAL, target_width REAL, target_height REAL)");
  file.execute("CREATE INDEX PointCoords_point ON PointCoords (point_name, gender)");
  QList<QVariantList> rows;
  for (const Picture& p : pictures) rows << QVariantList{p.name, blob(p.image), p.extension};
  file.insert("INSERT INTO Images (name, image, extension) VALUES (?, ?, ?)", rows);
  rows.clear();
  for (const PointRow& p : points)
    rows << QVariantList{p.point_name, p.gender,     p.base_image_name, p.point_type,   p.center_x,
                         p.center_y,   p.zoom_level, p.target_width,    p.target_height};
  file.insert(
      "INSERT INTO PointCoords (point_name, gender, base_image_name, point_type, center_x, center_y, zoom_level, "
      "target_width, target_height) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
      rows);
  file.commit();
}

// Recording names must be unique too; a duplicate throws before commit() and leaves the existing
// file in place.
void writeSoundDatabase(const QString& path, const QByteArray& key, const QList<Recording>& recordings) {
  EncryptedFile file(path, key);
  file.execute("CREATE TABLE sound (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, data BLOB)");
  QList<QVariantList> rows;
  for (const Recording& r : recordings) rows << QVariantList{r.name, blob(r.data)};
  file.insert("INSERT INTO sound (name, data) VALUES (?, ?)", rows);
  file.commit();
}

}  // namespace vx::reference_assets
