/*
 * Follows log entries from the call to where they end up: a queue in memory, a table made for each
 * start in the encrypted log database, the cloud sender and the crash-report hooks. Virtual time
 * drives the delayed writes, so tests choose between advancing the clock, flushing and reading
 * through the logger, which writes the queue first. Some tests break the database on purpose, by
 * key, journal, size limit or a dropped table, and check which outlet hears of it. The text
 * functions for dates and table names are tested separately, since table names are derived from
 * the start time.
 */
#include <date/date.h>
#include <sqlcipher/sqlite3.h>

#include <QFileInfo>

#include "sqlite_test_support.h"

using namespace vx;
using namespace vx::test;
using namespace std::chrono_literals;

namespace {

// The two hook fakes are members but are not installed by default; the crash-report tests install
// them with scopes of their own.
class LoggerTest : public SqliteTest {
protected:
  FakeLoggerShell shell;
  FakeCrashReportHooks crash;

  // Keeps the logger's order, newest table first, which the tests on old tables rely on.
  QStringList tableNames() {
    QStringList names;
    for (const auto& row : Logger::getLogsTableNames()) names << row.value("name").toString();
    return names;
  }
  // Rows in the table without writing the queue first.
  qint64 rowsOnDisk(const QString& table) {
    // Works directly on the logger's connection. A table name cannot be bound as a value, so it is
    // quoted as an identifier.
    SqliteStatement count(Logger::getDatabaseHelper().dbInstance()->handle(),
                          "SELECT count(*) FROM " + quoteIdentifier(table));
    count.step();
    return count.columnValue(0).toLongLong();
  }
  // Gives the messages in sending order as they went to the cloud, with apostrophes still in
  // place.
  std::vector<QString> remoteDescriptions() const {
    std::vector<QString> out;
    for (const auto& log : sender.clientLogs) out.push_back(QString::fromStdString(log["description"]));
    return out;
  }
};

}  // namespace

// The fraction has three digits, or six as soon as microseconds are present. The table name is the
// same text with each separator turned into an underscore.
TEST(LogText, DateTextAndTableNames) {
  const TimePoint t = TimePoint(std::chrono::seconds(1772615107)) + 250ms;
  EXPECT_EQ(logDateText(t), "2026-03-04 09:05:07.250Z");
  EXPECT_EQ(logDateText(t + 431us), "2026-03-04 09:05:07.250431Z");
  EXPECT_EQ(logDateText(TimePoint(std::chrono::seconds(1772615107))), "2026-03-04 09:05:07.000Z");
  EXPECT_EQ(logTableNameFor(t), "logs_2026_03_04_09_05_07_250Z");
  // Table names end up inside SQL text, so the check must refuse anything beyond the exact shape:
  // no digits, trailing SQL, a quote, other tables or capitals.
  for (const char* bad : {"logs_", "logs_2026Z; DROP TABLE x", "sqlite_master", "logs_2026_03_04\"Z", "LOGS_1Z"})
    EXPECT_FALSE(isLogTableName(bad)) << bad;
  EXPECT_TRUE(isLogTableName(logTableNameFor(t)));
}

TEST(LogText, DateTextsAcrossTheCalendar) {
  using namespace date::literals;
  struct Case {
    date::sys_days day;
    std::chrono::microseconds time;
    const char* text;
    const char* table;
  };
  // Leap days, the century year 1900 and times before 1970 are where date arithmetic goes wrong.
  // The 1969 case is -999,999 microseconds from the epoch; dividing with rounding toward zero
  // would put it in 1970.
  const Case cases[] = {
      {2024_y / date::February / 29, 23h + 59min + 59s + 999999us, "2024-02-29 23:59:59.999999Z",
       "logs_2024_02_29_23_59_59_999999Z"},
      {2024_y / date::February / 29, {}, "2024-02-29 00:00:00.000Z", "logs_2024_02_29_00_00_00_000Z"},
      {1969_y / date::December / 31, 23h + 59min + 59s + 1us, "1969-12-31 23:59:59.000001Z",
       "logs_1969_12_31_23_59_59_000001Z"},
      {1900_y / date::March / 1, 7ms, "1900-03-01 00:00:00.007Z", "logs_1900_03_01_00_00_00_007Z"},
      {2040_y / date::February / 29, 12h + 40us, "2040-02-29 12:00:00.000040Z", "logs_2040_02_29_12_00_00_000040Z"},
  };
  for (const auto& c : cases) {
    const TimePoint t = TimePoint(c.day) + c.time;
    EXPECT_EQ(logDateText(t), c.text);
    EXPECT_EQ(logTableNameFor(t), c.table);
    // The longest text has 27 characters, so 32 are enough. The function returns the length it
    // wrote, and the string is built from that count, not from a terminating zero.
    char buf[32];
    EXPECT_EQ(std::string(buf, formatLogDate(buf, t)), c.text);
  }
}

