// Flowing printed blocks onto pages: conditional breaks, splits of columns, boxes and text, and
// blocks no page holds.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <set>

#include "pdf_tools.h"
#include "support/screen_harness.h"
#include "support/log_capture.h"
#include "print/pdf_document.h"
#include "print/pdf_page_break.h"
#include "print/print_text.h"

using namespace vx::pdf;
namespace tools = vx::test::pdf_tools;

namespace {

// The two numbers match the printable area of the Letter format in the last test: 612 - 36 - 36 =
// 540 and 792 - 18 - 144 = 630. Change them together with those margins, or the direct paginate
// calls and the written document would flow the paragraph differently.
constexpr double width = 540;
constexpr double body = 630;

NodePtr block(double height) { return sized(width, height); }

// The page (from 0) and top of every placed block that is `node`.
std::vector<std::pair<int, double>> placesOf(const Pagination& p, const NodePtr& node) {
  // Nodes are compared by pointer, so a block that was replaced by a shrunken or split part of
  // itself is not found here.
  std::vector<std::pair<int, double>> out;
  for (size_t page = 0; page < p.pages.size(); ++page)
    for (const PlacedBlock& b : p.pages[page].blocks)
      if (b.node == node) out.emplace_back(int(page), b.y);
  return out;
}

}  // namespace

TEST(Pagination, AConditionalBreakMovesTheNextBlockOnlyWhenLessThanItsFreeSpaceIsLeft) {
  struct Case {
    double used;  // already on the page before the break
    int page;  // where the 378 pt block lands
    double top;
  };
  // The break asks for 378 pt. With 252 used, 630 - 252 = 378 is just enough and the block stays;
  // with 253 used, 377 is left and it moves to the top of the next page.
  for (const Case c : {Case{330, 1, 0}, Case{252, 0, 252}, Case{251, 0, 251}, Case{253, 1, 0}}) {
    SCOPED_TRACE(c.used);
    const NodePtr asked = block(378);
    const Pagination p = paginate({block(c.used), pageBreak(378), asked}, width, body);
    EXPECT_EQ(placesOf(p, asked), (std::vector<std::pair<int, double>>{{c.page, c.top}}));
    EXPECT_EQ(p.pages.size(), size_t(c.page + 1));
  }
}

