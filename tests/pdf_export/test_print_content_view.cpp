// Printed content on screen: one continuous sheet, recorded once, that breaks its lines where the
// PDF page does; and the reports preview's sheet, painted in bands, which does the same.
#include <gtest/gtest.h>

#include <QDir>
#include <QScrollArea>
#include <QScrollBar>

#include "pdf_tools.h"
#include "support/screen_harness.h"
#include "views/screens/reports/export/pdf_builder.h"
#include "print/pdf_document.h"
#include "print/pdf_page_break.h"
#include "views/screens/reports/export/print_content_view.h"
#include "print/print_text.h"
#include "views/screens/reports/report_preview_pane.h"

using namespace vx::pdf;
namespace tools = vx::test::pdf_tools;

namespace {

NodePtr sample() {
  vx::print::PrintTextStyle body;
  body.size = 10;
  body.lineHeight = 1.25;
  vx::print::PrintTextStyle heading = body;
  heading.size = 14;
  heading.weight = 700;
  const QString words = QStringLiteral(
      "The readings of the left and right source points are normalised by the patient's age and gender, and each "
      "channel is classified as high, low, split or normal. The clearest imbalances come first; the score sums them "
      "up in one number that the practitioner follows from visit to visit. ");
  return column({text(QStringLiteral("Understanding your balance"), heading), text(words + words + words, body),
                 pageBreak(), text(words, body)},
                8);
}

// The rows (y) where a band of ink begins: the tops of the text lines.
std::vector<int> lineTops(const QImage& image, int width) {
  std::vector<int> tops;
  bool inInk = false;
  for (int y = 0; y < image.height(); ++y) {
    bool ink = false;
    for (int x = 0; x < width && !ink; ++x) ink = image.pixelColor(x, y).lightness() < 160;
    if (ink && !inInk) tops.push_back(y);
    inInk = ink;
  }
  return tops;
}

// Where each line's ink ends on the right: the line breaks, in pixels.
std::vector<int> lineEnds(const QImage& image, const std::vector<int>& tops, int width) {
  std::vector<int> ends;
  for (int top : tops) {
    int right = 0;
    for (int y = top; y < top + 6 && y < image.height(); ++y)
      for (int x = 0; x < width; ++x)
        if (image.pixelColor(x, y).lightness() < 160) right = std::max(right, x);
    ends.push_back(right);
  }
  return ends;
}

}  // namespace

TEST(PrintContentView, AtZoomOneItBreaksLinesWhereThePdfPageDoes) {
  vx::test::ScreenHarness harness;
  tools::AssetRoot assets;
  PrintContentView view;
  view.setContent(sample(), 540);
  view.resize(view.sizeHint());
  const QImage screen = view.grab().toImage();

  PdfDocument document;
  document.addMultiPage({.format = {QPageSize(QSizeF(540, 792), QPageSize::Point), QMarginsF()}, .blocks = {sample()}});
  const QString path = tools::keep(document.save(), QStringLiteral("sheet_vs_page"));
  const QImage page = tools::render(path, 1, 72);
  ASSERT_FALSE(page.isNull());
  const QDir dir(QStringLiteral(VX_SCREENS_DIR "/pdf_export"));
  screen.save(dir.filePath(QStringLiteral("sheet_zoom_1.png")));
  page.save(dir.filePath(QStringLiteral("page_72dpi.png")));

  // The page break shows nothing on the sheet: the first page's lines at the same rows, broken at
  // the same words, and the second page's paragraph below them (three more lines).
  const std::vector<int> screenTops = lineTops(screen, 540);
  const std::vector<int> pageTops = lineTops(page, 540);
  ASSERT_EQ(pageTops.size(), 9u);
  ASSERT_EQ(screenTops.size(), pageTops.size() + 3);
  const std::vector<int> screenEnds = lineEnds(screen, screenTops, 540);
  const std::vector<int> pageEnds = lineEnds(page, pageTops, 540);
  for (size_t i = 0; i < pageTops.size(); ++i) {
    EXPECT_NEAR(screenTops[i], pageTops[i], 1) << "line " << i;
    EXPECT_NEAR(screenEnds[i], pageEnds[i], 3) << "line " << i;
  }
}

TEST(PrintContentView, ScrollingAndZoomingLayNothingOut) {
  vx::test::ScreenHarness harness;
  tools::AssetRoot assets;
  QScrollArea area;
  auto* view = new PrintContentView;
  view->setContent(sample(), 540);
  area.setWidget(view);
  area.resize(300, 200);
  area.show();
  const QSizeF sheet = view->sheetSize();
  for (double zoom : {0.5, 2.0, 1.25}) {
    view->setZoom(zoom);
    EXPECT_EQ(view->size(), QSize(int(std::ceil(sheet.width() * zoom)), int(std::ceil(sheet.height() * zoom))));
    area.verticalScrollBar()->setValue(area.verticalScrollBar()->maximum());
    view->grab();
  }
  EXPECT_EQ(view->recordings(), 1);
  EXPECT_EQ(view->sheetSize(), sheet);
}

// At 200 % the bands (256 pixels high) cut through the first page's lines: painted band by band,
// each with only the blocks it meets, the sheet still shows every line whole, where the report's
// PDF page (same left margin and width) has it, broken at the same words.
TEST(ReportSheetView, PaintedInBandsItBreaksLinesWhereThePdfPageDoes) {
  vx::test::ScreenHarness harness;
  tools::AssetRoot assets;
  vx::views::reports::ReportSheetView sheet;
  sheet.setContent(nullptr, sample(), nullptr);
  sheet.setScale(2);
  sheet.resize(sheet.sizeHint());
  const QImage screen = sheet.grab().toImage();
  EXPECT_GE(sheet.tilesDrawn(), 2);

  PdfDocument document;
  // As the report's document flows its blocks: the Letter page's margins and 18 points each side.
  document.addMultiPage(
      {.format = PdfBuilder::reportPage(),
       .blocks = PdfBuilder::_multiPageChildren(PdfBuilder::flattenColumns({sample()}), QMarginsF(18, 0, 18, 0))});
  const QString path = tools::keep(document.save(), QStringLiteral("report_sheet_vs_page"));
  const QImage page = tools::render(path, 1, 144);
  ASSERT_FALSE(page.isNull());
  const QDir dir(QStringLiteral(VX_SCREENS_DIR "/pdf_export"));
  screen.save(dir.filePath(QStringLiteral("report_sheet_200.png")));
  page.save(dir.filePath(QStringLiteral("report_page_144dpi.png")));

  // Both begin 36 points from the top and the left; the sheet's border is left out.
  const int inkWidth = 2 * (36 + 540);
  const QImage sheetInk = screen.copy(4, 4, inkWidth, screen.height() - 8);
  const QImage pageInk = page.copy(4, 4, inkWidth, page.height() - 8);
  const std::vector<int> screenTops = lineTops(sheetInk, inkWidth);
  const std::vector<int> pageTops = lineTops(pageInk, inkWidth);
  ASSERT_EQ(pageTops.size(), 9u);
  ASSERT_EQ(screenTops.size(), pageTops.size() + 3);
  const std::vector<int> screenEnds = lineEnds(sheetInk, screenTops, inkWidth);
  const std::vector<int> pageEnds = lineEnds(pageInk, pageTops, inkWidth);
  for (size_t i = 0; i < pageTops.size(); ++i) {
    EXPECT_NEAR(screenTops[i], pageTops[i], 2) << "line " << i;
    EXPECT_NEAR(screenEnds[i], pageEnds[i], 6) << "line " << i;
  }
}
