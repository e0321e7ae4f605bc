/*
 * Takes log calls, prints them to the console, queues them as UTF-8 rows and writes the queue in
 * batches to one table of the SQLCipher log database, with side roads to a remote sender and a
 * crash report. A row passes from _log through _storeLocally into the pending batch; flush() hands
 * that batch to _flushBatch, which creates the start's table if it is still due and lets
 * _storeLocallyInFile write, split, retry or give up. All steps share one process-wide
 * LoggerState, whose marks keep it to one timer and one running flush. Failures that repeat or
 * cannot be mended turn file logging off; the console and remote roads go on.
 */
#include "utils/sqlite/logger.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <QCoreApplication>
#include <QStringEncoder>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QPointer>
#include <QRegularExpression>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <utility>

#include <sqlcipher/sqlite3.h>

#include "platform/platform_services.h"
#include "utils/date_text.h"
#include "utils/spawn.h"
#include "utils/sqlite/database_helper.h"
#include "utils/sqlite/machine_preferences.h"

// Console output of the log. Debug and info lines are off unless asked for (VX_CONSOLE_DEBUG=1,
// utils/console_log.h, or the logging rules: QT_LOGGING_RULES="vx.log.debug=true").
Q_LOGGING_CATEGORY(lcLog, "vx.log", QtWarningMsg)

