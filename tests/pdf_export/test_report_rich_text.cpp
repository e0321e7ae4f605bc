// Stored rich text on report pages: list prefixes, report sizes, code, quotes and links.
#include <gtest/gtest.h>

#include "painting/print_specs/pdf_styles.h"
#include "pdf_tools.h"
#include "support/screen_harness.h"
#include "print/pdf_document.h"
#include "print/print_text.h"
#include "views/screens/reports/export/report_rich_text.h"

using namespace vx::pdf;
using vx::Json;
namespace tools = vx::test::pdf_tools;

namespace {

// Every text node of the tree, in drawing order.
std::vector<const TextNode*> textsOf(const NodePtr& root) {
  // The pointers in the result don't own their nodes, so the tree behind root has to stay alive
  // for as long as they are read. Callers keep it in a named variable for that reason.
  std::vector<const TextNode*> out;
  visitTree(root, [&](const NodePtr& node) {
    if (const auto* t = dynamic_cast<const TextNode*>(node.get())) out.push_back(t);
  });
  return out;
}

QString joined(const TextNode* node) {
  // A line can be split into several spans where its style changes. Joining them lets a test
  // compare the text without depending on the split.
  QString out;
  for (const PrintSpan& s : node->spans()) out += s.text;
  return out;
}

}  // namespace

TEST(ReportRichText, ListPrefixesCountOrderedLinesAndRestartAfterABulletNotAfterAParagraph) {
  // A line's list format sits on the "\n" that ends it, not on its text. "plain" has no list
  // attribute, yet the count runs on past it, so "three" gets 3. The bullet line resets the count,
  // so "again" starts at 1.
  const Json ops = Json::parse(R"([
    {"insert": "one"}, {"insert": "\n", "attributes": {"list": "ordered"}},
    {"insert": "two"}, {"insert": "\n", "attributes": {"list": "ordered"}},
    {"insert": "plain\n"},
    {"insert": "three"}, {"insert": "\n", "attributes": {"list": "ordered"}},
    {"insert": "dot"}, {"insert": "\n", "attributes": {"list": "bullet"}},
    {"insert": "again"}, {"insert": "\n", "attributes": {"list": "ordered"}}
  ])");
  const NodePtr root = reportRichText(ops, vx::print::PdfStyles::paragraph());
  // A list line gives two text nodes, prefix then text. The five list lines and the one plain line
  // therefore make 11 entries, with the prefix of "one" at index 0 and its text at index 1.
  const auto texts = textsOf(root);
  QStringList shown;
  for (const TextNode* t : texts) shown << joined(t);
  EXPECT_EQ(shown, (QStringList{"  1. ", "one", "  2. ", "two", "plain", "  3. ", "three", QStringLiteral("  \u2022 "),
                                "dot", "  1. ", "again"}));
  // The prefix at the block's size (10 less 2), the line's text at its span size.
  EXPECT_EQ(texts[0]->base().size, 8);
  EXPECT_EQ(texts[1]->spans().front().style.size, 10);
}

