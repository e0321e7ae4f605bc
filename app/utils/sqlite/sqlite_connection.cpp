/*
 * Wraps the engine behind sqliteApi(): a connection owns the database handle, and a statement
 * borrows that handle and owns its prepared form. Engine failures leave as DatabaseException,
 * mostly through raise. A statement is bound from parameter 1, stepped until step returns false,
 * read after each true, and reset before it runs again. For an encrypted file, applyKey comes
 * before the first read.
 */
#include "utils/sqlite/sqlite_connection.h"

#include "utils/sqlite/sqlite_api.h"

namespace vx {

// Embedded quotes are doubled so they cannot end the identifier early: a"b becomes "a""b".
QString quoteIdentifier(const QString& name) {
  QString quoted = name;
  quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

void SqliteConnection::raise(sqlite3* db, int code, const QString& context) {
  // With code 19 and an extended code of 2067, both low bytes are 19, so 2067 is thrown; an
  // extended code with another low byte would give way to 19.
  const int extended = db ? sqliteApi().extended_errcode(db) : code;
  QString text = QString::fromUtf8(db ? sqliteApi().errmsg(db) : sqliteApi().errstr(code));
  if (!context.isEmpty()) text = context + QStringLiteral(": ") + text;
  // sqlite3_extended_errcode can lag behind for some failures; keep the primary code right.
  const int effective = (extended & 0xff) == (code & 0xff) ? extended : code;
  throw DatabaseException(effective, text.toStdString() + " (code " + std::to_string(effective) + ")");
}

SqliteStatement::SqliteStatement(sqlite3* db, const QString& sql) : db_(db) {
  if (!db_) throw DatabaseException(SQLITE_MISUSE, "no open database");
  const QByteArray utf8 = sql.toUtf8();
  // The null tail argument means only the first statement in the text is compiled.
  const int rc = sqliteApi().prepare_v2(db_, utf8.constData(), int(utf8.size()), &stmt_, nullptr);
  if (rc != SQLITE_OK) {
    // A constructor that throws never reaches the destructor, so the statement is released here.
    sqliteApi().finalize(stmt_);
    stmt_ = nullptr;
    SqliteConnection::raise(db_, rc);
  }
}

SqliteStatement::~SqliteStatement() { sqliteApi().finalize(stmt_); }

void SqliteStatement::bind(int index, const QVariant& value) {
  int rc = SQLITE_OK;
  if (value.isNull()) {
    rc = sqliteApi().bind_null(stmt_, index);
  } else {
    switch (value.typeId()) {
      case QMetaType::Bool:
      case QMetaType::Int:
      case QMetaType::UInt:
      case QMetaType::LongLong:
      // SQLite has no boolean type: true is stored as 1 and reads back as an integer.
      case QMetaType::ULongLong: rc = sqliteApi().bind_int64(stmt_, index, value.toLongLong()); break;
      case QMetaType::Double:
      case QMetaType::Float: rc = sqliteApi().bind_double(stmt_, index, value.toDouble()); break;
      case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes the engine copy the bytes, because the local array is gone before
        // step runs.
        rc = sqliteApi().bind_blob64(stmt_, index, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
        break;
      }
      default: {
        const QByteArray utf8 = value.toString().toUtf8();
        rc = sqliteApi().bind_text64(stmt_, index, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT,
                                     SQLITE_UTF8);
      }
    }
  }
  if (rc != SQLITE_OK) SqliteConnection::raise(db_, rc);
}

void SqliteStatement::bindAll(const QVariantList& values) {
  for (int i = 0; i < values.size(); ++i) bind(i + 1, values[i]);
}

void SqliteStatement::bindUtf8NoCopy(int index, const char* text, std::size_t size) {
  // SQLITE_STATIC makes the engine keep just the pointer, until the parameter is bound again or
  // reset clears it.
  const int rc = sqliteApi().bind_text(stmt_, index, text, int(size), SQLITE_STATIC);
  if (rc != SQLITE_OK) SqliteConnection::raise(db_, rc);
}

bool SqliteStatement::step() {
  const int rc = sqliteApi().step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  SqliteConnection::raise(db_, rc);
}

// Resetting alone keeps the old values, so the bindings are cleared too; otherwise a parameter
// left unbound would reuse the last run's value. The result code is ignored because it repeats a
// failure step has already thrown.
void SqliteStatement::reset() {
  sqliteApi().reset(stmt_);
  sqliteApi().clear_bindings(stmt_);
}

int SqliteStatement::columnCount() const { return sqliteApi().column_count(stmt_); }

QString SqliteStatement::columnName(int column) const {
  return QString::fromUtf8(sqliteApi().column_name(stmt_, column));
}

// Columns count from 0, unlike parameters. Text and blobs are copied with their byte length, so
// they survive the next step and may contain zero bytes.
QVariant SqliteStatement::columnValue(int column) const {
  switch (sqliteApi().column_type(stmt_, column)) {
    case SQLITE_INTEGER: return QVariant(qint64(sqliteApi().column_int64(stmt_, column)));
    case SQLITE_FLOAT: return QVariant(sqliteApi().column_double(stmt_, column));
    case SQLITE_TEXT:
      return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqliteApi().column_text(stmt_, column)),
                                        sqliteApi().column_bytes(stmt_, column)));
    case SQLITE_BLOB:
      return QVariant(QByteArray(static_cast<const char*>(sqliteApi().column_blob(stmt_, column)),
                                 sqliteApi().column_bytes(stmt_, column)));
    default: return QVariant();
  }
}