namespace vx {
namespace {

using namespace std::chrono_literals;

// Used both to open the database and, with the journal suffixes added, to delete it in
// _resetLoggingDatabase, so the two must keep naming the same file.
const QString logFileName = QStringLiteral("logging.dat");

struct LoggerState {
  std::shared_ptr<SqliteConnection> shared;
  bool fileLoggingDisabled = false;
  // Rows not yet handed to a flush. flush() swaps the whole batch out, so rows logged during a
  // write gather in a fresh one.
  Logger::Batch pending;
  bool flushScheduled = false;
  // Set for the whole life of a _flushBatch run, its retry waits included. flush() does nothing
  // meanwhile, which keeps the batches in order.
  bool flushInFlight = false;
  // Between start() and init(): rows wait in memory unless a write cannot wait.
  bool holding = false;
  // start() named a table that is not created yet: its name, kept in the per-machine store when
  // it is made (writing the store syncs it to disk).
  bool tableDue = false;
  QString dueTable;
  // start() ran in this process.
  bool started = false;
  // Raised by resetForTesting. A timer or flush that remembers an older number leaves the current
  // state alone.
  quint64 generation = 0;
  // The extended SQLite code of the latest failure and how often it came in a row; a successful
  // write sets the count back to 0 but leaves the code.
  int lastFailureCode = 0;
  int sameFailureCount = 0;
  RemoteLogSender* sender = nullptr;
  LoggerShellHooks* shell = nullptr;
  CrashReportHooks* crash = nullptr;
  QMetaObject::Connection quitHook;
};

// Built on first use. resetForTesting assigns into the same object, so references held by
// suspended coroutines stay valid.
LoggerState& state() {
  static LoggerState s;
  return s;
}

QString text(const std::exception& e) { return QString::fromUtf8(e.what()); }

// Returns one line per frame, the caller of this function being #0. glibc writes a frame as
// "app(_Z3foov+0x1f) [address]"; the mangled name between "(" and "+" is replaced, giving
// "app(foo()+0x1f) [address]".
QString captureStack() {
  void* frames[64];
  const int n = backtrace(frames, 64);
  char** symbols = backtrace_symbols(frames, n);
  QStringList lines;
  for (int i = 1; i < n; ++i) {  // frame 0 is this function
    QString line = QString::fromLocal8Bit(symbols ? symbols[i] : "?");
    const qsizetype open = line.indexOf(QLatin1Char('(')), plus = line.indexOf(QLatin1Char('+'), open);
    // A frame without a symbol reads "app(+0x1f)": the plus follows the bracket directly, there is
    // no name to demangle and the line stays as it is.
    if (open >= 0 && plus > open + 1) {
      const QByteArray mangled = line.mid(open + 1, plus - open - 1).toLocal8Bit();
      int status = 0;
      char* plain = abi::__cxa_demangle(mangled.constData(), nullptr, nullptr, &status);
      if (status == 0 && plain) line.replace(open + 1, plus - open - 1, QString::fromLocal8Bit(plain));
      // __cxa_demangle allocates its result with malloc and leaves it to the caller; free accepts
      // the null of a failed call.
      std::free(plain);
    }
    lines << QStringLiteral("#%1 %2").arg(i - 1).arg(line);
  }
  // backtrace_symbols returns one block holding the array and its strings, so only the array is
  // freed.
  std::free(symbols);
  return lines.join(QLatin1Char('\n'));
}

void printToConsole(LogLevel level, const QString& message) {
  switch (level) {
    case LogLevel::debug: qCDebug(lcLog).noquote() << message; break;
    case LogLevel::info: qCInfo(lcLog).noquote() << message; break;
    case LogLevel::warn: qCWarning(lcLog).noquote() << message; break;
    case LogLevel::error:
    // Shares the error category, since Qt's next level up, fatal, ends the process.
    case LogLevel::critical: qCCritical(lcLog).noquote() << message; break;
  }
}

// id is an INTEGER PRIMARY KEY, so SQLite assigns it when insertRows leaves it out.
const QString createColumns = QStringLiteral(
    " (id INTEGER NOT NULL PRIMARY KEY, date TEXT NOT NULL, level TEXT NOT NULL, description TEXT NOT NULL, "
    "stack TEXT NOT NULL);");
// Ends in a blank because callers append ASC or DESC. The escaped underscore is a literal one, so
// only names starting with "sqlite_" are left out.
const QString logTablesQuery = QStringLiteral(
    "SELECT * FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name ");

// Log table names start with the year and go down to smaller units, so name order follows start
// time and ascending order puts the oldest table first.
QStringList logTables(const DatabaseHelper& helper, bool ascending) {
  SqliteStatement list(helper.dbInstance()->handle(), logTablesQuery + (ascending ? "ASC" : "DESC"));
  QStringList names;
  while (list.step()) names << list.row().value(QStringLiteral("name")).toString();
  return names;
}

// Appends `s` as UTF-8, every apostrophe as a double quote.
void appendLogText(std::string& out, const QString& s) {
  // Stateless, so the one shared encoder carries nothing, such as half a surrogate pair, from one
  // text into the next.
  static QStringEncoder utf8(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
  const std::size_t start = out.size();
  // requiredSpace is an upper bound: the buffer grows to the worst case here and is cut to the
  // bytes really written at the end.
  out.resize(start + std::size_t(utf8.requiredSpace(s.size())));
  char* const first = out.data() + start;
  char* const last = utf8.appendToBuffer(first, s);
  // Replacing single bytes cannot hit part of a longer character: in UTF-8 every byte of a
  // multi-byte sequence is 0x80 or above.
  std::replace(first, last, '\'', '"');
  out.resize(std::size_t(last - out.data()));
}

const char* levelText(LogLevel level) {
  switch (level) {
    case LogLevel::debug: return "DEBUG";
    case LogLevel::info: return "INFO";
    case LogLevel::warn: return "WARN";
    case LogLevel::error: return "ERROR";
    case LogLevel::critical: return "CRITICAL";
  }
  return "";
}

using BatchRows = std::span<const Logger::Batch::Row>;

// Writes `rows` of the batch in one transaction.
void insertRows(const DatabaseHelper& helper, const QString& table, const Logger::Batch& batch, BatchRows rows) {
  SqliteConnection& c = *helper.dbInstance();
  inTransaction(c, [&] {
    SqliteStatement insert(c.handle(), QStringLiteral("INSERT INTO ") + quoteIdentifier(table) +
                                           QStringLiteral(" (date, level, description, stack) VALUES(?,?,?,?)"));
    // The binds below do not copy, so the batch's text must stay unchanged until the last row is
    // stepped; the level names are string literals and outlive the statement.
    const char* text = batch.text.data();
    for (const auto& row : rows) {
      insert.bindUtf8NoCopy(1, text + row.date, row.dateSize);
      insert.bindUtf8NoCopy(2, levelText(row.level), std::strlen(levelText(row.level)));
      insert.bindUtf8NoCopy(3, text + row.description, row.descriptionSize);
      insert.bindUtf8NoCopy(4, text + row.stack, row.stackSize);
      insert.step();
      // SQLite refuses new bindings on a statement that has been stepped until it is reset.
      insert.reset();
    }
  });
}

// After the whole batch failed: writes as much of it as goes in, in order, halving the part that
// failed down to single rows. Stops at the first row that fails alone (on a full disk the next
// rows fail too) and yields that failure; nullopt when every row was written after all. A batch
// of n rows costs at most about 2 log2(n) further transactions.
std::optional<DatabaseException> insertWhatFits(const DatabaseHelper& helper, const QString& table,
                                                const Logger::Batch& batch, BatchRows rows, bool knownToFail) {
  // The first call comes right after the whole batch failed, so it goes straight to the halves
  // instead of repeating that write.
  if (!knownToFail) {
    try {
      insertRows(helper, table, batch, rows);
      return std::nullopt;
    } catch (const DatabaseException& e) {
      if (rows.size() == 1) return e;
    }
  }
  // With five rows of which the fourth fails: rows 1-2 are written, 3-5 fail, 3 is written, 4-5
  // fail, 4 fails alone. Its error is returned, rows 1-3 are kept and row 5 is not tried.
  const std::size_t half = rows.size() / 2;
  if (auto failure = insertWhatFits(helper, table, batch, rows.first(half), false)) return failure;
  return insertWhatFits(helper, table, batch, rows.subspan(half), false);
}

// Failures that a smaller write may not meet: the disk or the file full, a row too big, a write
// error. Locks, a missing table and an unopenable file have their own handling.
bool mayFitInParts(const DatabaseException& e) {
  switch (e.primaryCode()) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_CANTOPEN:
    case SQLITE_ERROR: return false;
    // A read error shares its primary code, SQLITE_IOERR, with write errors, so only the extended
    // code tells them apart.
    default: return e.extendedCode() != SQLITE_IOERR_READ;
  }
}

// Moves the rows of `from` to the end of `into`.
void appendRows(Logger::Batch& into, Logger::Batch&& from) {
  if (from.empty()) return;
  // Row offsets count from the start of their own text. If `into` already holds 100 bytes, a date
  // at offset 0 of `from` is found at 100 afterwards.
  const auto shift = std::uint32_t(into.text.size());
  into.text += from.text;
  for (Logger::Batch::Row row : from.rows) {
    row.date += shift;
    row.description += shift;
    row.stack += shift;
    into.rows.push_back(row);
  }
}

// Closes explicitly instead of just dropping the pointer, because a DatabaseHelper may still hold
// a share and the file must be closed before it is reopened or deleted.
void closeShared() {
  if (state().shared) state().shared->close();
  state().shared.reset();
}

}  // namespace

QString toShortString(LogLevel level) { return QString::fromLatin1(levelText(level)); }

std::size_t formatLogDate(char* buf, TimePoint time) {
  return date_text::writeIso(buf, date_text::fieldsOf(time), ' ', true);
}

QString logDateText(TimePoint time) {
  char buf[32];
  return QString::fromLatin1(buf, qsizetype(formatLogDate(buf, time)));
}

// For example 2026-03-04 09:05:07.250Z gives logs_2026_03_04_09_05_07_250Z. The final Z stays, and
// isLogTableName asks for it.
QString logTableNameFor(TimePoint time) {
  QString name = QStringLiteral("logs_") + logDateText(time);
  for (QChar& c : name)
    if (c == QLatin1Char(' ') || c == QLatin1Char(':') || c == QLatin1Char('.') || c == QLatin1Char('-'))
      c = QLatin1Char('_');
  return name;
}

// Gates names that come from the per-machine store or from a caller before they reach SQL. The
// bare name "logs" does not pass.
bool isLogTableName(const QString& name) {
  static const QRegularExpression form(QStringLiteral("^logs_[0-9_]+Z$"));
  return form.match(name).hasMatch();
}

void Logger::debug(const QString& message, DebugOptions o) {
  _log(LogLevel::debug, message, LogType::local, o.localType, o.stack, false);
}
void Logger::info(const QString& message, InfoOptions o) {
  _log(LogLevel::info, message, LogType::local, o.localType, false, false);
}
void Logger::warn(const QString& message, WarnOptions o) {
  _log(LogLevel::warn, message, o.type, o.localType, o.stack, o.report);
}
// ErrorOptions sends to both destinations by default, so an error call that sets only localType
// also goes to the remote sender when one is installed.
void Logger::error(const QString& message, ErrorOptions o) {
  _log(LogLevel::error, message, o.type, o.localType, o.stack, false);
}
void Logger::critical(const QString& message, CriticalOptions o) {
  _log(LogLevel::critical, message, o.type, LogLocalType::both, true, o.report);
}

void Logger::_log(LogLevel level, const QString& message, LogType type, LogLocalType localType, bool stack, bool report,
                  const QString& customStack) {
  try {
    // The entry is built once, so the local row, the remote copy and the crash report carry the
    // same time and stack. A given customStack wins over capturing one here.
    LogEntry entry{level,         message,
                   type,          localType,
                   clock().now(), !customStack.isEmpty() ? customStack : (stack ? captureStack() : QString())};
    if (type != LogType::remote) _storeLocally(entry);
    if (type != LogType::local) _storeRemotely(entry);
    // What leads up to a critical or reported entry must be on disk before anything else happens.
    if (level == LogLevel::critical || report) flush();
    if (report) spawn(_crashReport(std::move(entry)));
  } catch (...) {
    // A log call never fails to its caller.
  }
}

void Logger::_storeLocally(const LogEntry& entry) {
  auto& s = state();
  // The console is served before the disabled check, so messages still appear there after file
  // logging has been turned off.
  if (entry.localType != LogLocalType::file) printToConsole(entry.level, entry.message);
  if (entry.localType == LogLocalType::console || s.fileLoggingDisabled) return;
  std::string& text = s.pending.text;
  Batch::Row row{};
  row.level = entry.level;
  // The date, description and stack lie back to back in the shared text. Starting at 100, a
  // 24-byte date puts the description at 124, and a 4-byte description puts the stack at 128.
  row.date = std::uint32_t(text.size());
  char date[32];
  row.dateSize = std::uint32_t(formatLogDate(date, entry.time));
  text.append(date, row.dateSize);
  row.description = std::uint32_t(text.size());
  appendLogText(text, entry.message);
  row.descriptionSize = std::uint32_t(text.size() - row.description);
  row.stack = std::uint32_t(text.size());
  appendLogText(text, entry.stack);
  row.stackSize = std::uint32_t(text.size() - row.stack);
  s.pending.rows.push_back(row);
  // Connected with the first stored row that finds an application object, since logging may begin
  // before there is one. On quitting, the event loop would no longer run the timer for the waiting
  // rows.
  if (!s.quitHook && QCoreApplication::instance())
    s.quitHook = QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] { flush(); });
  if (text.size() >= flushBatchBytes) flush();
  else scheduleFlush(flushDelay);
}