TEST(Pagination, BreaksAtTheTopOfAPageAddNoBlankPage) {
  const NodePtr last = block(10);
  struct Case {
    const char* name;
    std::vector<NodePtr> blocks;
    size_t pages;
  };
  // In the case with two breaks, the first opens page two and the second finds it still empty, so
  // the count is 2 and not 3. A break that asks for 700 pt can't be satisfied by a 630 pt body,
  // yet it too must open no more than one page.
  const std::vector<Case> cases{
      {"break first", {pageBreak(), last}, 1},
      {"break after a full page", {block(630), pageBreak(), last}, 2},
      {"two breaks in a row", {block(100), pageBreak(), pageBreak(), last}, 2},
      {"free-space break after a full page", {block(630), pageBreak(700), last}, 2},
      {"break at the very end", {block(100), pageBreak()}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Pagination p = paginate(c.blocks, width, body);
    EXPECT_EQ(p.pages.size(), c.pages);
    for (const PageContent& page : p.pages) EXPECT_FALSE(page.blocks.empty());
  }
}

TEST(Pagination, APageBreakNestedInColumnsAndBoxesStillBreaks) {
  const NodePtr after = block(50);
  // The break sits under two columns and a padding, so it takes effect only if topLevelBlocks
  // opens those containers before paginate sees the list.
  const NodePtr tree = column({padded(QMarginsF(0, 0, 0, 0), column({block(100), pageBreak(), after})), block(20)});
  const Pagination p = paginate(topLevelBlocks(tree), width, body);
  ASSERT_EQ(p.pages.size(), 2u);
  EXPECT_EQ(p.pages[1].blocks.front().y, 0);
  EXPECT_EQ(p.pages[1].blocks.front().node->size().height(), 50);
}

TEST(Pagination, AnUnsplittableBlockTallerThanThePageIsShrunkToTheBodyWithAWarning) {
  vx::test::LogCapture log;
  for (const NodePtr& tall : {block(700), row({{block(700)}}), sized(300, 1400)}) {
    const Pagination p = paginate({block(100), tall, block(10)}, width, body);
    // Even when shrunk to 630 pt the tall block does not fit the 530 pt left under the first one,
    // so it gets a page to itself and the 10 pt block starts a third.
    ASSERT_EQ(p.pages.size(), 3u);
    ASSERT_EQ(p.pages[1].blocks.size(), 1u);
    const NodePtr& placed = p.pages[1].blocks.front().node;
    EXPECT_DOUBLE_EQ(placed->size().height(), 630);
    // Both sides shrink by one factor: 300 x 1400 is scaled by 630 / 1400 = 0.45 and comes out 135
    // x 630.
    EXPECT_DOUBLE_EQ(placed->size().width(), tall->size().width() * 630 / tall->size().height());
    ASSERT_EQ(p.warnings.size(), 1);
    EXPECT_TRUE(p.warnings.front().contains(QStringLiteral("does not fit a page body of 630.0 pt")));
  }
  EXPECT_EQ(log.lines.filter(QStringLiteral("does not fit a page body")).size(), 3);
}

TEST(Pagination, ASplitCardKeepsItsBorderAndPaddingOnEveryPart) {
  BoxStyle card;
  card.padding = QMarginsF(12, 12, 12, 12);
  card.borderColor = QColor(0xC8, 0xC7, 0xCC);
  card.borderWidth = 1;
  card.radius = 8;
  std::vector<NodePtr> rows;
  for (int i = 0; i < 10; ++i) rows.push_back(block(100));
  const NodePtr tree = box(card, column(rows, 10));
  const Pagination p = paginate({block(200), tree}, width, body);
  // A full page leaves 630 - 26 = 604 pt inside the card. Five rows with four gaps take 540, six
  // would need 650, so the ten rows fall 3, 5 and 2.
  ASSERT_EQ(p.pages.size(), 3u);
  double inner = 0;
  for (size_t page = 0; page < 3; ++page) {
    // The card's part is the last block of its page; on page one it follows the 200 pt block.
    const NodePtr& part = p.pages[page].blocks.back().node;
    if (page == 0) {
      ASSERT_EQ(p.pages[0].blocks.size(), 2u);
    }
    const auto* fragment = dynamic_cast<const BoxNode*>(part.get());
    ASSERT_NE(fragment, nullptr) << page;
    EXPECT_EQ(fragment->style().padding, card.padding);
    EXPECT_EQ(fragment->style().borderColor, card.borderColor);
    EXPECT_LE(p.pages[page].blocks.back().y + part->size().height(), body);
    const auto* rowsOfPart = dynamic_cast<const ColumnNode*>(fragment->children().front().get());
    ASSERT_NE(rowsOfPart, nullptr);
    inner += double(rowsOfPart->children().size());
  }
  // Page one holds 200 + 13 + 3 rows + 2 gaps + 13; every row is in exactly one part.
  EXPECT_EQ(inner, 10);
  const auto* firstPart = dynamic_cast<const ColumnNode*>(p.pages[0].blocks.back().node->children().front().get());
  EXPECT_EQ(firstPart->children().size(), 3u);
}

TEST(Pagination, AParagraphLongerThanAPageLosesAndRepeatsNoLine) {
  vx::test::ScreenHarness harness;
  tools::AssetRoot assets;
  QStringList words;
  // Zero padding makes the words equally long and distinct, w0001 to w0900, so a lost, repeated or
  // swapped word shows in the comparison at the end.
  for (int i = 1; i <= 900; ++i) words << QStringLiteral("w%1").arg(i, 4, 10, QLatin1Char('0'));
  vx::print::PrintTextStyle style;
  style.size = 10;
  style.lineHeight = 1.25;
  const NodePtr paragraph = text(words.join(QLatin1Char(' ')), style);
  const Pagination p = paginate({block(300), paragraph}, width, body);
  ASSERT_GE(p.pages.size(), 2u);

  // Every line once, in order, across the pages; 12.5 pt per line.
  int expectedFirst = 0;
  for (const PageContent& page : p.pages)
    for (const PlacedBlock& b : page.blocks) {
      const auto* part = dynamic_cast<const TextNode*>(b.node.get());
      if (!part) continue;
      // firstLine counts within the whole paragraph. Comparing it with the sum of the earlier
      // parts catches a skipped line as well as a repeated one.
      EXPECT_EQ(part->firstLine(), expectedFirst);
      EXPECT_DOUBLE_EQ(part->size().height(), part->lineCount() * 12.5);
      EXPECT_LE(b.y + part->size().height(), body);
      expectedFirst += part->lineCount();
    }
  const auto* whole = dynamic_cast<const TextNode*>(paragraph.get());
  EXPECT_EQ(expectedFirst, int(whole->laid()->lines.size()));
  // Under the 300 pt block 330 pt are left, and 330 / 12.5 = 26.4, so 26 whole lines stay on page
  // one.
  EXPECT_EQ(int(std::floor((body - 300) / 12.5)),
            dynamic_cast<const TextNode*>(p.pages[0].blocks[1].node.get())->lineCount());

  // What a reader extracts: each word exactly once.
  PdfDocument document;
  document.addMultiPage({.format = vx::print::PageFormat{QPageSize(QPageSize::Letter), QMarginsF(36, 18, 36, 144)},
                         .blocks = {block(300), paragraph}});
  const QString path = tools::keep(document.save(), QStringLiteral("long_paragraph"));
  // Splitting at white space also removes the line ends and the form feeds between pages, which
  // leaves the bare words to compare.
  const QStringList extracted = tools::text(path).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
  EXPECT_EQ(extracted, words);
}
