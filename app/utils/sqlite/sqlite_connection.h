#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <memory>
#include <stdexcept>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace vx {

// A failure reported by the database engine, with its extended result code (the primary code is
// the low eight bits).
class DatabaseException : public std::runtime_error {
public:
  DatabaseException(int extendedCode, const std::string& message) : std::runtime_error(message), code_(extendedCode) {}
  int extendedCode() const { return code_; }
  int primaryCode() const { return code_ & 0xff; }

private:
  int code_;
};

// A failure of the log database itself. Whoever handles uncaught errors must not write such an
// error back into the log table (that would fail the same way); it may still print or send it.
class LogDatabaseException : public DatabaseException {
public:
  using DatabaseException::DatabaseException;
};

// SQL identifiers: only a caller-checked name may be written into a statement, always quoted.
QString quoteIdentifier(const QString& name);

// One prepared statement; finalized when it goes out of scope.
class SqliteStatement {
public:
  SqliteStatement(sqlite3* db, const QString& sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // Binds a value to the 1-based parameter `index`: null, integers, reals and booleans keep their
  // kind, byte arrays become blobs, everything else its text.
  void bind(int index, const QVariant& value);
  void bindAll(const QVariantList& values);
  // Binds UTF-8 text without copying; the bytes must outlive the next step.
  void bindUtf8NoCopy(int index, const char* text, std::size_t size);
  // Runs one step: true when a row is ready, false when the statement is done.
  bool step();
  void reset();

  int columnCount() const;
  QString columnName(int column) const;
  // Text, integer, real, blob or a null QVariant.
  QVariant columnValue(int column) const;
  QVariantMap row() const;

private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// One open database file; closed when the last owner lets go (or by `close`).
class SqliteConnection {
public:
  // How long a statement waits for another connection's lock (another process, above all)
  // before it fails with SQLITE_BUSY.
  static constexpr int busyTimeoutMs = 5000;

  // Opens `path` read-only, or read-write and created when missing, with the busy time-out set
  // before any statement runs. Throws DatabaseException.
  static std::shared_ptr<SqliteConnection> open(const QString& path, bool readOnly);
  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  // Applies the encryption key. A wrong key is only noticed by the first read, so callers follow
  // this with `verifyReadable`.
  void applyKey(const QByteArray& key);
  // Reads the schema; throws when the key does not fit or the file is no database.
  void verifyReadable();
  // Runs statements that return nothing the caller needs.
  void execute(const QString& sql);
  void close();
  bool isOpen() const { return db_ != nullptr; }
  sqlite3* handle() const { return db_; }
  QString path() const { return path_; }

  // Throws the connection's last error as a DatabaseException.
  [[noreturn]] static void raise(sqlite3* db, int code, const QString& context = {});

private:
  SqliteConnection(sqlite3* db, QString path) : db_(db), path_(std::move(path)) {}
  sqlite3* db_;
  QString path_;
};

// Runs `body` as one write transaction; rolls back and rethrows when it throws. The write lock is
// taken at the start (BEGIN IMMEDIATE), waiting under the busy time-out: a transaction that first
// read and then asked for the lock while another process waited to commit would be refused at
// once instead.
template <class F>
void inTransaction(SqliteConnection& c, F&& body) {
  c.execute(QStringLiteral("BEGIN IMMEDIATE"));
  try {
    body();
    c.execute(QStringLiteral("COMMIT"));
  } catch (...) {
    try {
      c.execute(QStringLiteral("ROLLBACK"));
    } catch (...) {
      // The engine may already have rolled back; the first error is the one that counts.
    }
    throw;
  }
}

}  // namespace vx