void Logger::scheduleFlush(std::chrono::milliseconds delay) {
  auto& s = state();
  // One timer serves all rows that arrive before it fires, so the delay counts from the first of
  // them.
  if (s.flushScheduled) return;
  s.flushScheduled = true;
  const quint64 generation = s.generation;
  clock().schedule(delay, nullptr, [generation] {
    if (generation != state().generation) return;
    state().flushScheduled = false;
    // While start() holds the rows, the timer only clears its mark; init() flushes them later.
    if (!state().holding) flush();
  });
}

void Logger::flush() {
  auto& s = state();
  // Rows left here by a running flush are not forgotten: _flushBatch schedules another flush when
  // it ends and finds them.
  if (s.flushInFlight || s.pending.empty()) return;
  if (s.fileLoggingDisabled) {
    s.pending = Batch{};
    return;
  }
  Batch batch;
  std::swap(batch, s.pending);
  s.pending.text.reserve(batch.text.size());
  s.pending.rows.reserve(batch.rows.size());
  // A QCoro task runs at once up to its first real wait. Unless a flush is already running or a
  // retry has to wait, the write is over when flush() returns, which the log readers and the quit
  // hook depend on.
  spawn(_flushBatch(std::move(batch)));
}

QCoro::Task<> Logger::_flushBatch(Batch batch) {
  const quint64 generation = state().generation;
  state().flushInFlight = true;
  std::exception_ptr failure;
  try {
    auto table = _createStartTable();
    co_await table;
    // What the table's creation logged goes in the same write, after the rows before it.
    appendRows(batch, std::exchange(state().pending, Batch{}));
    auto store = _storeLocallyInFile(std::move(batch), 0);
    co_await store;
  } catch (...) {
    // Held back until the in-flight mark is cleared. Left set after an error, that mark would stop
    // every later flush.
    failure = std::current_exception();
  }
  // After a resetForTesting during a wait, the state belongs to a new run and its marks are not
  // this flush's to change.
  if (generation == state().generation) {
    state().flushInFlight = false;
    if (!state().pending.empty()) scheduleFlush(flushDelay);
  }
  if (failure) std::rethrow_exception(failure);
}

