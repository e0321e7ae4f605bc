// The local databases' key: the configured key when there is one; otherwise the installation's
// 32 random bytes, made once and kept in the protected store, applied as a raw key; no local
// database when the store cannot be used.

#include <QFileInfo>

#include "sqlite_test_support.h"
#include "support/sqlcipher_tool.h"
#include "utils/sqlite/database_helper.h"

using namespace vx;
using namespace vx::test;

namespace {

class DatabaseKeyTest : public SqliteTest {
protected:
  void SetUp() override {
    SqliteTest::SetUp();
    setDatabaseKey(QByteArray());  // nothing configured
    resetLocalDatabaseKey();
  }
  void TearDown() override {
    resetLocalDatabaseKey();
    SqliteTest::TearDown();
  }
  platform::fakes::FakeProtectedStore& keys() {
    return *static_cast<platform::fakes::FakeProtectedStore*>(registry->protectedStore());
  }
};

TEST_F(DatabaseKeyTest, AFreshInstallationMakesItsKeyOnceAndUsesItRaw) {
  ASSERT_TRUE(prepareLocalDatabaseKey());
  ASSERT_EQ(keys().writes, 1);
  const QByteArray secret = keys().secrets.value("database");
  ASSERT_EQ(secret.size(), 32);
  EXPECT_EQ(localDatabaseKey(), "x'" + secret.toHex() + "'");
  EXPECT_EQ(databaseKey(), QByteArray()) << "the asset databases keep the configured key";

  // The next start reads it back.
  resetLocalDatabaseKey();
  ASSERT_TRUE(prepareLocalDatabaseKey());
  EXPECT_EQ(keys().writes, 1);
  EXPECT_EQ(localDatabaseKey(), "x'" + secret.toHex() + "'");

  // Another installation gets another key.
  keys().secrets.clear();
  resetLocalDatabaseKey();
  ASSERT_TRUE(prepareLocalDatabaseKey());
  EXPECT_NE(keys().secrets.value("database"), secret);
}

TEST_F(DatabaseKeyTest, AConfiguredKeyIsUsedAndNothingIsMade) {
  setDatabaseKey(QByteArray("configured-key"));
  ASSERT_TRUE(prepareLocalDatabaseKey());
  EXPECT_EQ(keys().writes, 0);
  EXPECT_EQ(localDatabaseKey(), "configured-key");
}

TEST_F(DatabaseKeyTest, AnUnusableOrDamagedStoreLeavesNoKey) {
  QString failure;
  keys().unusable = true;
  EXPECT_FALSE(prepareLocalDatabaseKey(&failure));
  EXPECT_EQ(failure, "the key folder cannot be made");
  EXPECT_TRUE(localDatabaseKey().isEmpty());
  keys().unusable = false;
  keys().secrets.insert("database", QByteArray(5, 'x'));
  EXPECT_FALSE(prepareLocalDatabaseKey(&failure));
  EXPECT_EQ(failure, "the stored key is damaged");
  EXPECT_EQ(keys().secrets.value("database"), QByteArray(5, 'x')) << "a damaged key is not replaced";
  DatabaseHelper log;
  EXPECT_ANY_THROW(log.init("logging.dat", false, true));
}

TEST_F(DatabaseKeyTest, TheLogIsWrittenWithTheRawKeyThatSqlcipherOpens) {
  if (!QFileInfo::exists("/usr/bin/sqlcipher")) GTEST_SKIP() << "sqlcipher tool not installed";
  ASSERT_TRUE(prepareLocalDatabaseKey());
  startLogger();
  Logger::getDatabaseHelper().dbInstance()->close();
  const QString file = QDir(dbFolder()).filePath("logging.dat");
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_NE(f.read(16), QByteArray("SQLite format 3\0", 16));
  const QByteArray raw =
      "PRAGMA key = \"" + localDatabaseKey() + "\";\nSELECT description FROM " + currentTable().toUtf8() + ";\n";
  const QString out = runSqlcipherTool(file, raw);
  EXPECT_TRUE(out.contains("Logger initialized with a new table: " + currentTable())) << out.toStdString();
  // As a passphrase the same text opens nothing: no key derivation is involved.
  const QString asPassphrase = runSqlcipherTool(
      file, "PRAGMA key = '" + keys().secrets.value("database").toHex() + "';\nSELECT count(*) FROM sqlite_master;\n");
  EXPECT_TRUE(asPassphrase.contains("not a database")) << asPassphrase.toStdString();
}

}  // namespace