TEST(ReportRichText, SpansTakeReportSizesCodeFontsLinksAndNothingForInvisibleText) {
  struct Case {
    const char* name;
    const char* operations;
    double size;
    std::optional<QString> family;
    std::optional<QColor> background;
    std::optional<QString> link;
    int weight;
  };
  // An empty optional means the span must leave that setting unset, which is not the same as
  // holding a default. The numeric size 20 is expected as 18, two less than stored, while "large"
  // maps to 13. The header attribute sits on the line break and leaves the span at 10.
  const Case cases[] = {
      {"plain", R"([{"insert": "a\n"}])", 10, {}, {}, {}, 400},
      {"large", R"([{"insert": "a", "attributes": {"size": "large"}}, {"insert": "\n"}])", 13, {}, {}, {}, 400},
      {"number size", R"([{"insert": "a", "attributes": {"size": 20}}, {"insert": "\n"}])", 18, {}, {}, {}, 400},
      {"bold heading keeps span size",
       R"([{"insert": "a", "attributes": {"bold": true}}, {"insert": "\n", "attributes": {"header": 1}}])",
       10,
       {},
       {},
       {},
       700},
      {"inline code",
       R"([{"insert": "a", "attributes": {"code": true}}, {"insert": "\n"}])",
       10,
       "Courier",
       QColor::fromRgba(0xFFEEEEEE),
       {},
       400},
      {"family", R"([{"insert": "a", "attributes": {"font": "serif"}}, {"insert": "\n"}])", 10, "Times", {}, {}, 400},
      {"link",
       R"([{"insert": "a", "attributes": {"link": "https://example.org"}}, {"insert": "\n"}])",
       10,
       {},
       {},
       "https://example.org",
       400},
      {"bare host link, completed as the editor completes it",
       R"([{"insert": "a", "attributes": {"link": "  example.org "}}, {"insert": "\n"}])",
       10,
       {},
       {},
       "https://example.org",
       400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const NodePtr root = reportRichText(Json::parse(c.operations), vx::print::PdfStyles::paragraph());
    const auto texts = textsOf(root);
    // These two stop the test instead of only recording a failure, because the lines below index
    // the first text node and take its first span.
    ASSERT_EQ(texts.size(), 1u);
    ASSERT_EQ(texts[0]->spans().size(), 1u);
    const PrintSpan& span = texts[0]->spans().front();
    EXPECT_EQ(span.style.size, c.size);
    EXPECT_EQ(span.style.family, c.family);
    EXPECT_EQ(span.style.backgroundColor, c.background);
    EXPECT_EQ(span.link, c.link);
    EXPECT_EQ(span.style.weight, c.weight);
    EXPECT_EQ(span.style.lineHeight, 1.1);
    // Colour and underline are compared only for linked spans. The other cases make no statement
    // about them.
    if (c.link) {
      EXPECT_EQ(span.style.color, QColor::fromRgba(0xFF456EB5));
      EXPECT_EQ(span.style.decoration, vx::print::PrintTextDecoration::underline);
    }
  }
  // A code block: the line in the code font on grey; zero-width text draws nothing.
  const NodePtr codeRoot =
      reportRichText(Json::parse(R"([{"insert": "x = 1"}, {"insert": "\n", "attributes": {"code-block": true}}])"),
                     vx::print::PdfStyles::paragraph());
  // Here the font and background are read from the node's base style, whereas the inline code case
  // above finds them on the span.
  const auto code = textsOf(codeRoot);
  ASSERT_EQ(code.size(), 1u);
  EXPECT_EQ(code[0]->base().family, QStringLiteral("Courier"));
  EXPECT_EQ(code[0]->base().backgroundColor, QColor::fromRgba(0xFFEEEEEE));
  // The doubled backslashes pass the escapes through to the JSON parser, which turns them into a
  // zero-width space, a zero-width joiner and a line break.
  const NodePtr invisibleRoot =
      reportRichText(Json::parse("[{\"insert\": \"\\u200b\\u200d\\n\"}]"), vx::print::PdfStyles::paragraph());
  const auto invisible = textsOf(invisibleRoot);
  // The line still yields its text node. It is the span list that ends up empty.
  ASSERT_EQ(invisible.size(), 1u);
  EXPECT_TRUE(invisible[0]->spans().empty());
}

TEST(ReportRichText, APrintedNoteKeepsItsTextItsLinkAndItsQuoteBar) {
  vx::test::ScreenHarness harness;
  tools::AssetRoot assets;
  const Json ops = Json::parse(R"([
    {"insert": "Dietary notes", "attributes": {"bold": true}}, {"insert": "\n", "attributes": {"header": 2}},
    {"insert": "Drink warm water."}, {"insert": "\n", "attributes": {"blockquote": true}},
    {"insert": "See "}, {"insert": "the guide", "attributes": {"link": "https://example.org/guide"}},
    {"insert": "\n", "attributes": {"list": "bullet"}}
  ])");
  PdfDocument document;
  // QMarginsF takes left, top, right, bottom, so the page has 36 on three sides and 18 at the
  // bottom. The pixel scan at the end of this test relies on the left and top values.
  document.addMultiPage({.format = {QPageSize(QPageSize::Letter), QMarginsF(36, 36, 36, 18)},
                         .blocks = topLevelBlocks(reportRichText(ops, vx::print::PdfStyles::paragraph()))});
  const QString path = tools::keep(document.save(), QStringLiteral("report_rich_text"));
  const QString extracted = tools::text(path);
  // "See the guide" comes from two inserts, the second one a link, so finding it whole shows that
  // the link boundary doesn't break up the extracted text.
  for (const char* s : {"Dietary notes", "Drink warm water.", "See the guide"})
    EXPECT_TRUE(extracted.contains(QString::fromUtf8(s))) << s;
  const auto links = tools::links(path);
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links.front().uri, QStringLiteral("https://example.org/guide"));
  // The quote bar: grey at the left margin beside the second line.
  const QImage page = tools::render(path, 1);
  // Column 37 lies just inside the left margin of 36, and the 44 rows scanned start at the top
  // margin. White paper has a lightness of 255, so a value below 200 means something was drawn
  // there.
  int grey = 0;
  for (int y = 36; y < 80; ++y)
    if (page.pixelColor(37, y).lightness() < 200) ++grey;
  EXPECT_GT(grey, 5);
}