QCoro::Task<> Logger::_storeLocallyInFile(Batch batch, int retryCount) {
  auto& s = state();
  if (s.fileLoggingDisabled) co_return;
  DatabaseHelper helper;
  try {
    helper = getDatabaseHelper();
  } catch (const DatabaseException& e) {
    // A database error on opening is counted, so it ends file logging only when it repeats; the
    // errors of the next handler end it at once.
    noteRepeatedFailure(e.extendedCode(), text(e));
    throw LogDatabaseException(e.extendedCode(), e.what());
  } catch (const std::exception& e) {
    _disableFileLogging(QStringLiteral("Error storing log locally: ") + text(e));
    co_return;
  }
  const QString table = machine_preferences::read(machine_preferences::loggingTableKey);
  // The name comes from the per-machine store; anything but a log table name is not used in SQL.
  if (!isLogTableName(table)) co_return;

  // Carries the error out of the handler: co_await is not allowed inside a catch block, and the
  // retries below need it.
  std::optional<DatabaseException> failure;
  try {
    insertRows(helper, table, batch, batch.rows);
    s.sameFailureCount = 0;
    co_return;
  } catch (const DatabaseException& e) {
    failure = e;
  } catch (const std::exception& e) {
    _disableFileLogging(QStringLiteral("Error storing log locally: ") + text(e));
    co_return;
  }
  if (batch.rows.size() > 1 && mayFitInParts(*failure)) {
    try {
      failure = insertWhatFits(helper, table, batch, batch.rows, true);
    } catch (const std::exception& e) {
      _disableFileLogging(QStringLiteral("Error storing log locally: ") + text(e));
      co_return;
    }
    if (!failure) {
      s.sameFailureCount = 0;
      co_return;
    }
  }

  const QString details = QString::fromUtf8(failure->what());
  const int code = failure->extendedCode();
  // Tested before the switch, because by primary code it would be a plain SQLITE_IOERR and reach
  // the default case, which throws.
  if (code == SQLITE_IOERR_READ) {
    // Console only, as for the other failures below: a row for the file would be queued for the
    // very database that has just failed.
    error(QStringLiteral("SQLITE_IOERR_READ (266) error. Details: ") + details,
          {.localType = LogLocalType::console, .stack = true});
    noteRepeatedFailure(code, details);
    co_return;
  }
  switch (failure->primaryCode()) {
    case SQLITE_BUSY:
      // The connection's busy_timeout has already made SQLite wait up to five seconds for the
      // lock, so the batch is given up rather than tried again.
      error(QStringLiteral("SQLITE_BUSY (5) error. Details: ") + details,
            {.localType = LogLocalType::console, .stack = true});
      noteRepeatedFailure(code, details);
      co_return;
    case SQLITE_CANTOPEN: {
      // Five retries, after 40, 80, 120, 160 and 200 ms; the sixth failure turns file logging off.
      if (retryCount > 4) {
        _disableFileLogging(QStringLiteral("SQLITE_CANTOPEN (14) after retries: ") + details);
        co_return;
      }
      // Makes the next getDatabaseHelper open a new connection instead of returning the failing
      // one.
      closeShared();
      auto wait = delay(std::chrono::milliseconds(40 * (retryCount + 1)));
      co_await wait;
      auto again = _storeLocallyInFile(std::move(batch), retryCount + 1);
      co_await again;
      co_return;
    }
    case SQLITE_ERROR: {
      if (retryCount > 2) {
        error(QStringLiteral("Failed to create ") + table +
                  QStringLiteral(" table after 3 attempts. Ignoring insertion."),
              {.localType = LogLocalType::console});
        error(details, {.localType = LogLocalType::console});
        noteRepeatedFailure(code, details);
        co_return;
      }
      // SQLITE_ERROR is what a missing table yields, but other SQL errors share it; for those
      // CREATE TABLE IF NOT EXISTS leaves the existing table as it is. Tries 0, 1 and 2 come here,
      // the fourth write gives up.
      auto create = _createTable(0);
      co_await create;
      error(QStringLiteral("Log Table ") + table + QStringLiteral(" didn't exist. It was created."),
            {.localType = LogLocalType::console});
      auto again = _storeLocallyInFile(std::move(batch), retryCount + 1);
      co_await again;
      co_return;
    }
    default:
      error(details, {.localType = LogLocalType::console});
      noteRepeatedFailure(code, details);
      throw LogDatabaseException(code, failure->what());
  }
}