TEST_F(LoggerTest, TwelveStartsLeaveTheNewestTenTables) {
  QStringList started;
  for (int start = 0; start < 12; ++start) {
    Logger::resetForTesting();  // a new process
    Logger::setRemoteLogSender(&sender);
    startLogger();
    started << currentTable();
    // Table names come from the start time, so each start needs a time of its own.
    clock.advance(std::chrono::minutes(5));
  }
  // Skipping the first two of twelve leaves ten. They are reversed to match the newest-first order
  // of tableNames().
  QStringList newestFirst = started.mid(2);
  std::reverse(newestFirst.begin(), newestFirst.end());
  EXPECT_EQ(tableNames(), newestFirst);
  EXPECT_TRUE(descriptionsOf(started.last()).contains("Logger initialized with a new table: " + started.last()));
}

// Between the start and the table's creation right after the first frame, lines wait in memory
// and neither the log database nor the per-machine store is written; then they are written first, in the order they
// were logged. A write that cannot wait (a critical entry: a crash on the way to the first frame) makes the table
// itself, and the creation after the frame does not run again.
TEST_F(LoggerTest, LinesBeforeTheTableAreKeptAndWrittenFirstInOrder) {
  const QString logFile = QDir(dbFolder()).filePath("logging.dat");
  for (const bool crash : {false, true}) {
    SCOPED_TRACE(crash ? "critical before the table" : "table after the first frame");
    Logger::resetForTesting();
    Logger::setRemoteLogSender(&sender);
    // Each pass begins without a log database, so the missing file below is proof that nothing was
    // written.
    QDir(dbFolder()).removeRecursively();
    // The store is not cleared between the passes. In the second one it still names the first
    // pass's table, so the check is for an unchanged value, not an empty one.
    const QString previousTable = currentTable();
    Logger::start();
    Logger::info("first line");
    Logger::warn("second line");
    // Three flush delays go by, so a write that waited only for its timer would have happened by
    // now.
    clock.advance(Logger::flushDelay * 3);
    EXPECT_FALSE(QFileInfo::exists(logFile)) << "nothing is written before the table is made";
    EXPECT_EQ(currentTable(), previousTable) << "the store is written when the table is made";
    QStringList expected{"first line", "second line"};
    if (crash) {
      // This entry creates the table at once and takes the two waiting lines with it, ahead of
      // itself.
      Logger::critical("fatal before the frame");
      expected << "fatal before the frame";
    }
    startLogger();
    const QString table = currentTable();
    expected << "Logger initialized with a new table: " + table;
    // One table in both passes: in the critical pass the start finds the table already made and
    // adds no second one.
    EXPECT_EQ(tableNames(), QStringList{table});
    EXPECT_EQ(descriptionsOf(table), expected);
  }
}

// A start adds one table and drops at most one. Ten tables become 11 and then 10, while 11 become
// 12 and then 11, so a surplus left from before is not worked off in one go.
TEST_F(LoggerTest, EachStartDropsOnlyTheOldestTableBeyondTen) {
  for (int existing : {10, 11}) {  // tables already there before this start
    SCOPED_TRACE(existing);
    Logger::resetForTesting();
    QDir(dbFolder()).removeRecursively();
    // Opens the log database without a start, so the old tables can be put in place before the
    // logger makes its own.
    DatabaseHelper helper = Logger::getDatabaseHelper();
    QStringList old;
    for (int i = 0; i < existing; ++i) {
      // The days run from 10 upwards, which keeps two digits in every name, so that sorting by
      // name is also sorting by date.
      old << QStringLiteral("logs_2025_01_%1_00_00_00_000Z").arg(i + 10);
      helper.createStatement("CREATE TABLE " + old.last() + " (id INTEGER)");
    }
    startLogger();
    const QStringList names = tableNames();
    EXPECT_EQ(names.size(), existing);  // one added, one dropped
    EXPECT_FALSE(names.contains(old.first()));
    EXPECT_TRUE(names.contains(old[1]));
    EXPECT_TRUE(descriptionsOf(currentTable())
                    .contains("SQLite log tables exceeded limit of 10 tables. Removed oldest table: " + old.first()));
  }
}

