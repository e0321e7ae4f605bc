// Exporting frames to PDF: the frame look-up and its failures, captures as rasters at their
// ratios, SVG and painted blocks as vectors, link annotations and text a reader extracts.
#include <gtest/gtest.h>

#include <QPainter>

#include "support/log_capture.h"
#include "pdf_tools.h"
#include "support/run_task.h"
#include "support/screen_harness.h"
#include "views/screens/reports/export/pdf_capture_wrapper.h"
#include "print/pdf_document.h"
#include "views/screens/reports/export/pdf_export_override.h"
#include "print/pdf_fonts.h"
#include "print/pdf_svg_asset.h"
#include "print/print_text.h"
#include "views/screens/reports/export/veltrix_pdf_export.h"

using namespace vx::pdf;
namespace tools = vx::test::pdf_tools;
using tools::filled;
using vx::providers::ExportDelegate;
using vx::providers::ExportPageFormat;

namespace {

// Margins run left, top, right, bottom. On Letter (612 x 792 points) they leave 540 x 738 for
// content, starting at (36, 36).
const ExportPageFormat reportPage{QPageSize(QPageSize::Letter), QMarginsF(36, 36, 36, 18)};

// The frame's content written on report pages.
QString exported(const PdfContent& content, const QString& name) {
  // Takes the page format from the delegate the frame was exported with, and hands the run's
  // captures to save(), since they are held by the run and not by the node tree's caller. Returns
  // the path of the kept file.
  PdfDocument document;
  document.addMultiPage({.format = content.run->delegate().pageFormat(), .blocks = topLevelBlocks(content.root)});
  return tools::keep(document.save(&content.run->captures()), name);
}

// A colour as a PDF renderer gives it back: each channel within 2 of `expected`.
bool near(const QColor& actual, const QColor& expected) {
  // Alpha is not compared.
  return qAbs(actual.red() - expected.red()) <= 2 && qAbs(actual.green() - expected.green()) <= 2 &&
         qAbs(actual.blue() - expected.blue()) <= 2;
}

// Each test registers frames on `delegate` under an id and exports them by that id; `owner` stands
// for the object whose lifetime a registration follows.
class PdfExport : public ::testing::Test {
protected:
  vx::test::ScreenHarness harness;
  tools::AssetRoot assets;
  std::shared_ptr<ExportDelegate> delegate = std::make_shared<ExportDelegate>(reportPage);
  // Declared after the delegate, so it is destroyed first, while the delegate still exists.
  QObject owner;

  // Runs the export task to its end, so a failure inside the coroutine comes out here as an
  // exception.
  PdfContent exportFrame(const QString& id) { return vx::test::runTask(veltrixExportToPdfWidget(delegate, id)); }
  // An export that succeeds gives an empty string, which matches none of the expected messages.
  // Other exception types pass through and fail the test.
  QString failureOf(const QString& id) {
    try {
      exportFrame(id);
    } catch (const PdfExportError& e) {
      return e.text();
    }
    return {};
  }
};

// The frame builders for the failure cases. This one yields a null node and the next a column
// without children; both must be reported in the same way.
QCoro::Task<NodePtr> nothing(std::shared_ptr<VeltrixExportInstance>) { co_return NodePtr{}; }
QCoro::Task<NodePtr> emptyColumn(std::shared_ptr<VeltrixExportInstance>) { co_return column({}); }
// The capture sits inside padding beside a text, so the missing key is found only by looking below
// the column's direct children.
QCoro::Task<NodePtr> unkeyedCapture(std::shared_ptr<VeltrixExportInstance>) {
  co_return column(
      {text(QStringLiteral("Title")), padded(QMarginsF(4, 4, 4, 4), capture({}, filled(10, 10, Qt::red)))});
}

}  // namespace

TEST_F(PdfExport, FailuresNameWhatIsMissing) {
  registerPdfFrame(*delegate, QStringLiteral("empty"), &owner, nothing);
  registerPdfFrame(*delegate, QStringLiteral("empty-column"), &owner, emptyColumn);
  registerPdfFrame(*delegate, QStringLiteral("unkeyed"), &owner, unkeyedCapture);
  {
    // Destroyed at the end of this block, before any export runs, so its frame must be as unknown
    // as an id never registered.
    QObject gone;
    registerPdfFrame(*delegate, QStringLiteral("gone"), &gone, nothing);
  }
  const std::pair<const char*, const char*> cases[] = {
      {"reports-popover-pdf", "No frame with id reports-popover-pdf found"},
      {"gone", "No frame with id gone found"},
      {"empty", "No children found"},
      {"empty-column", "No children found"},
      {"unkeyed", "Capture must have a key to be exported"},
  };
  for (const auto& [id, message] : cases)
    EXPECT_EQ(failureOf(QString::fromLatin1(id)), QString::fromLatin1(message)) << id;
}