// Counts equal extended codes in a row and turns file logging off at the third. The codes A, A, B,
// A count 1, 2, 1, 1 and change nothing; A, A, A does.
void Logger::noteRepeatedFailure(int code, const QString& details) {
  auto& s = state();
  if (code == s.lastFailureCode) {
    ++s.sameFailureCount;
  } else {
    s.lastFailureCode = code;
    s.sameFailureCount = 1;
  }
  if (s.sameFailureCount >= 3)
    _disableFileLogging(
        QStringLiteral("The log database failed %1 times in a row with code %2: ").arg(s.sameFailureCount).arg(code) +
        details);
}

QCoro::Task<bool> Logger::_createTable(int retryCount) {
  std::optional<DatabaseException> failure;
  try {
    DatabaseHelper helper = getDatabaseHelper();
    const QString table = machine_preferences::read(machine_preferences::loggingTableKey);
    // Not a DatabaseException, so it skips the retries below and goes straight to the caller.
    if (!isLogTableName(table)) throw std::runtime_error(("No valid log table name is stored: " + table).toStdString());
    // The new table and the removal of the oldest one are one transaction: one commit, so one
    // round of disk syncs, before the window can show.
    QString removed;
    inTransaction(*helper.dbInstance(), [&] {
      helper.createStatement(QStringLiteral("CREATE TABLE IF NOT EXISTS ") + quoteIdentifier(table) + createColumns);
      const QStringList tables = logTables(helper, true);
      // Counted after the new table exists: with ten older ones there are eleven, the first is
      // dropped and ten remain. One call removes at most one table.
      if (tables.size() > maxLogTables) {
        helper.createStatement(QStringLiteral("DROP TABLE IF EXISTS ") + quoteIdentifier(tables.first()));
        removed = tables.first();
      }
    });
    if (!removed.isEmpty())
      info(QStringLiteral("SQLite log tables exceeded limit of %1 tables. Removed oldest table: ").arg(maxLogTables) +
               removed,
           {.localType = LogLocalType::file});
    co_return true;
  } catch (const DatabaseException& e) {
    // Only an unopenable file is worth a reset and another try; other database errors go to the
    // caller.
    if (e.primaryCode() != SQLITE_CANTOPEN) throw;
    failure = e;
  }
  // Three retries, after 50, 100 and 150 ms; the fourth failure turns file logging off.
  if (retryCount > 2) {
    _disableFileLogging(QStringLiteral("SQLITE_CANTOPEN (14) during table creation: ") +
                        QString::fromUtf8(failure->what()));
    co_return false;
  }
  // Each retry starts with a new file, so the log tables of earlier starts are lost with the old
  // one.
  _resetLoggingDatabase();
  auto wait = delay(std::chrono::milliseconds(50 * (retryCount + 1)));
  co_await wait;
  auto again = _createTable(retryCount + 1);
  co_return co_await again;
}