// Follows one error and one critical entry into both places. The local row has each apostrophe
// replaced by a double quote, while the cloud gets the text as written.
TEST_F(LoggerTest, EntriesReachTheTableAndTheCloudWithTheirFields) {
  startLogger();
  store().setValue("preference_tenant_key", "clinic-7");
  // Drops whatever the start may have sent, so the count of two below belongs to these entries.
  sender.clientLogs.clear();
  // Adds microseconds to the 250 ms of the clock, so both date forms have to show .250431.
  clock.setNow(clock.now() + 431us);
  Logger::error("Patient's file isn't there");
  Logger::critical("it's fatal");
  Logger::flush();

  QVariantMap errorRow, criticalRow;
  for (const auto& row : rowsOf(currentTable())) {
    if (row.value("level").toString() == "ERROR") errorRow = row;
    if (row.value("level").toString() == "CRITICAL") criticalRow = row;
  }
  EXPECT_EQ(errorRow.value("date").toString(), logDateText(clock.now()));
  EXPECT_TRUE(errorRow.value("date").toString().endsWith(".250431Z"));
  EXPECT_EQ(errorRow.value("description").toString(), "Patient\"s file isn\"t there");
  EXPECT_EQ(errorRow.value("stack").toString(), "");
  EXPECT_EQ(criticalRow.value("description").toString(), "it\"s fatal");
  // A critical entry records a stack although the caller passed none; the plain error has an empty
  // one.
  EXPECT_FALSE(criticalRow.value("stack").toString().isEmpty());

  ASSERT_EQ(sender.clientLogs.size(), 2u);
  const auto& sent = sender.clientLogs[0];
  EXPECT_EQ(keysOf(sent), (std::vector<std::string>{"date", "level", "description", "stack", "tenant_slug"}));
  EXPECT_EQ(sent["date"], "2026-03-04T09:05:07.250431Z");
  EXPECT_EQ(sent["level"], "ERROR");
  EXPECT_EQ(sent["description"], "Patient's file isn't there");
  EXPECT_EQ(sent["stack"], "");
  EXPECT_EQ(sent["tenant_slug"], "clinic-7");
  EXPECT_FALSE(std::string(sender.clientLogs[1]["stack"]).empty());
}

TEST_F(LoggerTest, RowsAreWrittenInBatchesWithinTheFlushDelay) {
  startLogger();
  const qint64 before = rowsOnDisk(currentTable());
  for (int i = 0; i < 5; ++i) Logger::info(QStringLiteral("line %1").arg(i));
  // Counted on disk, because reading through the logger would write the queue and hide the delay.
  EXPECT_EQ(rowsOnDisk(currentTable()), before);
  // One flush delay after the first line, all five are written together.
  clock.advance(Logger::flushDelay);
  EXPECT_EQ(rowsOnDisk(currentTable()), before + 5);
  EXPECT_TRUE(sender.clientLogs.empty());  // info stays local
}

// Covers characters of two, three and four bytes in UTF-8, the last being a surrogate pair in a
// QString. The apostrophe is still replaced, without harm to its neighbours.
TEST_F(LoggerTest, TextOutsideAsciiIsStoredIntact) {
  startLogger();
  Logger::info(QString::fromUtf8("Zo\u00eb's \u7d4c\u7d61 \U0001F600 done"));
  EXPECT_TRUE(descriptionsOf(currentTable()).contains(QString::fromUtf8("Zo\u00eb\"s \u7d4c\u7d61 \U0001F600 done")));
}

// Neither the clock moves nor is a flush called, so the rows can reach the disk only through the
// size bound.
TEST_F(LoggerTest, ABurstBeyondTheBatchBoundIsWrittenWithoutWaiting) {
  startLogger();
  const qint64 before = rowsOnDisk(currentTable());
  const QString big(1 << 20, QLatin1Char('x'));
  // The shift by 20 turns bytes into units of 1,048,576, which is the length of one message here.
  const int entries = int(Logger::flushBatchBytes >> 20);  // the last one crosses the bound
  for (int i = 0; i < entries; ++i) Logger::info(big);
  EXPECT_EQ(rowsOnDisk(currentTable()), before + entries);
}

