#pragma once

#include <QList>
#include <cstdint>
#include <string>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "utils/clock.h"
#include "utils/sqlite/logger_hooks.h"

namespace vx {

class DatabaseHelper;

enum class LogLevel { debug, info, warn, error, critical };
enum class LogType { local, remote, both };
enum class LogLocalType { console, file, both };

// "DEBUG", "INFO", "WARN", "ERROR", "CRITICAL".
QString toShortString(LogLevel level);
// 2026-03-04 09:05:07.250Z, or 2026-03-04 09:05:07.250431Z when the microseconds are not zero.
QString logDateText(TimePoint time);
// The same text into `buf` (at least 32 bytes); returns its length.
std::size_t formatLogDate(char* buf, TimePoint time);
// The log table of a start at `time`: "logs_" and the date text with blanks, ":", "." and "-"
// replaced by "_".
QString logTableNameFor(TimePoint time);
// Whether `name` has the form of a log table name.
bool isLogTableName(const QString& name);

struct LogEntry {
  LogLevel level = LogLevel::info;
  QString message;
  LogType type = LogType::local;
  LogLocalType localType = LogLocalType::both;
  TimePoint time;
  QString stack;
};

struct DebugOptions {
  LogLocalType localType = LogLocalType::both;
  bool stack = false;
};
struct InfoOptions {
  LogLocalType localType = LogLocalType::both;
};
struct WarnOptions {
  LogType type = LogType::local;
  LogLocalType localType = LogLocalType::both;
  bool stack = false;
  bool report = false;
};
struct ErrorOptions {
  LogType type = LogType::both;
  LogLocalType localType = LogLocalType::both;
  bool stack = false;
};
struct CriticalOptions {
  LogType type = LogType::both;
  bool report = false;
};

struct LogLocalQuery {
  int offset = 0;
  QString orderBy = QStringLiteral("date");
  QString orderDirection = QStringLiteral("DESC");
  QString search = {};
};

// The application's one logger. Every call returns at once and never throws.
//
// Rows for the log table are queued and written in one transaction per batch: shortly after the
// call (flushDelay), before a critical or reported entry is handled, before the log is read, and
// when the application quits; a batch that reaches flushBatchBytes of text is written at once, so
// a long burst without a turn of the event loop cannot grow without bound. One transaction per
// row would cost a journal write and a disk sync per entry. A batch that fails to write (a full
// disk) is written in halves, down to single rows, so that what fits is kept before the failure
// counts; a hard kill loses the rows queued since the last batch.
class Logger {
public:
  static constexpr std::chrono::milliseconds flushDelay{100};
  static constexpr std::size_t flushBatchBytes = 16u << 20;
  static constexpr int maxLogTables = 10;

  static void debug(const QString& message, DebugOptions options = {});
  static void info(const QString& message, InfoOptions options = {});
  static void warn(const QString& message, WarnOptions options = {});
  static void error(const QString& message, ErrorOptions options = {});
  static void critical(const QString& message, CriticalOptions options = {});
  // The common step; the error handler calls it directly with the stack of an uncaught error.
  static void _log(LogLevel level, const QString& message, LogType type, LogLocalType localType, bool stack,
                   bool report, const QString& customStack = {});

  // Names this start's log table, touching neither the log database nor the per-machine store
  // (which keeps the name once the table is made): rows logged from here on
  // are kept in memory, in order, until init() (or a write that cannot wait: a critical or
  // reported entry, a read of the log, the application quitting, a full batch) creates the table
  // and writes them first. The start calls it before the first frame and init() right after it.
  static void start();
  // Creates this start's log table (named first unless start() named it), then writes what was
  // kept in memory.
  static QCoro::Task<> init();
  // A helper on the shared log-database connection, opened first when needed. Throws
  // LogDatabaseException (or another error) when it cannot be opened. The helper is declared in
  // database_helper.h, which this header leaves out: the helper logs through the logger.
  static DatabaseHelper getDatabaseHelper();

  // The log viewer's queries. A search keeps the rows whose date, level, description or stack
  // contains the search text as typed ("%" and "_" match themselves; an apostrophe matches the
  // double quote it was stored as).
  static QList<QVariantMap> getLogsTableNames();
  static QList<QVariantMap> getLogsFromLocal(const QString& table, int limit, const LogLocalQuery& query = {});
  static qint64 getLogsCountFromLocal(const QString& table, const QString& search);

  // Writes the queued rows now.
  static void flush();
  static bool fileLoggingDisabled();
  static void _disableFileLogging(const QString& reason);

  // Collaborators (not owned); null leaves that road out.
  static void setRemoteLogSender(RemoteLogSender* sender);
  static void setShellHooks(LoggerShellHooks* hooks);
  static void setCrashReportHooks(CrashReportHooks* hooks);

  // The crash-report body for `entry`.
  static nlohmann::ordered_json crashReportBody(const LogEntry& entry);
  static QCoro::Task<> sendCrashReport(LogEntry entry);

  // Forgets all process state (connection, queue, disabled flag, collaborators). For tests.
  static void resetForTesting();

  // Queued rows of the log table: their UTF-8 texts (apostrophes already replaced) in one buffer.
  struct Batch {
    struct Row {
      std::uint32_t date, dateSize, description, descriptionSize, stack, stackSize;
      LogLevel level;
    };
    std::string text;
    std::vector<Row> rows;
    bool empty() const { return rows.empty(); }
  };

private:
  static void _storeLocally(const LogEntry& entry);
  static void _storeRemotely(const LogEntry& entry);
  static QCoro::Task<> _storeRemotelyTask(LogEntry entry);
  static QCoro::Task<> _flushBatch(Batch batch);
  static QCoro::Task<> _storeLocallyInFile(Batch batch, int retryCount);
  static QCoro::Task<bool> _createTable(int retryCount);
  // Creates the table start() named, once; true when it stands (or was made before).
  static QCoro::Task<bool> _createStartTable();
  static void _resetLoggingDatabase();
  static QCoro::Task<> _crashReport(LogEntry entry);
  static void scheduleFlush(std::chrono::milliseconds delay);
  static void noteRepeatedFailure(int code, const QString& text);
};

}  // namespace vx