void Logger::_resetLoggingDatabase() {
  closeShared();
  auto* registry = platform::services();
  auto* paths = registry ? registry->pathProvider() : nullptr;
  if (!paths) return;
  const QDir db(QDir(paths->applicationSupportPath()).filePath(QStringLiteral("db")));
  // The side files go with the database: SQLite could otherwise take a leftover journal for one
  // belonging to the new file and try to recover from it.
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    const QString file = db.filePath(logFileName + QLatin1String(suffix));
    if (QFile::exists(file)) QFile::remove(file);  // a file that cannot go is left; the next is tried
  }
}

void Logger::start() {
  auto& s = state();
  s.dueTable = logTableNameFor(clock().now());
  s.started = true;
  s.tableDue = true;
  // Holds back only the timer's flush. A direct flush() still goes through and creates the due
  // table first.
  s.holding = true;
}

QCoro::Task<bool> Logger::_createStartTable() {
  auto& s = state();
  if (!s.tableDue) co_return true;
  // Cleared before anything can wait, so a flush and init() that overlap do not both create the
  // table; a failed creation is not repeated from here either.
  s.tableDue = false;
  const QString table = std::exchange(s.dueTable, QString());
  try {
    // Must come before _createTable, which reads the name back from the store instead of taking it
    // as an argument.
    machine_preferences::write(machine_preferences::loggingTableKey, table);
    auto create = _createTable(0);
    const bool created = co_await create;
    if (created) info(QStringLiteral("Logger initialized with a new table: ") + table);
    co_return created;
  } catch (const std::exception& e) {
    _disableFileLogging(QStringLiteral("Logger.init failed: ") + text(e));
  }
  co_return false;
}