TEST_F(LoggerTest, WithFileLoggingOffOnlyRemoteEntriesRemain) {
  startLogger();
  const qint64 before = rowsOnDisk(currentTable());
  Logger::_disableFileLogging("disk full");
  Logger::_disableFileLogging("second reason is ignored");
  EXPECT_TRUE(Logger::fileLoggingDisabled());
  // Switching off sends a cloud entry of its own, which is removed so that the list below holds
  // just the later one.
  sender.clientLogs.clear();
  Logger::info("info");
  Logger::debug("debug");
  Logger::error("still sent");
  // Waiting and flushing both get their chance to write, and the row count still must not change.
  clock.advance(1s);
  Logger::flush();
  EXPECT_EQ(rowsOnDisk(currentTable()), before);
  EXPECT_EQ(remoteDescriptions(), std::vector<QString>{"still sent"});
}

TEST_F(LoggerTest, DisablingSaysWhyOnceAndOnlyToTheConsoleAndTheCloud) {
  startLogger();
  const qint64 before = rowsOnDisk(currentTable());
  Logger::_disableFileLogging("disk full");
  Logger::_disableFileLogging("again");
  // One entry for two calls: the first reason stands, and the later call is silent.
  EXPECT_EQ(remoteDescriptions(), std::vector<QString>{"File logging disabled: disk full"});
  EXPECT_FALSE(std::string(sender.clientLogs[0]["stack"]).empty());
  EXPECT_EQ(rowsOnDisk(currentTable()), before);
}

// The failed open stays inside init: the start runs to its end, and the logger goes on without its
// file.
TEST_F(LoggerTest, InitWithoutADatabaseKeyTurnsFileLoggingOff) {
  setDatabaseKey(QByteArray());
  startLogger();
  EXPECT_TRUE(Logger::fileLoggingDisabled());
  ASSERT_EQ(sender.clientLogs.size(), 1u);
  EXPECT_TRUE(QString::fromStdString(sender.clientLogs[0]["description"])
                  .startsWith("File logging disabled: Logger.init failed: "));
}

TEST_F(LoggerTest, AVanishedTableIsRecreatedAndTheRowWritten) {
  startLogger();
  // Removed without the logger knowing, so it learns of the loss only when it next writes.
  Logger::getDatabaseHelper().createStatement("DROP TABLE " + currentTable());
  Logger::info("after the drop");
  Logger::flush();
  // The start's own lines went with the old table, so the new one holds this row alone. The notice
  // about the new table goes to the cloud and not into the table.
  EXPECT_EQ(descriptionsOf(currentTable()), QStringList{"after the drop"});
  EXPECT_EQ(remoteDescriptions(),
            std::vector<QString>{"Log Table " + currentTable() + " didn't exist. It was created."});
}

// A read error costs the batch it hits but is no reason to give up the file: the next batch is
// written as usual.
TEST_F(LoggerTest, AnUnreadableJournalDropsTheBatchSaysSoAndLoggingGoesOn) {
  captureUncaught();
  startLogger();
  // A folder where the journal goes: the engine cannot read it back (SQLITE_IOERR_READ).
  const QString journal = QDir(dbFolder()).filePath("logging.dat-journal");
  ASSERT_TRUE(QDir().mkpath(journal));
  Logger::info("lost with the batch");
  Logger::flush();
  ASSERT_EQ(sender.clientLogs.size(), 1u);
  // 266 is the extended code: SQLITE_IOERR, 10, plus 1 shifted left by 8 bits, 256.
  EXPECT_TRUE(QString::fromStdString(sender.clientLogs[0]["description"])
                  .startsWith("SQLITE_IOERR_READ (266) error. Details: "));
  EXPECT_FALSE(std::string(sender.clientLogs[0]["stack"]).empty());
  ASSERT_TRUE(QDir(journal).removeRecursively());
  Logger::info("written again");
  // No flush is needed before this, as reading through the logger writes the waiting line first.
  const QStringList rows = descriptionsOf(currentTable());
  EXPECT_FALSE(rows.contains("lost with the batch"));
  EXPECT_TRUE(rows.contains("written again"));
  EXPECT_FALSE(Logger::fileLoggingDisabled());
  EXPECT_TRUE(uncaught.empty());
}

