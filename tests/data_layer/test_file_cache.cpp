// The shared file cache against the stand-in's download folders, and the stand-in's downloads.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <optional>

#include "data_layer/drivers/file_cache_manager.h"
#include "standin_fixture.h"

namespace vx::test {
namespace {

using data::DownloadProgress;
using data::FileDownloadException;
using data::HttpHeaders;
using data::VeltrixFileCacheManager;

HttpHeaders downloadHeaders(const char* token = "user-token-1") {
  return {{QStringLiteral("X-Tenant"), QStringLiteral("demo-clinic")},
          {QStringLiteral("Authorization"), QStringLiteral("Bearer ") + QString::fromLatin1(token)}};
}

class FileCacheTest : public StandinTest {
protected:
  // The base URL ends in a slash, so the folder is given without a leading one.
  QUrl url(const QString& folderAndId) const { return QUrl(QString::fromStdString(standin->baseUrl()) + folderAndId); }
  // Creates the cache on first use and then returns the same object, so maxObjects counts only in
  // the first call, or the first after cache_ is reset. The 604800 seconds are 7 x 24 x 3600, the
  // seven days tested below.
  VeltrixFileCacheManager& cache(int maxObjects = 20) {
    if (!cache_)
      cache_ = std::make_unique<VeltrixFileCacheManager>(data::FileCacheConfig{
          QStringLiteral("srvntcvlxcstchmgr"), root.path(), std::chrono::seconds(604800), maxObjects});
    return *cache_;
  }
  // Declared before cache_, so it is destroyed after it: the folder still exists while the cache
  // shuts down.
  QTemporaryDir root;
  std::unique_ptr<VeltrixFileCacheManager> cache_;
};

TEST_F(FileCacheTest, StandinServesUploadsWithTheirDispositionAndChecksTheDownloadHeaders) {
  standin->putUpload("uploads", "a1", {"%PDF-1.4 one", "application/pdf", "attachment; filename=\"one.pdf\"", true});
  standin->putUpload("patient-uploads", "p1", {"chunked body", "text/plain", std::nullopt, false});
  auto& c = cache();
  struct Case {
    const char* path;
    std::optional<QString> name;
  } cases[] = {{"uploads/a1", QStringLiteral("one.pdf")}, {"patient-uploads/p1", std::nullopt}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.path);
    EXPECT_EQ(run(c.fetchFileName(url(QString::fromLatin1(k.path)), downloadHeaders())), k.name);
  }
  QFile chunked(run(c.getSingleFile(url(QStringLiteral("patient-uploads/p1")), downloadHeaders())));
  ASSERT_TRUE(chunked.open(QIODevice::ReadOnly));
  EXPECT_EQ(chunked.readAll(), "chunked body");
  // The first request of the test is the name lookup for a1, which asks with HEAD and so fetches
  // no body.
  const auto head = standin->requests().front();
  EXPECT_EQ(head.method, "HEAD");
  EXPECT_EQ(head.header("X-Tenant"), "demo-clinic");
  EXPECT_EQ(head.header("Authorization"), "Bearer user-token-1");

  // A wrong token, an unknown id: the service refuses and the cache names the status.
  struct Refusal {
    const char* path;
    const char* token;
    const char* message;
  } refusals[] = {{"uploads/a1", "stolen", "Download failed (401)"},
                  {"uploads/none", "user-token-1", "Download failed (404)"}};
  // The same refusal shows in two ways: a download throws with the status in its message, while a
  // name lookup returns no name.
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.path);
    try {
      run(c.getSingleFile(url(QString::fromLatin1(r.path)), downloadHeaders(r.token)));
      ADD_FAILURE() << "the download succeeded";
    } catch (const FileDownloadException& e) {
      EXPECT_EQ(e.message(), QString::fromLatin1(r.message));
    }
    EXPECT_EQ(run(c.fetchFileName(url(QString::fromLatin1(r.path)), downloadHeaders(r.token))), std::nullopt);
  }
  // Just the download of p1 made an entry. Name lookups and refused downloads leave nothing in the
  // cache.
  EXPECT_EQ(c.entryCount(), 1);
}

