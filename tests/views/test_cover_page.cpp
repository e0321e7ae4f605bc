// The cover-page preview against the stand-in, the height of a previewed PDF, and the report
// header drawn into a Letter PDF.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QDir>
#include <QTemporaryDir>

#include "data_layer/drivers/file_cache_manager.h"
#include "standin_fixture.h"
#include "support/hook_scope.h"
#include "views/screens/reports/cover_page_pdf_preview.h"
#include "views/screens/reports/reports_header.h"
#include "views/shared/text/app_text.h"

namespace vx::test {
namespace {

using views::CoverPageFilePreview;
using views::CoverPagePdfPreview;

// The height is the sum of each page scaled to the given width plus gaps of 4: one gap for no, one
// or two pages, two gaps for three pages. A Letter page at width 600 gives 600 x 792 / 612 =
// 776.47, and with the 4 makes 780.47. Pages scale one by one, so the landscape page in the third
// case takes 231.82 and the portrait one 388.24.
TEST(CoverPageHeight, PagesScaleToTheWidthWithGaps) {
  const QSizeF letter(612, 792);
  struct Case {
    QList<QSizeF> pages;
    double width, height;
  } cases[] = {{{letter}, 600, 600 * 11 / 8.5 + 4},
               {{letter, letter, letter}, 600, 3 * (600 * 11 / 8.5) + 8},
               {{QSizeF(792, 612), letter}, 300, 300 * 612 / 792.0 + 300 * 11 / 8.5 + 4},
               {{}, 600, 4}};
  for (const Case& c : cases) EXPECT_NEAR(views::pdfHeightAt(c.pages, c.width), c.height, 1e-9);
  EXPECT_NEAR(views::pdfHeightAt({letter}, 600), 780.47, 0.005);
}

class CoverPageTest : public StandinTest {
protected:
  // The cache needs the temporary directory and the scope needs the cache, so they are built in
  // that order, after the base fixture.
  void SetUp() override {
    StandinTest::SetUp();
    cache = std::make_unique<data::VeltrixFileCacheManager>(
        data::FileCacheConfig{QStringLiteral("srvntcvlxcstchmgr"), root.path()});
    cacheScope.emplace(&data::VeltrixFileCacheManager::setInstance, cache.get(), nullptr);
  }
  // The scope was given a raw pointer to the cache, so it ends before the cache is deleted. The
  // base fixture is torn down last.
  void TearDown() override {
    cacheScope.reset();
    cache.reset();
    StandinTest::TearDown();
  }
  // Declared before the cache that works in this directory, so it is also destroyed after it.
  QTemporaryDir root;
  std::unique_ptr<data::VeltrixFileCacheManager> cache;
  std::optional<HookScope<data::VeltrixFileCacheManager*>> cacheScope;
};

TEST_F(CoverPageTest, WithoutATokenNothingIsRequested) {
  // The token must go before the preview is constructed, since the widget may start its download
  // at once.
  store().values.remove(QStringLiteral("preference_user_bearer_token_key"));
  CoverPagePdfPreview preview(QStringLiteral("cover"), 600);
  // A count of zero proves something only after a late request has had time to arrive.
  awaitQuiet();
  EXPECT_EQ(standin->requestCount(), 0u);
  EXPECT_EQ(preview.findChild<CoverPageFilePreview*>(), nullptr);
}

TEST_F(CoverPageTest, ShowsTheCachedFileOrTheError) {
  standin->putUpload("uploads", "cover", {"%PDF-1.4 cover", "application/pdf", std::nullopt, true});
  auto& pdf = *static_cast<platform::fakes::FakePdfViewing*>(services->pdfViewing());
  // The fake viewer reports these sizes whatever the file holds, so the short body above need not
  // be a readable PDF.
  pdf.pages = {QSizeF(612, 792), QSizeF(612, 792)};
  CoverPagePdfPreview preview(QStringLiteral("cover"), 600);
  ASSERT_TRUE(spinUntil([&] { return preview.findChild<CoverPageFilePreview*>() != nullptr; }, 10000));
  auto* file = preview.findChild<CoverPageFilePreview*>();
  // The exact height is 1556.94, which the widget rounds to whole pixels.
  EXPECT_EQ(file->size(), QSize(600, 1557));  // 2 x 776.47 + 4
  EXPECT_EQ(pdf.viewers, (QList<bool>{false}));  // a still picture
  const auto request = standin->lastRequest();
  // Stops here when no request came, because the next lines dereference the optional.
  ASSERT_TRUE(request);
  EXPECT_EQ(request->path, "/uploads/cover");
  EXPECT_EQ(request->header("Authorization"), "Bearer user-token-1");

  CoverPagePdfPreview missing(QStringLiteral("gone"), 600);
  ASSERT_TRUE(spinUntil([&] { return missing.findChild<views::AppText*>() != nullptr; }, 10000));
  EXPECT_EQ(missing.findChild<views::AppText*>()->sourceText(), "Error: Download failed (404)");

  // A file that is no PDF keeps the empty box 400 high.
  standin->putUpload("uploads", "text", {"plain text", "text/plain", std::nullopt, true});
  CoverPagePdfPreview text(QStringLiteral("text"), 600);
  ASSERT_TRUE(spinUntil([&] { return text.findChild<CoverPageFilePreview*>() != nullptr; }, 10000));
  EXPECT_EQ(text.findChild<CoverPageFilePreview*>()->height(), 400);
  // The one entry is from the first preview, so neither the failed download nor the plain text
  // opened a viewer.
  EXPECT_EQ(pdf.viewers.size(), 1);
}

QImage productLogo() {
  QImage logo(360, 100, QImage::Format_ARGB32);
  logo.fill(QColor(0x1F, 0x3A, 0x5F));
  return logo;
}

// Writes one Letter page with the header and returns its text.
QString headerPageText(const QString& path, const views::PdfHeaderElement& header) {
  {
    // The inner block destroys the painter and then the writer, which completes the file. Loading
    // it while they live would read an unfinished PDF.
    QPdfWriter writer(path);
    // At 72 dots per inch one painter unit is one point, so the page measures 612 x 792 units.
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    header.paint(painter, views::PdfHeaderElement::blockOnPage());
  }
  QPdfDocument document;
  document.load(path);
  // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a function
  // that returns a string.
  EXPECT_EQ(document.pageCount(), 1);
  return document.getAllText(0).text();
}

TEST(ReportsHeader, WritesTheNameAlwaysAndOnlyTheLinesThatAreNotBlank) {
  QTemporaryDir dir;
  struct Case {
    const char* what;
    QString address, phone;
    QStringList present, absent;
  } cases[] = {
      {"all lines", "12 Harbour Road", "5550100", {"Harbour Acupuncture", "12 Harbour Road", "5550100"}, {}},
      {"blank address", "   ", "5550100", {"Harbour Acupuncture", "5550100"}, {"Road"}},
      {"name only", "", "", {"Harbour Acupuncture"}, {"555"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto header = views::ReportsHeader::extendedPdfHeader(productLogo(), c.address, std::nullopt,
                                                                QStringLiteral("Harbour Acupuncture"), c.phone);
    // The file is named after the case, so one case cannot read the page of another.
    const QString text = headerPageText(dir.filePath(QString::fromLatin1(c.what) + ".pdf"), header);
    for (const QString& p : c.present) EXPECT_TRUE(text.contains(p)) << text.toStdString();
    for (const QString& a : c.absent) EXPECT_FALSE(text.contains(a)) << text.toStdString();
  }
  // Written for looking at (pdftoppm): the page with logo, divider, clinic logo and three lines.
  QImage clinic(90, 90, QImage::Format_RGB32);
  clinic.fill(QColor(0x3C, 0xA5, 0x5C));
  const QString full = QStringLiteral(VX_SCREENS_DIR "/reports/header_letter.pdf");
  // The writer does not create missing directories, so the folder has to exist first.
  QDir().mkpath(QStringLiteral(VX_SCREENS_DIR "/reports"));
  // The returned text is dropped; the one check made on this page is the page count inside the
  // helper.
  headerPageText(
      full, views::ReportsHeader::extendedPdfHeader(productLogo(), QStringLiteral("12 Harbour Road, Seaview"), clinic,
                                                    QStringLiteral("Harbour Acupuncture"), QStringLiteral("5550100")));
}

}  // namespace
}  // namespace vx::test