TEST_F(LoggerTest, AFullDiskKeepsAsMuchOfABatchAsFitsAndCountsOneFailure) {
  // The failure is expected to reach the error handler, which would otherwise fail the test.
  captureUncaught();
  startLogger();
  const QString table = currentTable();
  const qint64 before = rowsOnDisk(table);
  DatabaseHelper db = Logger::getDatabaseHelper();
  SqliteStatement pages(db.dbInstance()->handle(), "PRAGMA page_count");
  pages.step();
  // Room for a few hundred of the lines below: the file may grow by 40 pages of 1 KB.
  db.createStatement(QStringLiteral("PRAGMA max_page_count = %1").arg(pages.columnValue(0).toLongLong() + 40));
  // Each message has 48 characters, so 3000 of them come to 144,000 bytes of text alone, against
  // about 40 KB of room.
  const int lines = 3000;  // one batch, several times the room
  auto line = [](int i) {
    // The number is padded to five digits, so all messages are equally long and the extra one
    // tried at the end needs no more room than those before it.
    return QStringLiteral("burst line %1 with some text after its number").arg(i, 5, 10, QChar('0'));
  };
  for (int i = 0; i < lines; ++i) Logger::info(line(i));
  Logger::flush();

  // Subtracting the rows from the start leaves those of the burst. Neither none nor all may be
  // kept: a batch that simply rolled back would give 0.
  const qint64 kept = rowsOnDisk(table) - before;
  EXPECT_GT(kept, 100);
  EXPECT_LT(kept, lines);
  QStringList stored;
  // SQLite needs a LIMIT before OFFSET, and -1 means no limit. The offset skips the start's own
  // rows.
  SqliteStatement rows(db.dbInstance()->handle(), "SELECT description FROM " + quoteIdentifier(table) +
                                                      " ORDER BY id LIMIT -1 OFFSET " + QString::number(before));
  while (rows.step()) stored << rows.columnValue(0).toString();
  ASSERT_EQ(stored.size(), kept);
  for (int i = 0; i < stored.size(); ++i)
    ASSERT_EQ(stored[i], line(i)) << "the lines kept are the first ones, in order";
  // Full: not even one more such line goes in.
  try {
    db.insertRow(table, {{"date", "d"}, {"level", "INFO"}, {"description", line(lines)}, {"stack", ""}});
    ADD_FAILURE() << "another line still fitted";
  } catch (const DatabaseException& e) {
    EXPECT_EQ(e.primaryCode(), SQLITE_FULL);
  }
  // The lines that did not fit are one failure, reported once.
  ASSERT_EQ(uncaught.size(), 1u);
  try {
    std::rethrow_exception(uncaught[0]);
  } catch (const LogDatabaseException& e) {
    EXPECT_EQ(e.primaryCode(), SQLITE_FULL);
  } catch (...) {
    ADD_FAILURE() << "not a log-database error";
  }
  // A full disk counts as one failure for the whole batch, which is not enough to turn file
  // logging off.
  EXPECT_FALSE(Logger::fileLoggingDisabled());
}

TEST_F(LoggerTest, RepeatedLogDatabaseFailuresRaiseTypedErrorsThenTurnFileLoggingOff) {
  captureUncaught();
  startLogger();
  // Makes the logger open its file anew, now with the other key set below.
  Logger::resetForTesting();
  Logger::setRemoteLogSender(&sender);
  setDatabaseKey(QByteArray("another-key!"));  // the file on disk no longer opens
  // ... and cannot be set aside: a folder with something in it holds the place it would go to.
  const QString aside = QDir(dbFolder()).filePath("logging.dat.unreadable");
  ASSERT_TRUE(QDir().mkpath(aside + "/kept"));
  // Four rounds give three errors: after the third failure in a row file logging is off, so the
  // last round does not touch the database and raises nothing.
  for (int i = 0; i < 4; ++i) {
    Logger::info("lost");
    Logger::flush();
  }
  ASSERT_EQ(uncaught.size(), 3u);
  for (const auto& e : uncaught) {
    try {
      std::rethrow_exception(e);
    } catch (const LogDatabaseException& failure) {
      EXPECT_EQ(failure.primaryCode(), SQLITE_NOTADB);
    } catch (...) {
      ADD_FAILURE() << "not a log-database error";
    }
  }
  EXPECT_TRUE(Logger::fileLoggingDisabled());
  ASSERT_FALSE(sender.clientLogs.empty());
  // 26 is the value of SQLITE_NOTADB, the same code the captured errors carry.
  EXPECT_TRUE(QString::fromStdString(sender.clientLogs.back()["description"])
                  .startsWith("File logging disabled: The log database failed 3 times in a row with code 26"));
}