namespace {

// Three captures, an SVG and a painted block in one column; the test below tells them apart by the
// images the PDF holds.
QCoro::Task<NodePtr> pictures(std::shared_ptr<VeltrixExportInstance>) {
  // One pixel at alpha 254 (at ratio 4, a quarter point).
  const auto almostOpaque = [](QPainter& p, const QRectF& r) {
    p.fillRect(r, Qt::white);
    // Source mode writes the pixel with its alpha of 254. Normal blending over the white fill
    // would leave it opaque and the case would test nothing.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // 0.25 points at ratio 4 is exactly one pixel each way.
    p.fillRect(QRectF(r.topLeft(), QSizeF(0.25, 0.25)), QColor(10, 20, 30, 254));
  };
  co_return column({
      capture(QStringLiteral("ratio-four"), filled(100, 50, QColor(0x5B, 0x8C, 0x5E))),
      PdfCaptureWrapper::plain(QStringLiteral("plain"), filled(100, 50, QColor(0x45, 0x6E, 0xB5))),
      capture(QStringLiteral("alpha"), painted(QSizeF(100, 50), almostOpaque)),
      svgAsset(QStringLiteral("assets/svg/header_search_icon.svg"), 48, 48, QColor(0x0F, 0x29, 0x55)),
      painted(QSizeF(200, 40),
              [](QPainter& p, const QRectF& r) {
                p.setPen(Qt::black);
                p.drawRect(r);
                p.setFont(TextMeasurer::fontFor({}));
                p.drawText(r, Qt::AlignCenter, QStringLiteral("Drawn by a painter"));
              }),
  });
}

}  // namespace

// Five blocks go in, and only the three captures may show up as images.
TEST_F(PdfExport, OnlyCapturesBecomeRastersAtTheirRatiosWithAlphaOnlyWhenNeeded) {
  registerPdfFrame(*delegate, QStringLiteral("frame"), &owner, pictures);
  const QString path = exported(exportFrame(QStringLiteral("frame")), QStringLiteral("captures"));
  std::vector<std::tuple<QString, int, int, QString>> rows;
  for (const auto& image : vx::test::pdfImageList(path)) {
    rows.emplace_back(image.type, image.width, image.height, image.color);
    // Lossy encoding would alter the flat colours of a capture.
    EXPECT_NE(image.encoding, QStringLiteral("jpeg"));
  }
  // The 100 x 50 captures become 400 x 200 at ratio 4 and 200 x 100 for the plain one, at ratio 2.
  // The single translucent pixel is enough to add the fourth row, a soft mask for the last
  // capture; the opaque ones get none.
  const std::vector<std::tuple<QString, int, int, QString>> expected{
      {"image", 400, 200, "rgb"}, {"image", 200, 100, "rgb"}, {"image", 400, 200, "rgb"}, {"smask", 400, 200, "gray"}};
  EXPECT_EQ(rows, expected);
  // Text drawn with a painter can be extracted, so it was written as text and not as a picture.
  EXPECT_TRUE(tools::text(path).contains(QStringLiteral("Drawn by a painter")));
}