QVariantMap SqliteStatement::row() const {
  QVariantMap r;
  const int n = columnCount();
  // When two columns share a name, the later one wins: SELECT 1 AS a, 2 AS a gives a = 2.
  for (int i = 0; i < n; ++i) r.insert(columnName(i), columnValue(i));
  return r;
}

std::shared_ptr<SqliteConnection> SqliteConnection::open(const QString& path, bool readOnly) {
  sqlite3* db = nullptr;
  const int flags = readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  const int rc = sqliteApi().open_v2(path.toUtf8().constData(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    const int extended = db ? sqliteApi().extended_errcode(db) : rc;
    // The text is copied before close_v2, which frees the handle that owns it. A failed open
    // usually still leaves a handle to close.
    const std::string text = db ? sqliteApi().errmsg(db) : sqliteApi().errstr(rc);
    sqliteApi().close_v2(db);
    throw DatabaseException(extended, text + " (code " + std::to_string(extended) + ")");
  }
  sqliteApi().extended_result_codes(db, 1);
  sqliteApi().busy_timeout(db, busyTimeoutMs);
  return std::shared_ptr<SqliteConnection>(new SqliteConnection(db, path));
}

SqliteConnection::~SqliteConnection() { close(); }

// close_v2 puts off the real closing while statements remain, so they can still be finalized.
// Clearing db_ makes a second close, such as the destructor's, do nothing.
void SqliteConnection::close() {
  if (db_) sqliteApi().close_v2(db_);
  db_ = nullptr;
}

void SqliteConnection::applyKey(const QByteArray& key) {
  const int rc = sqliteApi().key(db_, key.constData(), int(key.size()));
  if (rc != SQLITE_OK) raise(db_, rc);
}

void SqliteConnection::verifyReadable() {
  // Counting the schema rows forces a real read of the file; the count is ignored, so an empty
  // database passes.
  SqliteStatement probe(db_, QStringLiteral("SELECT count(*) FROM sqlite_master"));
  probe.step();
}

void SqliteConnection::execute(const QString& sql) {
  if (!db_) throw DatabaseException(SQLITE_MISUSE, "no open database");
  char* message = nullptr;
  const int rc = sqliteApi().exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &message);
  if (rc != SQLITE_OK) {
    // The engine allocated this message, so it is freed before raise throws; raise reads the text
    // from the handle.
    sqliteApi().free(message);
    raise(db_, rc);
  }
}

}  // namespace vx