// The send failure becomes a local entry of its own. Sending that one too would fail again and
// could go on without end, so the cloud list must hold just the first message.
TEST_F(LoggerTest, AFailedRemoteStoreIsLoggedLocallyOnly) {
  startLogger();
  sender.failWith = "offline";
  Logger::error("first");
  Logger::flush();
  EXPECT_EQ(remoteDescriptions(), std::vector<QString>{"first"});
  const auto descriptions = descriptionsOf(currentTable());
  EXPECT_TRUE(descriptions.contains("first"));
  EXPECT_TRUE(descriptions.contains("offline"));
}

TEST_F(LoggerTest, LogViewerQueriesBindTheSearchAndAcceptOnlyKnownSortWords) {
  startLogger();
  const QString table = "logs_2026_01_01_00_00_00_000Z";
  DatabaseHelper helper = Logger::getDatabaseHelper();
  helper.createStatement("CREATE TABLE " + table +
                         " (id INTEGER NOT NULL PRIMARY KEY, date TEXT NOT NULL, level TEXT NOT NULL, "
                         "description TEXT NOT NULL, stack TEXT NOT NULL);");
  // Stored as the logger stores them: an apostrophe becomes a double quote.
  const std::vector<std::pair<QString, QString>> rows{
      {"INFO", "it\"s here"}, {"WARN", "100% sure"}, {"ERROR", "a_b"}, {"DEBUG", "axb"}, {"INFO", "plain"}};
  // The index becomes the seconds of the date, 0 to 4, so "plain" is the newest row.
  for (std::size_t i = 0; i < rows.size(); ++i)
    helper.insertRow(table, {{"date", QStringLiteral("2026-01-01 00:00:0%1.000Z").arg(i)},
                             {"level", rows[i].first},
                             {"description", rows[i].second},
                             {"stack", ""}});

  struct Case {
    QString search;
    qint64 count;
  };
  // The search text is matched as typed: "%" and "_" are no wildcards.
  for (const Case& c : {Case{"'", 1}, Case{"it's", 1}, Case{"100%", 1}, Case{"a_b", 1}, Case{"%", 1}, Case{"_", 1},
                        Case{"x' OR '1'='1", 0}, Case{"", 5}}) {
    SCOPED_TRACE(c.search.toStdString());
    EXPECT_EQ(Logger::getLogsCountFromLocal(table, c.search), c.count);
    // The count and the list have to agree, since a viewer would page through one by the other.
    EXPECT_EQ(Logger::getLogsFromLocal(table, 10, {.search = c.search}).size(), c.count);
  }

  // By level the rows are DEBUG, ERROR, INFO, INFO, WARN. Offset 1 and limit 2 leave ERROR and
  // INFO.
  const auto byLevel = Logger::getLogsFromLocal(table, 2, {.offset = 1, .orderBy = "level", .orderDirection = "ASC"});
  ASSERT_EQ(byLevel.size(), 2);
  EXPECT_EQ(byLevel[0].value("level").toString(), "ERROR");
  EXPECT_EQ(byLevel[1].value("level").toString(), "INFO");
  // Without options the newest row comes first.
  const auto newest = Logger::getLogsFromLocal(table, 1);
  ASSERT_EQ(newest.size(), 1);
  EXPECT_EQ(newest[0].value("description").toString(), "plain");

  struct Bad {
    QString table, orderBy, direction;
  };
  // Sort words and table names become part of the SQL text, so an unknown one gives an empty
  // result. Even "description", a real column, is not among the accepted sort words.
  for (const Bad& b :
       {Bad{table, "date; DROP TABLE x", "DESC"}, Bad{table, "description", "DESC"}, Bad{table, "date", "DESC, 1"},
        Bad{"sqlite_master", "date", "DESC"}, Bad{table + "\" --", "date", "DESC"}}) {
    EXPECT_TRUE(Logger::getLogsFromLocal(b.table, 10, {.orderBy = b.orderBy, .orderDirection = b.direction}).isEmpty());
  }
  EXPECT_EQ(Logger::getLogsCountFromLocal("sqlite_master", ""), 0);
  // The table is still there after all the rejected requests.
  EXPECT_TRUE(tableNames().contains(table));
}