// Draws one icon node both ways, through a rendered PDF page and straight onto an image, and puts
// both through the same pixel checks.
TEST_F(PdfExport, ATintedIconDrawsInItsTintOnThePageAndOnScreen) {
  const QColor navy(0x0F, 0x29, 0x55);
  const NodePtr icon = svgAsset(QStringLiteral("assets/svg/header_search_icon.svg"), 96, 96, navy);
  PdfDocument document;
  // The page is exactly as large as the icon and has no margins, so page and screen coordinates
  // agree.
  document.addMultiPage(
      {.format = ExportPageFormat{QPageSize(QSizeF(96, 96), QPageSize::Point), QMarginsF()}, .blocks = {icon}});
  const QImage page = tools::render(tools::keep(document.save(), QStringLiteral("tinted_icon")), 1);
  ASSERT_FALSE(page.isNull());
  QImage screen(96, 96, QImage::Format_ARGB32);
  // White like the page, so that edge pixels blend with the same background in both images.
  screen.fill(Qt::white);
  {
    QPainter p(&screen);
    icon->paint(p, QPointF(0, 0), PaintContext{});
  }
  // The ring's stroke crosses (10, 3.5) of the 24-unit icon: 4 times that here.
  for (const QImage& drawn : {page, screen}) {
    int navyPixels = 0;
    int otherInk = 0;
    for (int y = 0; y < drawn.height(); ++y)
      for (int x = 0; x < drawn.width(); ++x) {
        const QColor c = drawn.pixelColor(x, y);
        if (near(c, navy)) ++navyPixels;
        else if (c.lightness() < 200 && qAbs(c.hue() - navy.hue()) > 10) ++otherInk;
      }
    EXPECT_GT(navyPixels, 100);
    EXPECT_EQ(otherInk, 0);
    EXPECT_TRUE(near(drawn.pixelColor(40, 14), navy)) << drawn.pixelColor(40, 14).name().toStdString();
  }
  // currentColor becomes the tint's plain RGB value, without the alpha of 0x80, and stroke="none"
  // stays as it was.
  EXPECT_TRUE(tintedSvg("<svg><path fill=\"currentColor\" stroke=\"none\"/></svg>", QColor(0x0F, 0x29, 0x55, 0x80))
                  .contains("fill=\"#0f2955\" stroke=\"none\""));
}

namespace {

// The same key with two colours, side by side, so that a mix-up between the captures would show on
// the page.
QCoro::Task<NodePtr> sharedKeys(std::shared_ptr<VeltrixExportInstance>) {
  co_return row({{capture(QStringLiteral("report-bar-1"), filled(100, 50, Qt::red))},
                 {capture(QStringLiteral("report-bar-1"), filled(100, 50, Qt::blue))}});
}

}  // namespace

TEST_F(PdfExport, TwoCapturesWithOneKeyEachDrawTheirOwnWithAWarningNamingTheKey) {
  vx::test::LogCapture log;
  registerPdfFrame(*delegate, QStringLiteral("frame"), &owner, sharedKeys);
  const PdfContent content = exportFrame(QStringLiteral("frame"));
  // Both captures count under the key, yet they lead to a single warning, which also reaches the
  // log once.
  EXPECT_EQ(content.run->keyCount(QStringLiteral("report-bar-1")), 2);
  ASSERT_EQ(content.run->warnings().size(), 1);
  EXPECT_TRUE(content.run->warnings().front().contains(QStringLiteral("\"report-bar-1\"")));
  EXPECT_EQ(log.lines.filter(QStringLiteral("report-bar-1")).size(), 1);
  // At ratio 1 a pixel is a point. Both samples are at the middle of their block: 36 + 50 = 86 and
  // 36 + 25 = 61 for the red one.
  const QImage page = tools::render(exported(content, QStringLiteral("shared_keys")), 1);
  // Content starts at the margins (36, 36): red from 36 to 136, blue from 136 to 236.
  EXPECT_TRUE(near(page.pixelColor(86, 61), Qt::red)) << page.pixelColor(86, 61).name().toStdString();
  EXPECT_TRUE(near(page.pixelColor(186, 61), Qt::blue)) << page.pixelColor(186, 61).name().toStdString();
}

TEST_F(PdfExport, ALinkSpanIsAUriAnnotationOverItsTextAndEveryStringIsExtracted) {
  vx::print::PrintTextStyle style;
  style.size = 12;
  const NodePtr paragraph = richText({{QStringLiteral("Read more at "), {}, {}},
                                      {QStringLiteral("example.org"), {}, QStringLiteral("https://example.org")},
                                      {QStringLiteral(" and the clinic's page."), {}, {}}},
                                     style);
  const NodePtr title = text(QStringLiteral("Visit summary"), style);
  PdfDocument document;
  document.addMultiPage({.format = reportPage, .blocks = {title, paragraph}});
  const QString path = tools::keep(document.save(), QStringLiteral("link"));

  const auto links = tools::links(path);
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links.front().uri, QStringLiteral("https://example.org"));
  // Over the second line of content (PDF y from the bottom), right of "Read more at ".
  const auto* laid = dynamic_cast<const TextNode*>(paragraph.get())->laid();
  // Character positions in the joined spans: "Read more at " is 13 long and "example.org" 11, so
  // the link runs from 13 to 24. This needs the text to start on the first line.
  const double prefix = laid->layout->lineAt(0).cursorToX(13);
  const double end = laid->layout->lineAt(0).cursorToX(24);
  // PDF measures y upwards, so the paragraph's upper edge is the page height less the top margin
  // and the title's height.
  const double top = 792 - 36 - title->size().height();
  EXPECT_NEAR(links.front().rect.left(), 36 + prefix, 1);
  EXPECT_NEAR(links.front().rect.right(), 36 + end, 1);
  // One point of slack is allowed, as for the left and right edges.
  EXPECT_GT(links.front().rect.bottom(), top - paragraph->size().height() - 1);
  EXPECT_LT(links.front().rect.top(), top + 1);
  const QString extracted = tools::text(path);
  // The second string crosses all three spans, so the link must not break up the extracted
  // sentence.
  for (const char* s : {"Visit summary", "Read more at example.org and the clinic's page."})
    EXPECT_TRUE(extracted.contains(QString::fromUtf8(s))) << s;
}

