/*
 * Prepares and removes the surroundings of the reference-database tests: key, asset folder, logger
 * and the shared selectors. The free functions do the work, and ReferenceTest calls them with its
 * own temporary folder. A test writes its small databases after the set-up and reads them through
 * the selectors. Key, folder, selectors and logger are process-wide, so each opening needs its
 * closing.
 */
#include "body_reference_support.h"

#include "core/body_reference/image_selector.h"
#include "core/body_reference/sound_selector.h"

namespace vx::test {

void openReferenceDatabases(const QString& assetRoot, RemoteLogSender* remote) {
  setDatabaseKey(referenceKey);
  setAssetBundleRoot(assetRoot);
  Logger::resetForTesting();
  Logger::setRemoteLogSender(remote);
  ImageSelector::resetForTesting();
  SoundSelector::resetForTesting();
}

void closeReferenceDatabases() {
  // The selectors are reset while the key and the folder are still set; those are withdrawn last.
  ImageSelector::resetForTesting();
  SoundSelector::resetForTesting();
  Logger::resetForTesting();
  setAssetBundleRoot(std::nullopt);
  setDatabaseKey(std::nullopt);
}

void writeImageFixture(const QString& assetRoot, const QList<reference_assets::Picture>& pictures,
                       const QList<reference_assets::PointRow>& points) {
  reference_assets::writeImageDatabase(QDir(assetRoot).filePath("assets/database/Images_DB.dat"), referenceKey,
                                       pictures, points);
}

void writeSoundFixture(const QString& assetRoot, const QList<reference_assets::Recording>& recordings) {
  reference_assets::writeSoundDatabase(QDir(assetRoot).filePath("assets/database/snddb.dat"), referenceKey, recordings);
}

void ReferenceTest::SetUp() {
  // A failed assertion in SetUp makes GoogleTest skip the test body, so no test writes into a
  // folder that was not created.
  ASSERT_TRUE(assets.isValid());
  openReferenceDatabases(assets.path(), &remote);
  log = std::make_unique<LogCapture>();
}

void ReferenceTest::TearDown() {
  log.reset();
  closeReferenceDatabases();
}

void ReferenceTest::writeImages(const QList<reference_assets::Picture>& pictures,
                                const QList<reference_assets::PointRow>& points) {
  writeImageFixture(assets.path(), pictures, points);
}

void ReferenceTest::writeSounds(const QList<reference_assets::Recording>& recordings) {
  writeSoundFixture(assets.path(), recordings);
}

int ReferenceTest::onStatement(unsigned, void* context, void* statement, void*) {
  auto* counter = static_cast<Counter*>(context);
  const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
  // SQLite calls this as a statement starts. Only a quoted name right after FROM counts, and at
  // most once per statement: FROM "a" matches table a, while FROM a or JOIN "a" does not.
  if (sql && QByteArray(sql).contains("FROM \"" + counter->table + "\"")) ++counter->count;
  return 0;
}

void ReferenceTest::countQueries(const DatabaseHelper& helper, const QString& table) {
  ASSERT_TRUE(helper.dbInstance()) << "the database did not open";
  // Starts again from zero. The connection keeps the address of this one member, so a second call
  // replaces the table being counted.
  queries_ = Counter{table.toUtf8(), 0};
  sqlite3_trace_v2(helper.dbInstance()->handle(), SQLITE_TRACE_STMT, &ReferenceTest::onStatement, &queries_);
}

QByteArray encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

}  // namespace vx::test
