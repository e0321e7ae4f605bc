/*
 * Runs the encrypted databases against real files in the test's support folder. It covers keying
 * and what happens when a key does not fit, row access with bound values, and the upkeep of a
 * database copied from a shipped asset. The placement of the two crypto libraries is checked with
 * plain files in temporary folders. Failures are observed through the fake sender's crash reports,
 * the log table or typed exceptions, depending on who has to hear of them.
 */
#include <QCryptographicHash>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlcipher/sqlite3.h>

#include "sqlite_test_support.h"
#include "support/sqlcipher_tool.h"
#include "utils/sqlite/database_helper.h"
#include "utils/sqlite/sqlcipher_library_windows.h"

using namespace vx;
using namespace vx::test;

namespace {

class DatabaseHelperTest : public SqliteTest {};

// Returns fewer than n bytes if the file is shorter; a failed open fails the test but does not
// stop it.
QByteArray firstBytes(const QString& path, int n) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  return f.read(n);
}

}  // namespace

TEST_F(DatabaseHelperTest, EngineAnswersItsCipherVersion) { EXPECT_FALSE(cipherVersion().isEmpty()); }

TEST_F(DatabaseHelperTest, LogFileIsEncryptedAndAWrongKeyFailsAtTheFirstRead) {
  startLogger();
  const QString file = QDir(dbFolder()).filePath("logging.dat");
  ASSERT_TRUE(QFileInfo::exists(file));
  // A plain SQLite file begins with these 16 bytes. The length is given explicitly because the
  // last one is a zero byte, which a C string would leave out.
  EXPECT_NE(firstBytes(file, 16), QByteArray("SQLite format 3\0", 16));

  // Opening and keying succeed with any key; the first read is where a wrong one shows.
  auto wrong = SqliteConnection::open(file, true);
  wrong->applyKey("not-the-key!");
  try {
    wrong->verifyReadable();
    // Reaching this line means the wrong key was accepted; an exception of another type would fail
    // the test as well.
    FAIL() << "a wrong key read the schema";
  } catch (const DatabaseException& e) {
    EXPECT_EQ(e.primaryCode(), SQLITE_NOTADB);
  }
  auto right = SqliteConnection::open(file, true);
  right->applyKey(testKey);
  EXPECT_NO_THROW(right->verifyReadable());
}

TEST_F(DatabaseHelperTest, SqlcipherToolOpensTheLogFileOnlyWithTheRightKey) {
  if (!QFileInfo::exists("/usr/bin/sqlcipher")) GTEST_SKIP() << "sqlcipher tool not installed";
  startLogger();
  Logger::getDatabaseHelper().dbInstance()->close();  // let the tool read a quiet file
  const QString file = QDir(dbFolder()).filePath("logging.dat");
  const QString withKey = vx::test::runSqlcipherTool(file, "PRAGMA key = '" + testKey + "';\n.tables\n");
  // The table name is readable with the key, which also shows that an independent tool understands
  // the file's cipher settings.
  EXPECT_TRUE(withKey.contains(currentTable())) << withKey.toStdString();
  const QString withoutKey = vx::test::runSqlcipherTool(file, ".tables\n");
  EXPECT_FALSE(withoutKey.contains(currentTable()));
  EXPECT_TRUE(withoutKey.contains("not a database")) << withoutKey.toStdString();
}

// An empty key makes every open fail. An ordinary database reports this and carries on without a
// connection; with the third argument set, as for the log, init throws to its caller.
TEST_F(DatabaseHelperTest, FailedOpenLeavesNoConnectionAndIsReportedExceptForTheLogDatabase) {
  setDatabaseKey(QByteArray());
  DatabaseHelper helper;
  helper.init("other.dat", false);
  EXPECT_FALSE(helper.dbInstance());
  ASSERT_EQ(sender.crashReports.size(), 1u);
  EXPECT_EQ(sender.crashReports[0]["level"], "WARN");
  EXPECT_TRUE(QString::fromStdString(sender.crashReports[0]["text"]).startsWith("Exception with database init: "));
  // Without a connection nothing runs and nothing throws.
  EXPECT_FALSE(helper.readRows("t", ""));
  EXPECT_EQ(helper.countRows("t", ""), 0);
  EXPECT_NO_THROW(helper.insertRow("t", {{"a", 1}}));

  DatabaseHelper log;
  EXPECT_ANY_THROW(log.init("other.dat", false, true));
  EXPECT_FALSE(log.dbInstance());
}