// The label carries a prefix and a bare host. The prefix is taken off and the https scheme put in
// front; a label without the exact prefix yields no address, and the span stays plain text.
TEST_F(PdfExport, ALabelledSpanBecomesALinkToItsCompletedAddressAndOnlyWithTheExactPrefix) {
  vx::print::PrintTextStyle style;
  style.size = 12;
  struct Case {
    const char* label;
    std::optional<QString> uri;
  };
  // The second label differs from the first in just its capital Q, which shows that the match is
  // case-sensitive.
  const Case cases[] = {{"quill-pdf-link:example.org", QStringLiteral("https://example.org")},
                        {"Quill-pdf-link:example.org", std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const NodePtr paragraph =
        richText({{QStringLiteral("See "), {}, {}},
                  {QStringLiteral("the guide"), {}, pdfLinkAddressOfSemanticsLabel(QString::fromUtf8(c.label))}},
                 style);
    PdfDocument document;
    document.addMultiPage({.format = reportPage, .blocks = {paragraph}});
    const auto links = tools::links(tools::keep(document.save(), QStringLiteral("labelled_link")));
    // No expected address means the page must hold no link annotation at all.
    if (!c.uri) {
      EXPECT_TRUE(links.empty());
      continue;
    }
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links.front().uri, *c.uri);
  }
}

// Lays the same words out at a width of 100 under four combinations of line limit and ellipsis.
TEST(PrintText, MaxLinesEndInAnEllipsisAndLineHeightIsSizeTimesTheFactor) {
  vx::test::ScreenHarness harness;
  tools::AssetRoot assets;
  vx::print::PrintTextStyle style;
  style.size = 10;
  style.lineHeight = 1.25;
  const QString words = QStringLiteral("one two three four five six seven eight nine ten eleven twelve thirteen");
  struct Case {
    std::optional<int> maxLines;
    bool ellipsis;
    // Zero stands for no fixed number; the check then asks for more than three lines.
    int lines;
    bool endsInEllipsis;
  };
  // An ellipsis without a line limit keeps the text to one line. A limit without an ellipsis cuts
  // it at that many lines and leaves no mark.
  for (const Case c :
       {Case{2, true, 2, true}, Case{2, false, 2, false}, Case{{}, true, 1, true}, Case{{}, false, 0, false}}) {
    const NodePtr node = text(words, style, TextOptions{Qt::AlignLeft, c.maxLines, c.ellipsis});
    // Must run before laid() is read, and gives the text 100 points of width and no height limit.
    node->layout(Room{100, unbounded});
    const auto* laid = dynamic_cast<const TextNode*>(node.get())->laid();
    if (c.lines) EXPECT_EQ(int(laid->lines.size()), c.lines);
    else EXPECT_GT(laid->lines.size(), 3u);
    // Size 10 times the factor 1.25 is 12.5 a line, so two lines are 25 high.
    EXPECT_DOUBLE_EQ(node->size().height(), 12.5 * double(laid->lines.size()));
    EXPECT_EQ(laid->elided != nullptr, c.endsInEllipsis);
    if (laid->elided) {
      EXPECT_TRUE(laid->elided->text().endsWith(QChar(0x2026)));
      // The ellipsis counts towards the width: the shortened line including it must still fit in
      // 100.
      EXPECT_LE(laid->elided->lineAt(0).naturalTextWidth(), 100);
    }
  }
  // The pages' estimate is the height the text is laid out to.
  const NodePtr whole = text(words, style);
  // If the two differed, blocks placed by the estimate would not match the height of the text
  // drawn.
  EXPECT_DOUBLE_EQ(TextMeasurer::height(words, style, 100), whole->layout(Room{100, unbounded}).height());
}