TEST_F(FileCacheTest, KeepsAFileSevenDaysWithItsExtensionAndProgress) {
  standin->putUpload("uploads", "doc", {std::string(20000, 'x'), "application/pdf", std::nullopt, true});
  std::vector<DownloadProgress> progress;
  const QString path = run(cache().getSingleFile(url(QStringLiteral("uploads/doc")), downloadHeaders(),
                                                 [&](const DownloadProgress& p) { progress.push_back(p); }));
  // Neither the URL nor a Content-Disposition offers an extension here, so it has to come from the
  // content type.
  EXPECT_EQ(QFileInfo(path).suffix(), "pdf");
  EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(root.filePath("srvntcvlxcstchmgr")).absolutePath());
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back().downloaded, 20000);
  EXPECT_EQ(progress.back().totalSize, 20000);
  EXPECT_TRUE(QFile::exists(root.filePath("srvntcvlxcstchmgr.json")));

  // One second short of seven days the file still comes from disk, and the count of GET requests
  // stays at 1.
  clock.advance(std::chrono::hours(24 * 7) - std::chrono::seconds(1));
  EXPECT_EQ(run(cache().getSingleFile(url(QStringLiteral("uploads/doc")), downloadHeaders())), path);
  EXPECT_EQ(sent("GET", "/uploads/doc").size(), 1u);
  // The index outlives the process's cache object.
  cache_.reset();
  // A new cache object over the same folder finds the entry through the index file, with no new
  // request.
  EXPECT_EQ(run(cache().getSingleFile(url(QStringLiteral("uploads/doc")), downloadHeaders())), path);
  EXPECT_EQ(sent("GET", "/uploads/doc").size(), 1u);

  // Now seven days and one second after the download. The two reads in between have not extended
  // the term, so the file is fetched again.
  clock.advance(std::chrono::seconds(2));
  run(cache().getSingleFile(url(QStringLiteral("uploads/doc")), downloadHeaders()));
  EXPECT_EQ(sent("GET", "/uploads/doc").size(), 2u);
}

TEST_F(FileCacheTest, TheTwentyFirstFileEvictsTheLeastRecentlyUsed) {
  for (int i = 0; i < 21; ++i)
    standin->putUpload("uploads", "f" + std::to_string(i), {"file " + std::to_string(i), "text/plain", {}, true});
  auto& c = cache();
  std::vector<QString> paths;
  for (int i = 0; i < 20; ++i)
    paths.push_back(run(c.getSingleFile(url(QStringLiteral("uploads/f%1").arg(i)), downloadHeaders())));
  // A hit must count as a use. If only the download order counted, f0 would be evicted in place of
  // f1.
  run(c.getSingleFile(url(QStringLiteral("uploads/f0")), downloadHeaders()));  // f0 used again: f1 is the oldest
  run(c.getSingleFile(url(QStringLiteral("uploads/f20")), downloadHeaders()));
  // The limit holds at 20: nineteen of the first twenty files and f20.
  EXPECT_EQ(c.entryCount(), 20);
  EXPECT_FALSE(QFile::exists(paths[1]));
  EXPECT_TRUE(QFile::exists(paths[0]));
  // The evicted entry is gone from the lookup as well as from the disk.
  EXPECT_EQ(c.cachedPath(url(QStringLiteral("uploads/f1"))), std::nullopt);
  // No stray files remain in the folder. The index lies beside it and is not counted.
  EXPECT_EQ(QDir(root.filePath("srvntcvlxcstchmgr")).entryList(QDir::Files).size(), 20);
}

// The extended form filename* wins over a plain filename, and its percent escapes are decoded as
// UTF-8, so %C3%A9 becomes é. Parameter names and the charset match in either case. Bytes that are
// not valid UTF-8 give no name at all, not a garbled one.
TEST(ContentDisposition, NamesTheFile) {
  struct Case {
    const char* value;
    std::optional<QString> name;
  } cases[] = {
      {"attachment; filename*=UTF-8''my%20report.pdf", QStringLiteral("my report.pdf")},
      {"attachment; filename=\"plain.pdf\"; filename*=utf-8''%C3%A9t%C3%A9.pdf", QStringLiteral("été.pdf")},
      {"attachment; filename=\"quoted name.pdf\"", QStringLiteral("quoted name.pdf")},
      {"attachment; filename=bare-name(1).txt", QStringLiteral("bare-name(1).txt")},
      {"attachment; FILENAME=\"upper.doc\"", QStringLiteral("upper.doc")},
      {"attachment; filename*=UTF-8''%FF%FE.pdf", std::nullopt},  // not UTF-8
      {"inline", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(data::fileNameFromContentDisposition(QString::fromUtf8(c.value)), c.name);
  }
}

}  // namespace
}  // namespace vx::test
