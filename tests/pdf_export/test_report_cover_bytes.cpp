// The report's cover page from the stand-in: through the file cache with the download headers,
// the attachment service's base64 route when the cache fails or a credential is missing, and a
// cover that is no PDF failing the export with nothing delivered.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "data_layer/drivers/file_cache_manager.h"
#include "pdf_tools.h"
#include "standin_fixture.h"
#include "support/hook_scope.h"
#include "support/log_capture.h"
#include "views/screens/reports/export/pdf_builder.h"
#include "print/print_text.h"

namespace vx::test {
namespace {

using pdf::PdfBuilder;

class ReportCoverTest : public StandinTest {
protected:
  void SetUp() override {
    StandinTest::SetUp();
    cache = std::make_unique<data::VeltrixFileCacheManager>(
        data::FileCacheConfig{QStringLiteral("srvntcvlxcstchmgr"), root.path()});
    // The scope is given a plain pointer while the member keeps ownership, so the cache has to
    // stay alive for as long as the scope does.
    cacheScope.emplace(&data::VeltrixFileCacheManager::setInstance, cache.get(), nullptr);
    standin->putUpload("uploads", "cover-1", {cover, "application/pdf", std::nullopt, true});
  }
  void TearDown() override {
    // The scope ends before the cache is destroyed. In the other order the shared instance would
    // for a moment point to a deleted object.
    cacheScope.reset();
    cache.reset();
    StandinTest::TearDown();
  }
  static Attachment attachment(const QString& id) {
    Attachment a;
    a.id = id;
    return a;
  }
  std::vector<std::string> uploadTargets() const {
    std::vector<std::string> out;
    for (const auto& r : standin->requests())
      if (r.path.rfind("/uploads/", 0) == 0) out.push_back(r.target);
    return out;
  }

  const std::string cover = "%PDF-1.4 cover bytes";
  pdf_tools::AssetRoot assets;
  QTemporaryDir root;
  std::unique_ptr<data::VeltrixFileCacheManager> cache;
  std::optional<HookScope<data::VeltrixFileCacheManager*>> cacheScope;
};

TEST_F(ReportCoverTest, ComesThroughTheFileCacheWithTheDownloadHeaders) {
  EXPECT_EQ(run(PdfBuilder::loadCoverPageBytes(attachment(QStringLiteral("cover-1")))),
            QByteArray::fromStdString(cover));
  // A single plain request also shows that the base64 route was not used on top of the cache.
  EXPECT_EQ(uploadTargets(), std::vector<std::string>{"/uploads/cover-1"});
  const auto request = standin->lastRequest();
  ASSERT_TRUE(request);
  EXPECT_EQ(request->header("X-Tenant"), "demo-clinic");
  EXPECT_EQ(request->header("Authorization"), "Bearer user-token-1");
  // A path found under the full URL shows that the download was stored and not merely passed
  // through.
  EXPECT_TRUE(cache->cachedPath(QUrl(QString::fromStdString(standin->baseUrl()) + "uploads/cover-1")));
}

TEST_F(ReportCoverTest, CacheRefusedOrNoTokenTakesTheBase64Route) {
  LogCapture log;
  // The plain request gets the 500, while the request with "?base64" that follows it is answered
  // with the cover.
  standin->setFaultRules({standin::FaultRule{"cache refused",
                                             "GET",
                                             "uploads/cover-1",
                                             1,
                                             std::nullopt,
                                             {standin::FaultStep::reply(500, R"({"message":"Server Error"})")}}});
  EXPECT_EQ(run(PdfBuilder::loadCoverPageBytes(attachment(QStringLiteral("cover-1")))),
            QByteArray::fromStdString(cover));
  EXPECT_EQ(uploadTargets(), (std::vector<std::string>{"/uploads/cover-1", "/uploads/cover-1?base64"}));
  EXPECT_EQ(log.count(QStringLiteral("WARN: Cover page not available from the file cache, downloading it: "
                                     "Download failed (500)")),
            1)
      << log.lines.join('\n').toStdString();

  // Without a stored user token the file cache is not asked; the service then refuses the
  // attachment route too.
  store().values.remove(QStringLiteral("preference_user_bearer_token_key"));
  // Forgets the two requests of the first half, so that the list compared below belongs to the
  // second load alone.
  standin->clearRequests();
  EXPECT_TRUE(failure(PdfBuilder::loadCoverPageBytes(attachment(QStringLiteral("cover-1")))));
  EXPECT_EQ(uploadTargets(), std::vector<std::string>{"/uploads/cover-1?base64"});
}

TEST_F(ReportCoverTest, ATextFileAsCoverFailsTheExport) {
  standin->putUpload("uploads", "notes", {"plain text notes", "text/plain", std::nullopt, true});
  auto* files = static_cast<platform::fakes::FakeFileSelection*>(services->fileSelection());
  auto* printer = static_cast<platform::fakes::FakePrinting*>(services->printing());
  QObject view;
  pdf::ReportPdfRequest request;
  request.patientDisplayName = QStringLiteral("Ada Lovelace");
  // The body is valid and small, which leaves the cover as the one reason for the export to fail.
  request.content = pdf::PdfContent{pdf::column({pdf::text(QStringLiteral("Report body"))}), nullptr};
  // The request takes the load as a task, not as finished bytes, so the cover is examined within
  // the export.
  request.coverPage = PdfBuilder::loadCoverPageBytes(attachment(QStringLiteral("notes")));
  request.print = true;
  const std::exception_ptr error =
      failure(PdfBuilder::exportPdfReport(pdf::PdfViewContext{&view, nullptr, services.get()}, std::move(request)));
  // Must stop the test here, because rethrowing a null exception pointer is undefined.
  ASSERT_TRUE(error);
  try {
    std::rethrow_exception(error);
  } catch (const pdf::PdfExportError& e) {
    EXPECT_EQ(e.text(), "The cover page is not a PDF file");
  }
  // Printing was asked for, yet neither the printer nor the file dialog may have been reached when
  // the cover is refused.
  EXPECT_TRUE(printer->printed.isEmpty());
  EXPECT_TRUE(files->askedGroups.isEmpty());
}

}  // namespace
}  // namespace vx::test
