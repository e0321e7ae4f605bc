// The Linux stand-in of the protected store: files of the owner only, in a folder of the owner
// only, plain names, and a store that is open to others refuses to answer.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/qt/qt_services.h"

using namespace vx::platform;

namespace {

constexpr auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

TEST(ProtectedStore, KeepsSecretsInOwnerOnlyFilesAndReadsThemBack) {
  QTemporaryDir root;
  const QString folder = root.filePath("config/keys");
  auto store = qt::createProtectedStore(folder);
  EXPECT_EQ(store->read("database"), std::nullopt);
  const QByteArray secret("\x00\x01\xfe\xff secret", 12);
  store->write("database", secret);
  EXPECT_EQ(store->read("database"), secret);
  const QString file = QDir(folder).filePath("database.key");
  EXPECT_EQ(QFileInfo(file).permissions() & (others | QFileDevice::ExeOwner), QFileDevice::Permissions());
  EXPECT_EQ(QFileInfo(folder).permissions() & others, QFileDevice::Permissions());
  store->write("database", "replaced");
  EXPECT_EQ(store->read("database"), QByteArray("replaced"));
}

TEST(ProtectedStore, RefusesNamesThatAreNoPlainNamesAndFilesOpenToOthers) {
  QTemporaryDir root;
  auto store = qt::createProtectedStore(root.filePath("keys"));
  for (const char* name : {"", "../database", "a/b", "x.key"})
    EXPECT_THROW(store->write(name, "s"), ProtectedStoreError) << name;
  store->write("database", "s");
  const QString file = QDir(root.filePath("keys")).filePath("database.key");
  QFile::setPermissions(file, QFileInfo(file).permissions() | QFileDevice::ReadOther);
  EXPECT_THROW(store->read("database"), ProtectedStoreError);
}

TEST(ProtectedStore, AFolderThatCannotBeMadeMakesTheStoreUnusable) {
  QTemporaryDir root;
  QFile blocker(root.filePath("keys"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the folder should be
  blocker.close();
  auto store = qt::createProtectedStore(root.filePath("keys"));
  EXPECT_THROW(store->write("database", "s"), ProtectedStoreError);
}

}  // namespace