// A key change must not cost the old data: the unreadable file is renamed and a new one takes its
// place under the old name.
TEST_F(DatabaseHelperTest, AFileThisKeyCannotReadIsSetAsideAndMadeAnew) {
  DatabaseHelper first;
  first.init("other.dat", false);
  ASSERT_TRUE(first.dbInstance());
  first.createStatement("CREATE TABLE t (a INTEGER)");  // an empty file would take any key
  first.dbInstance()->close();
  const QString file = QDir(dbFolder()).filePath("other.dat");
  // Taken after closing, so these are the final bytes to compare with the file set aside.
  const QByteArray before = firstBytes(file, 64);

  setDatabaseKey(QByteArray("another-key!"));
  DatabaseHelper again;
  again.init("other.dat", false);
  ASSERT_TRUE(again.dbInstance());
  // Setting a file aside counts as a recovery, so no crash report goes out.
  EXPECT_TRUE(sender.crashReports.empty());
  EXPECT_EQ(firstBytes(file + ".unreadable", 64), before) << "the old file is kept aside as it was";
  again.createStatement("CREATE TABLE fresh (b TEXT)");
  EXPECT_EQ(again.countRows("fresh", ""), 0);
  // Table t existed in the old file, so its absence shows that the helper really works on a new
  // one.
  EXPECT_THROW(again.countRows("t", ""), DatabaseException) << "the new file starts empty";
  EXPECT_NE(firstBytes(file, 16), QByteArray("SQLite format 3\0", 16));
}

TEST_F(DatabaseHelperTest, ReadsInsertsAndCountsRowsWithBoundValues) {
  // The logger must be running because the missing-table read further down is expected to leave an
  // entry in its table.
  startLogger();
  DatabaseHelper helper;
  helper.init("rows.dat", false);
  helper.createStatement("CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT, weight REAL)");
  helper.insertRow("notes", {{"body", "first"}, {"weight", 1.5}});
  helper.insertRow("notes", {{"body", "it's second"}, {"weight", 2.5}});
  // An invalid QVariant is stored as NULL and has to come back as null, not as 0.
  helper.insertRow("notes", {{"body", "third"}, {"weight", QVariant()}});

  const auto all = helper.readRows("notes", "");
  ASSERT_TRUE(all);
  ASSERT_EQ(all->size(), 3);
  EXPECT_EQ(all->at(1).value("body").toString(), "it's second");
  EXPECT_EQ(all->at(1).value("weight").toDouble(), 2.5);
  EXPECT_TRUE(all->at(2).value("weight").isNull());

  // "%i%" matches all three bodies. By descending id they are third, second, first, and offset 1
  // with limit 1 leaves "it's second". The other argument is bound as a value, so its quotes match
  // nothing instead of changing the query.
  const auto page =
      helper.readRows("notes", "body LIKE ? OR body = ?",
                      {.whereArgs = {"%i%", "x' OR '1'='1"}, .orderBy = "id DESC", .limit = 1, .offset = 1});
  ASSERT_TRUE(page);
  ASSERT_EQ(page->size(), 1);
  EXPECT_EQ(page->at(0).value("body").toString(), "it's second");
  EXPECT_EQ(helper.countRows("notes", ""), 3);
  EXPECT_EQ(helper.countRows("notes", "body = ?", {"it's second"}), 1);

  // A missing table: reading yields none and logs a critical entry; counting fails.
  EXPECT_FALSE(helper.readRows("missing", ""));
  EXPECT_THROW(helper.countRows("missing", ""), DatabaseException);
  bool critical = false;
  // The entry must be critical, name the missing table and carry a stack. The flag is gathered
  // over all rows, as the start's own lines are in the table too.
  for (const auto& row : rowsOf(currentTable()))
    critical |= row.value("level") == "CRITICAL" && row.value("description").toString().contains("missing") &&
                !row.value("stack").toString().isEmpty();
  EXPECT_TRUE(critical);
}

// Puts a small encrypted database into a temporary bundle as the shipped asset. The tests then
// watch what init does with the copy in the database folder.
class AssetDatabaseTest : public SqliteTest {
protected:
  QTemporaryDir bundle;
  QString asset() const { return bundle.filePath("assets/database/Images_DB.dat"); }
  QString copy() const { return QDir(dbFolder()).filePath("Images_DB.dat"); }

  void SetUp() override {
    SqliteTest::SetUp();
    // The bundle root has to be set before any helper looks for an asset; the base TearDown clears
    // it.
    setAssetBundleRoot(bundle.path());
    QDir(bundle.path()).mkpath("assets/database");
    // The shipped asset: an encrypted database made with the same key.
    DatabaseHelper maker;
    maker.init("maker.dat", false);
    maker.createStatement("CREATE TABLE points (id TEXT)");
    maker.insertRow("points", {{"id", "LU9"}});
    // Closing first lets the file be copied in its finished state.
    maker.dbInstance()->close();
    ASSERT_TRUE(QFile::copy(maker.filePath(), asset()));
  }
  QByteArray bytes(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
  }
  // Opens the database as an asset copy, which creates or repairs it. The byte comparison comes
  // after a query, so it also shows that reading leaves the copy unchanged.
  void openAndCheck() {
    DatabaseHelper helper;
    helper.init("Images_DB.dat", true);
    ASSERT_TRUE(helper.dbInstance());
    EXPECT_EQ(helper.countRows("points", ""), 1);
    EXPECT_EQ(bytes(copy()), bytes(asset()));
  }
};