QCoro::Task<> Logger::init() {
  auto& s = state();
  if (!s.started) start();
  auto create = _createStartTable();
  co_await create;
  // Released only after the creation has ended, so the rows kept since start() are not written by
  // the timer before their table exists.
  s.holding = false;
  flush();
}

DatabaseHelper Logger::getDatabaseHelper() {
  auto& s = state();
  if (s.shared && s.shared->isOpen()) return DatabaseHelper(s.shared);
  DatabaseHelper opened;
  opened.init(logFileName, false, true);
  if (!opened.dbInstance())
    throw std::runtime_error("Logging database failed to open (dbInstance is null after init).");
  try {
    // Set first, because changing the journal mode can itself meet a lock held by another
    // connection.
    opened.createStatement(QStringLiteral("PRAGMA busy_timeout = 5000"));
    opened.createStatement(QStringLiteral("PRAGMA journal_mode = DELETE"));
  } catch (const DatabaseException& e) {
    throw LogDatabaseException(e.extendedCode(), e.what());
  }
  // Shared only once both settings have been applied; a connection that failed halfway is not
  // reused.
  s.shared = opened.dbInstance();
  return DatabaseHelper(s.shared);
}

// Newest table first. Each map is a full sqlite_master row, with the table's name under "name".
QList<QVariantMap> Logger::getLogsTableNames() {
  flush();
  try {
    DatabaseHelper helper = getDatabaseHelper();
    SqliteStatement list(helper.dbInstance()->handle(), logTablesQuery + QStringLiteral("DESC"));
    QList<QVariantMap> rows;
    while (list.step()) rows << list.row();
    return rows;
  } catch (const std::exception&) {
    return {};
  }
}

namespace {
// The search condition over the four text columns, and its bound values. A row matches when a
// column contains the typed text as it stands: "%", "_" and the escape character are escaped, and
// the text gets the apostrophe replacement the stored rows had (appendLogText).
std::pair<QString, QVariantList> searchCondition(const QString& search) {
  if (search.isEmpty()) return {};
  QString pattern;
  pattern.reserve(search.size() + 2);
  pattern += QLatin1Char('%');
  for (const QChar c : search) {
    if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\')) pattern += QLatin1Char('\\');
    // The search text 50%_it's becomes the pattern %50\%\_it"s%.
    pattern += c == QLatin1Char('\'') ? QLatin1Char('"') : c;
  }
  pattern += QLatin1Char('%');
  return {QStringLiteral("date LIKE ? ESCAPE '\\' OR level LIKE ? ESCAPE '\\' OR description LIKE ? ESCAPE '\\' "
                         "OR stack LIKE ? ESCAPE '\\'"),
          QVariantList{pattern, pattern, pattern, pattern}};
}
}  // namespace

QList<QVariantMap> Logger::getLogsFromLocal(const QString& table, int limit, const LogLocalQuery& query) {
  // Only names this code knows go into the statement.
  if (!isLogTableName(table)) return {};
  // Column and direction are joined into the statement as text, since SQL cannot bind them as
  // values; anything outside these lists yields an empty result.
  if (query.orderBy != QLatin1String("date") && query.orderBy != QLatin1String("level")) return {};
  if (query.orderDirection != QLatin1String("ASC") && query.orderDirection != QLatin1String("DESC")) return {};
  flush();
  try {
    DatabaseHelper helper = getDatabaseHelper();
    const auto [condition, args] = searchCondition(query.search);
    return helper
        .readRows(table, condition,
                  {.whereArgs = args,
                   .orderBy = query.orderBy + QLatin1Char(' ') + query.orderDirection,
                   .limit = limit,
                   .offset = query.offset})
        .value_or(QList<QVariantMap>{});
  } catch (const std::exception&) {
    return {};
  }
}

// Uses the same condition as getLogsFromLocal, so the count fits the pages that one returns for
// the same search.
qint64 Logger::getLogsCountFromLocal(const QString& table, const QString& search) {
  if (!isLogTableName(table)) return 0;
  flush();
  try {
    DatabaseHelper helper = getDatabaseHelper();
    const auto [condition, args] = searchCondition(search);
    return helper.countRows(table, condition, args);
  } catch (const std::exception&) {
    return 0;
  }
}