TEST_F(LoggerTest, CrashReportCarriesTheEntryAndItsContext) {
  startLogger();
  // Without a stored table name the report's table field falls back to "logs".
  store().remove("preference_logging_table_key");
  HookScope shellScope(&Logger::setShellHooks, &shell);
  HookScope crashScope(&Logger::setCrashReportHooks, &crash);
  sender.clientLogs.clear();
  // Reporting is asked for separately from the level, so a warning that stays out of the cloud log
  // can still send a crash report.
  Logger::warn("it's broken", {.report = true});

  EXPECT_TRUE(sender.clientLogs.empty());  // warn stays local by default
  ASSERT_EQ(sender.crashReports.size(), 1u);
  const auto& body = sender.crashReports[0];
  EXPECT_EQ(keysOf(body),
            (std::vector<std::string>{"table", "date", "level", "text", "stack", "user_comment", "machine_info"}));
  EXPECT_EQ(body["table"], "logs");
  // The report uses the log's own date text with a blank, not the ISO form with a "T" that cloud
  // entries have.
  EXPECT_EQ(body["date"], "2026-03-04 09:05:07.250Z");
  EXPECT_EQ(body["level"], "WARN");
  EXPECT_EQ(body["text"], "it's broken");
  EXPECT_EQ(body["stack"], "");
  EXPECT_EQ(body["user_comment"], "    Patient Name: null\n");
  EXPECT_EQ(body["machine_info"], "Device Name: TEST-PC\n");
  // nobody logged in
  EXPECT_EQ(shell.calls, (QStringList{"starting:out:it's broken", "finished:out:sent:it's broken"}));
}

// Runs the same critical entry through the combinations of shell, login state and outcome. Without
// a shell the entry is treated as logged out. If the shell keeps the entry, nothing is sent and no
// finishing call follows.
TEST_F(LoggerTest, CrashReportTellsTheShellHowItWentAndLogsAFailure) {
  startLogger();
  HookScope shellScope(&Logger::setShellHooks, &shell);
  HookScope crashScope(&Logger::setCrashReportHooks, &crash);

  struct Case {
    const char* name;
    // In each case the four flags stand in this order, so "true, true, false, false" is a
    // logged-in shell that holds the report back.
    bool withShell, loggedIn, send, sendFails;
    QStringList calls;
    std::size_t reports;
    QString localLine;  // what the failure leaves in the log table
  };
  const Case cases[] = {
      {"logged in, sent", true, true, true, false, {"starting:in:boom", "finished:in:sent:boom"}, 1, {}},
      {"logged in, send fails",
       true,
       true,
       true,
       true,
       {"starting:in:boom", "finished:in:refused:boom"},
       1,
       "Error sending crash report: refused"},
      {"the shell takes the entry", true, true, false, false, {"starting:in:boom"}, 0, {}},
      {"logged out, send fails",
       true,
       false,
       true,
       true,
       {"starting:out:boom", "finished:out:refused:boom"},
       1,
       "Error sending crash report when logged out: refused"},
      {"no shell, send fails", false, false, true, true, {}, 1, "Error sending crash report when logged out: refused"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new value clears the recorded calls and both flags before the case sets its own.
    shell = FakeLoggerShell{};
    shell.isLoggedIn = c.loggedIn;
    shell.send = c.send;
    // Replaces the hook within the scope opened above, since one case has to run without a shell.
    Logger::setShellHooks(c.withShell ? &shell : nullptr);
    sender.crashReports.clear();
    sender.failWith = c.sendFails ? "refused" : "";
    // Local type keeps the entry itself out of the cloud log, so anything found there at the end
    // would have to come from a failed report.
    Logger::critical("boom", {.type = LogType::local, .report = true});
    EXPECT_EQ(shell.calls, c.calls);
    // A refused send counts as well, because the fake records the body before it throws.
    EXPECT_EQ(sender.crashReports.size(), c.reports);
    if (!c.localLine.isEmpty()) {
      EXPECT_TRUE(descriptionsOf(currentTable()).contains(c.localLine));
    }
  }
  EXPECT_TRUE(sender.clientLogs.empty());  // send failures are kept local
}