TEST_F(AssetDatabaseTest, MissingCopyIsCreatedAndVerified) {
  ASSERT_FALSE(QFileInfo::exists(copy()));
  openAndCheck();
}

TEST_F(AssetDatabaseTest, CopyDifferingByOneByteIsReplaced) {
  openAndCheck();
  QByteArray changed = bytes(copy());
  // Flipping the lowest bit of the last byte keeps the size equal, so the difference shows only if
  // the content is compared to its end.
  changed[changed.size() - 1] = char(changed.back() ^ 0x01);
  QFile f(copy());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(changed);
  f.close();
  openAndCheck();
}

// A rewrite would leave equal bytes, so the modification time is what gives it away.
TEST_F(AssetDatabaseTest, IdenticalCopyIsLeftUntouched) {
  openAndCheck();
  const QDateTime old = QDateTime::currentDateTimeUtc().addDays(-3);
  {
    QFile f(copy());
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
  }
  // Read back from the file instead of using the value that was set, so rounding by the file
  // system cannot upset the comparison.
  const auto inode = QFileInfo(copy()).fileTime(QFileDevice::FileModificationTime);
  openAndCheck();
  EXPECT_EQ(QFileInfo(copy()).fileTime(QFileDevice::FileModificationTime), inode);
}

TEST_F(AssetDatabaseTest, DigestMatchesTheWholeFileAcrossChunks) {
  // Larger than several 64,000-byte chunks, with a short last chunk.
  QByteArray big(64'000 * 3 + 17, 'x');
  // Byte 70,000 lies in the second chunk (64,000 to 127,999). It makes that chunk differ from the
  // others, so a skipped or repeated chunk changes the digest; the whole file has 192,017 bytes.
  big[70'000] = 'y';
  QFile f(asset());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(big);
  f.close();
  EXPECT_EQ(DatabaseHelper::calculateBundleAssetMD5Checksum("assets/database/Images_DB.dat"),
            QCryptographicHash::hash(big, QCryptographicHash::Md5));
}

// The first case places upper-case bytes of the shipped lengths, 20 and 9. They stay, which shows
// that size decides and content is not compared. In the other cases one library is wrong and both
// are written, so the pair stays matched.
TEST(CryptoLibraryPlacement, CopiesBothWhenEitherIsMissingOrDiffersInSize) {
  struct Case {
    const char* name;
    // A null array stands for a missing file, which is different from an empty one; isNull() below
    // makes that distinction.
    QByteArray placedCrypto;  // null: missing
    QByteArray placedSsl;
    bool copies;
  };
  const QByteArray crypto("crypto-library-bytes"), ssl("ssl-bytes");
  const Case cases[] = {
      {"both present with the shipped sizes", "CRYPTO-LIBRARY-BYTES", "SSL-BYTES", false},
      {"crypto missing", QByteArray(), ssl, true},
      {"ssl missing", crypto, QByteArray(), true},
      {"ssl of another size", crypto, "ssl-bytes-older", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // New folders for each case, so nothing placed earlier can satisfy a later one.
    QTemporaryDir exe, drivers;
    auto write = [](const QString& path, const QByteArray& data) {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(data);
    };
    write(drivers.filePath(cryptoLibraryName), crypto);
    write(drivers.filePath(sslLibraryName), ssl);
    if (!c.placedCrypto.isNull()) write(exe.filePath(cryptoLibraryName), c.placedCrypto);
    if (!c.placedSsl.isNull()) write(exe.filePath(sslLibraryName), c.placedSsl);

    EXPECT_EQ(placeCryptoLibraries({exe.path(), drivers.path()}), c.copies);
    auto read = [](const QString& path) {
      QFile f(path);
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    if (c.copies) {
      EXPECT_EQ(read(exe.filePath(cryptoLibraryName)), crypto);
      EXPECT_EQ(read(exe.filePath(sslLibraryName)), ssl);
    } else {
      // Still the upper-case bytes: returning false has to mean that the file was not touched.
      EXPECT_EQ(read(exe.filePath(cryptoLibraryName)), c.placedCrypto);
    }
  }
}

// Both sources exist, if empty, so the exception can come only from the target, a path whose
// parent folder does not exist.
TEST(CryptoLibraryPlacement, FailsWhenTheExecutableFolderTakesNoCopy) {
  QTemporaryDir exe, drivers;
  QFile(drivers.filePath(cryptoLibraryName)).open(QIODevice::WriteOnly);
  QFile(drivers.filePath(sslLibraryName)).open(QIODevice::WriteOnly);
  EXPECT_THROW(placeCryptoLibraries({exe.filePath("not-a-folder/inside"), drivers.path()}), std::runtime_error);
}
