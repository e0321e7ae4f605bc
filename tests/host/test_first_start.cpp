// The real application's first starts on a machine without a configured database key: the key is
// made once, kept in the protected store's folder and nowhere else, and opens the log database as
// a raw key; a configured key makes none.

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "support/sqlcipher_tool.h"

namespace {

// Holds one finished run: its exit code and everything it printed, stdout and stderr merged.
struct Start {
  int exitCode = -1;
  QByteArray output;
};

// The home folder stands for one machine. Two calls with the same folder act as its first and
// second start, while a fresh folder gives a first start again. An empty key leaves the key
// variable unset.
Start startApp(const QTemporaryDir& home, const QByteArray& configuredKey = {}) {
  QProcess app;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("VX_QUIT_AFTER_FIRST_FRAME", "1");
  env.insert("XDG_DATA_HOME", home.filePath("data"));
  env.insert("XDG_CONFIG_HOME", home.filePath("config"));
  // These may be set in the shell that runs the tests. An inherited key would count as configured,
  // and the first test would then find no key file. The removal has to come before the insert
  // below.
  env.remove("VX_DATABASE_KEY");
  env.remove("VX_SERVICE_BASE_URL");
  if (!configuredKey.isEmpty()) env.insert("VX_DATABASE_KEY", QString::fromLatin1(configuredKey));
  app.setProcessEnvironment(env);
  app.setProcessChannelMode(QProcess::MergedChannels);
  app.start(VX_HOST_BINARY, {});
  // EXPECT rather than ASSERT, because ASSERT needs a function that returns void. After a timeout
  // of 60 s the failure is recorded and the result is still returned.
  EXPECT_TRUE(app.waitForFinished(60000));
  return {app.exitCode(), app.readAll()};
}

// Returns the first path that ends in the tail, or an empty string. A tail with a leading slash
// fixes the whole file name, while "database.key" would also match "old-database.key".
QString findFile(const QString& root, const QString& tail) {
  QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    if (path.endsWith(tail)) return path;
  }
  return {};
}

// An unreadable file gives the same empty array as an empty file, so a caller that needs content
// has to check the size.
QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(FirstStart, MakesTheKeyOnceKeepsItApartAndWritesTheLogWithIt) {
  QTemporaryDir home;
  const Start first = startApp(home);
  ASSERT_EQ(first.exitCode, 0) << first.output.toStdString();

  const QString keyFile = findFile(home.filePath("config"), "/keys/database.key");
  ASSERT_FALSE(keyFile.isEmpty()) << "no key file under the configuration folder";
  const QByteArray key = readAll(keyFile);
  // 32 raw bytes become 64 hex digits, the length sqlcipher takes as a raw key in the x'...' form
  // used below.
  ASSERT_EQ(key.size(), 32);
  const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                      QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
  const auto perms = QFileInfo(keyFile).permissions();
  // Qt also reports the current user's rights in separate User bits. The mask drops them, so that
  // the comparison sees owner, group and others alone.
  EXPECT_EQ(perms & (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | others),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner)
      << "0600";
  const auto folder = QFileInfo(QFileInfo(keyFile).path()).permissions();
  EXPECT_FALSE(folder & others) << "0700";

  const QString log = findFile(home.filePath("data"), "/db/logging.dat");
  ASSERT_FALSE(log.isEmpty()) << "no log database under the data folder";
  EXPECT_FALSE(findFile(home.filePath("data"), "database.key").size()) << "the key never lies beside the data";
  // An unencrypted SQLite file starts with this text.
  EXPECT_FALSE(readAll(log).startsWith("SQLite format 3"));

  // The key's bytes and its text form are in no other file and not in the output.
  const QByteArray hex = key.toHex();
  for (const QString& root : {home.filePath("data"), home.filePath("config")}) {
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      // The key file is the one place where these bytes belong.
      if (path == keyFile) continue;
      const QByteArray bytes = readAll(path);
      EXPECT_FALSE(bytes.contains(hex) || bytes.contains(hex.toUpper()) || bytes.contains(key)) << path.toStdString();
    }
  }
  EXPECT_FALSE(first.output.contains(hex));

  // The log is encrypted with that key: the sqlcipher tool (in the package list) reads it with the key.
  ASSERT_TRUE(QFileInfo::exists("/usr/bin/sqlcipher")) << "the sqlcipher tool is missing (scripts/packages.txt)";
  const QString rows = vx::test::runSqlcipherTool(
      log, "PRAGMA key = \"x'" + hex + "'\";\n.tables\nSELECT description FROM (SELECT name FROM sqlite_master);\n");
  EXPECT_TRUE(rows.contains("logs_")) << rows.toStdString();
  // The tool prints table names in columns, so the output is split at white space and the first
  // name containing "logs_" is taken. With no match, value(0) gives an empty string instead of
  // failing on the index.
  const QString table = rows.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts).filter("logs_").value(0);
  const QString text = vx::test::runSqlcipherTool(
      log, "PRAGMA key = \"x'" + hex + "'\";\nSELECT description FROM " + table.toUtf8() + ";\n");
  EXPECT_TRUE(text.contains("Logger initialized with a new table: logs_")) << text.toStdString();

  // Same home folder, so this start finds the key file and the log the first one left.
  const Start second = startApp(home);
  ASSERT_EQ(second.exitCode, 0) << second.output.toStdString();
  EXPECT_EQ(readAll(keyFile), key) << "the next start reuses the key";
}

TEST(FirstStart, AConfiguredKeyMakesNoKeyFile) {
  QTemporaryDir home;
  const Start run = startApp(home, "configured-test-key");
  ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
  EXPECT_TRUE(findFile(home.filePath("config"), "database.key").isEmpty());
  // The log shows that the run did get as far as its database, so the missing key file is not due
  // to an early stop.
  EXPECT_FALSE(findFile(home.filePath("data"), "/db/logging.dat").isEmpty());
}

}  // namespace
