/*
 * Runs the key-value store against real files in a temporary folder, checking what survives in the
 * file and who may read it. Values are read back through a second store on the same path, so they
 * come from the file and not from the first store's memory. The last test makes writing impossible
 * at first and then possible, to show that earlier changes are kept and written later.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <sys/stat.h>

#include "platform/qt/qt_services.h"

using namespace vx::platform;

namespace {
// Gives 0 when the file cannot be examined, so a missing file fails a comparison with 0600.
mode_t modeOf(const QString& path) {
  struct stat st {};
  if (stat(path.toLocal8Bit().constData(), &st) != 0) return 0;
  return st.st_mode & 0777;
}
}  // namespace

TEST(KeyValueStore, KeepsValuesAcrossInstancesOwnerOnly) {
  QTemporaryDir dir;
  const QString path = dir.filePath("nested/preferences.ini");
  {
    // The "nested" folder does not exist yet; creating the store has to make it along with the
    // file.
    auto store = qt::createKeyValueStore(path);
    EXPECT_EQ(modeOf(path), 0600u);  // owner-only before anything is written
    store->setValue("preference_user_token", "secret-token");
    store->setValue("preference_eam", true);
    store->setValue("preference_zoom", 1.25);
    store->setValue("gone", 1);
    store->remove("gone");
    EXPECT_EQ(modeOf(path), 0600u);
  }
  auto again = qt::createKeyValueStore(path);
  EXPECT_EQ(again->value("preference_user_token")->toString(), "secret-token");
  EXPECT_TRUE(again->value("preference_eam")->toBool());
  EXPECT_DOUBLE_EQ(again->value("preference_zoom")->toDouble(), 1.25);
  EXPECT_FALSE(again->contains("gone"));
  EXPECT_FALSE(again->value("never").has_value());
  EXPECT_EQ(modeOf(path), 0600u);
}

TEST(KeyValueStore, TightensAFileCreatedWithWiderMode) {
  QTemporaryDir dir;
  const QString path = dir.filePath("preferences.ini");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("[General]\npreference_last_user=anna\n");
  f.close();
  // Sets the mode explicitly, since the one given at creation depends on the process's umask.
  chmod(path.toLocal8Bit().constData(), 0644);
  auto store = qt::createKeyValueStore(path);
  EXPECT_EQ(modeOf(path), 0600u);
  EXPECT_EQ(store->value("preference_last_user")->toString(), "anna");
}

TEST(KeyValueStore, ReportsWhetherEachWriteReachedTheFile) {
  QTemporaryDir dir;
  // A plain file where the folder should be blocks writing for any user, including root, whom
  // permission bits would not stop.
  QFile blocker(dir.filePath("blocker"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  const QString path = dir.filePath("blocker/preferences.ini");  // its folder is a file
  auto store = qt::createKeyValueStore(path);
  EXPECT_FALSE(store->setValue("preference_user_token", "secret-token"));
  EXPECT_FALSE(store->setValue("preference_zoom", 1.25));
  EXPECT_FALSE(store->remove("preference_zoom"));
  EXPECT_EQ(store->value("preference_user_token")->toString(), "secret-token");  // kept until it can be written

  ASSERT_TRUE(QFile::remove(blocker.fileName()));
  ASSERT_TRUE(QDir(dir.path()).mkdir("blocker"));
  // One successful write also carries the changes that failed before: the token arrives and the
  // removed zoom stays absent.
  EXPECT_TRUE(store->setValue("preference_eam", true));
  auto again = qt::createKeyValueStore(path);
  EXPECT_EQ(again->value("preference_user_token")->toString(), "secret-token");
  EXPECT_FALSE(again->contains("preference_zoom"));
  EXPECT_TRUE(again->value("preference_eam")->toBool());
  EXPECT_TRUE(store->remove("preference_eam"));
  EXPECT_EQ(modeOf(path), 0600u);
}