bool Logger::fileLoggingDisabled() { return state().fileLoggingDisabled; }

void Logger::_disableFileLogging(const QString& reason) {
  auto& s = state();
  if (s.fileLoggingDisabled) return;
  // Set before the message below, so the first reason is the one reported and a nested call
  // returns at once. Only resetForTesting clears it.
  s.fileLoggingDisabled = true;
  s.pending = Batch{};
  error(QStringLiteral("File logging disabled: ") + reason, {.localType = LogLocalType::console, .stack = true});
}

void Logger::_storeRemotely(const LogEntry& entry) {
  if (state().sender) spawn(_storeRemotelyTask(entry));
}

// Takes the entry by value: the coroutine can outlive the _log call whose entry it was given.
QCoro::Task<> Logger::_storeRemotelyTask(LogEntry entry) {
  RemoteLogSender* sender = state().sender;
  if (!sender) co_return;
  QString failure;
  try {
    auto send = sender->sendEntry(std::move(entry));
    co_await send;
  } catch (const std::exception& e) {
    failure = text(e);
  } catch (...) {
    failure = QStringLiteral("Unknown error while sending a client log");
  }
  // Kept local: a failing remote store never starts another one.
  if (!failure.isEmpty()) error(failure, {.type = LogType::local, .localType = LogLocalType::both});
}

nlohmann::ordered_json Logger::crashReportBody(const LogEntry& entry) {
  // When rows are queued, the flush _log makes before a report has already stored this start's
  // table name, so the report does not name the previous start's table even before init().
  QString table = machine_preferences::read(machine_preferences::loggingTableKey);
  if (table.isEmpty()) table = QStringLiteral("logs");
  const CrashReportHooks* crash = state().crash;
  nlohmann::ordered_json body = nlohmann::ordered_json::object();
  body["table"] = table.toStdString();
  body["date"] = logDateText(entry.time).toStdString();
  body["level"] = toShortString(entry.level).toStdString();
  body["text"] = entry.message.toStdString();
  body["stack"] = entry.stack.toStdString();
  body["user_comment"] = crash ? crash->crashContextText().toStdString() : std::string();
  body["machine_info"] = crash ? crash->machineDescription().toStdString() : std::string();
  return body;
}

QCoro::Task<> Logger::sendCrashReport(LogEntry entry) {
  RemoteLogSender* sender = state().sender;
  if (!sender) throw std::runtime_error("No crash-report sender is installed.");
  auto send = sender->sendCrashReport(crashReportBody(entry));
  co_await send;
}

QCoro::Task<> Logger::_crashReport(LogEntry entry) {
  LoggerShellHooks* shell = state().shell;
  // Asked once, so both hooks and the error text agree even if the user logs in or out while the
  // report is being sent.
  const bool loggedIn = shell && shell->loggedIn();
  // The shell can stop the report here; without a shell it is sent anyway.
  if (shell && !shell->crashReportStarting(entry, loggedIn)) co_return;
  QString failure;
  try {
    auto send = sendCrashReport(entry);
    co_await send;
  } catch (const std::exception& e) {
    failure = text(e);
  }
  if (!failure.isEmpty())
    error((loggedIn ? QStringLiteral("Error sending crash report: ")
                    : QStringLiteral("Error sending crash report when logged out: ")) +
              failure,
          {.type = LogType::local, .localType = LogLocalType::file});
  // The hooks may have gone while the report was on its way.
  if (LoggerShellHooks* now = state().shell) now->crashReportFinished(entry, loggedIn, failure);
}

void Logger::setRemoteLogSender(RemoteLogSender* sender) { state().sender = sender; }
void Logger::setShellHooks(LoggerShellHooks* hooks) { state().shell = hooks; }
void Logger::setCrashReportHooks(CrashReportHooks* hooks) { state().crash = hooks; }

void Logger::resetForTesting() {
  auto& s = state();
  // Must precede the new state, which forgets the handle: the old connection would stay and the
  // next stored row would add a second one.
  QObject::disconnect(s.quitHook);
  closeShared();
  // A fresh LoggerState starts again at 0, which an old timer could match; carrying the number on,
  // say from 0 to 1, keeps old timers and flushes out.
  const quint64 generation = s.generation + 1;
  s = LoggerState{};
  s.generation = generation;
}

}  // namespace vx
