// The read-only renderer of stored rich text: parsing once per text, the view chosen for each
// kind of text, span and line styles on screen and in report mode, list prefixes, the search
// marks, the painted screen view, copying and opening links in the selectable view, and a report
// page written to PDF and read back.

#include <gtest/gtest.h>

#include <QPainter>
#include <QPdfWriter>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include "data_layer/models/report_preset.h"
#include "pdf_tools.h"
#include "support/log_capture.h"
#include "support/screen_test.h"
#include "rich_text/rich_clipboard.h"
#include "views/shared/quill_editor/widgets/delta_renderer_for_pdf.h"
#include "views/shared/quill_editor/widgets/quill_delta_renderer.h"
#include "views/shared/text/record_search_highlight.h"

namespace vx::test {
namespace {

namespace quill = views::quill;
namespace tools = pdf_tools;
using quill::DeltaRenderMode;
using quill::QuillDeltaRenderer;
using Shown = QuillDeltaRenderer::Shown;

// In the raw literals passed here, \n stays a backslash and an n, so the JSON parser makes the
// line break and not the compiler.
QString lines(const char* operations) { return QString::fromUtf8(operations); }

class DeltaRendererTest : public ScreenTest {
protected:
  // A white page of `width` holding `content` at the top.
  QWidget* page(QWidget* content, int width = 420) {
    // Replacing page_ deletes the previous page with everything inside it. Pointers to a renderer
    // or view shown earlier must not be used after the next call.
    page_ = std::make_unique<QWidget>();
    page_->setAutoFillBackground(true);
    QPalette palette = page_->palette();
    // A fixed white ground keeps the pixel checks independent of the desktop's colours.
    palette.setColor(QPalette::Window, Qt::white);
    page_->setPalette(palette);
    // The layout belongs to the page and hands it the content as a child, so callers create
    // renderers with new and never delete them.
    auto* column = new QVBoxLayout(page_.get());
    column->setContentsMargins(10, 10, 10, 10);
    column->addWidget(content);
    column->addStretch(1);
    // The 20 is the two margins of 10 on each axis: a page of 420 leaves the content 400, and the
    // content's height for that width plus 20 is the page height.
    showAt(page_.get(), QSize(width, content->heightForWidth(width - 20) + 20));
    return page_.get();
  }
  platform::fakes::FakeClipboard& clipboard() {
    // The cast is unchecked, so it holds only as long as the test services really carry the fake
    // clipboard; the launcher below relies on the same rule.
    return *static_cast<platform::fakes::FakeClipboard*>(services->clipboard());
  }
  platform::fakes::FakeUrlLauncher& launcher() {
    return *static_cast<platform::fakes::FakeUrlLauncher*>(services->urlLauncher());
  }

  tools::AssetRoot assets;
  // Destroyed before assets and before the ScreenTest part of the fixture, because members go in
  // reverse order and ahead of the base class.
  std::unique_ptr<QWidget> page_;
};

// Passing a preset, even one with default values, is what puts a renderer into report mode; a null
// pointer leaves it in screen mode.
std::shared_ptr<const ReportPreset> preset() { return std::make_shared<const ReportPreset>(); }

// First checks the choice of view for each input, then the repair of escaped line breaks, and last
// that the parse count grows only with a new text.
TEST_F(DeltaRendererTest, EachKindOfTextGetsItsViewAndIsParsedOnlyWhenItChanges) {
  struct Case {
    const char* name;
    std::optional<QString> json;
    bool selectable;
    bool report;
    Shown shown;
    bool fallback;
    QString spoken;  // what a screen reader reads of the view
  };
  // The inserts do not match the lines: the first holds a whole line, the second only text, and
  // the third ends that line. The closing line break does not appear in the spoken text.
  const QString delta = lines(R"([{"insert":"Hello\n"},{"insert":"there"},{"insert":"\n"}])");
  // Report mode wins over selectable, as "delta, report" sets both and gets reportHost. Null and
  // an empty delta show nothing and have no fallback, while text that is no valid document falls
  // back to plain display.
  const Case cases[] = {
      {"null", std::nullopt, true, false, Shown::nothing, false, ""},
      {"empty delta", lines("[]"), false, false, Shown::nothing, false, ""},
      {"delta, selectable", delta, true, false, Shown::selectableDelta, false, "Hello\nthere"},
      {"delta, painted", delta, false, false, Shown::paintedDelta, false, "Hello\nthere"},
      {"delta, report", delta, true, true, Shown::reportHost, false, "Hello\nthere"},
      {"plain, selectable", lines("Just a sentence"), true, false, Shown::selectablePlain, true, "Just a sentence"},
      {"plain, not selectable", lines("Just a sentence"), false, false, Shown::highlightedPlain, true,
       "Just a sentence"},
      {"plain, report", lines("Just a sentence"), false, true, Shown::reportHost, true, "Just a sentence"},
      // Not a document: a list of something other than inserts, and broken JSON.
      {"list of numbers", lines("[1, 2]"), false, false, Shown::highlightedPlain, true, "[1, 2]"},
      {"broken", lines(R"([{"insert":"a")"), true, false, Shown::selectablePlain, true, R"([{"insert":"a")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QuillDeltaRenderer view(c.json, c.selectable, c.report ? preset() : nullptr);
    EXPECT_EQ(view.shown(), c.shown);
    EXPECT_EQ(view.fallback().has_value(), c.fallback);
    if (c.fallback) {
      EXPECT_EQ(view.fallback(), c.json) << "the fallback is the text unchanged";
    }
    // The node for PDF output exists only in report mode, for plain text as well as for a delta.
    EXPECT_EQ(view.pdfNode() != nullptr, c.report);
    // Reads an absent view as an empty name, so the cases that show nothing need no branch of
    // their own.
    EXPECT_EQ(view.view() ? view.view()->accessibleName() : QString(), c.spoken);
  }

  // Doubly escaped line breaks are repaired before decoding; the fallback would keep them.
  QuillDeltaRenderer repaired(lines(R"([{"insert":"a\\nb\n"}])"), true);
  // In this text \\n decodes to a backslash and an n within the insert. Without the repair the
  // document would hold one line showing those two characters.
  ASSERT_EQ(repaired.shown(), Shown::selectableDelta);
  EXPECT_EQ(repaired.document()->toPlainText(), "a\nb");

  QuillDeltaRenderer view(delta, true);
  EXPECT_EQ(view.parseCount(), 1);
  // Kept to compare the address later: an equal pointer after setting the same text shows that the
  // view was not rebuilt.
  QWidget* first = view.view();
  view.setDeltaJson(delta);
  EXPECT_EQ(view.parseCount(), 1) << "the same text is not parsed again";
  EXPECT_EQ(view.view(), first);
  view.setDeltaJson(lines(R"([{"insert":"Other\n"}])"));
  EXPECT_EQ(view.parseCount(), 2);
  EXPECT_EQ(view.document()->toPlainText(), "Other");
}

// Each case builds one span from its attributes alone, without a document or a widget.
TEST_F(DeltaRendererTest, SpansTakeTheirStyleFromTheirAttributes) {
  struct Case {
    const char* name;
    const char* attributes;
    DeltaRenderMode mode;
    double size;
    int weight;
    // An empty optional means that the style sets no such property, which differs from setting a
    // default.
    std::optional<QColor> color;
    std::optional<QColor> background;
    std::optional<QString> family;
    std::optional<print::PrintTextDecoration> decoration;
  };
  using D = print::PrintTextDecoration;
  // Navy is the base colour on screen, where the base size is 16; a report starts from black at
  // size 10.
  const QColor navy = QColor::fromRgba(0xFF0F2955);
  const QColor link = QColor::fromRgba(0xFF456EB5);
  const auto screen = DeltaRenderMode::screen, report = DeltaRenderMode::report;
  // Bad values fall back to the base: size "big" gives 16 and colour "red" gives navy. Eight
  // digits are read with alpha first, so #80FF0000 is a half-transparent red. Where attributes
  // compete, code's grey beats a given background, a font beats code's monospace but keeps the
  // grey, and the link's blue beats its own colour. Report sizes are not the screen's: "large" is
  // 24 on screen and 13 in a report, and 14 becomes 12.
  const Case cases[] = {
      {"plain", "{}", screen, 16, 400, navy, {}, {}, {}},
      {"bold", R"({"bold":true})", screen, 16, 700, navy, {}, {}, {}},
      {"bold as text is not bold", R"({"bold":"true"})", screen, 16, 400, navy, {}, {}, {}},
      {"large on screen", R"({"size":"large"})", screen, 24, 400, navy, {}, {}, {}},
      {"large in a report", R"({"size":"large"})", report, 13, 400, Qt::black, {}, {}, {}},
      {"number in a report", R"({"size":14})", report, 12, 400, Qt::black, {}, {}, {}},
      {"no size in a report", "{}", report, 10, 400, Qt::black, {}, {}, {}},
      {"size as text", R"({"size":"20"})", screen, 20, 400, navy, {}, {}, {}},
      {"size not a number", R"({"size":"big"})", screen, 16, 400, navy, {}, {}, {}},
      {"six digits", R"({"color":"#E24C43"})", screen, 16, 400, QColor::fromRgb(0xE2, 0x4C, 0x43), {}, {}, {}},
      {"eight digits keep alpha",
       R"({"color":"#80FF0000"})",
       screen,
       16,
       400,
       QColor::fromRgba(0x80FF0000),
       {},
       {},
       {}},
      {"three digits are opaque",
       R"({"color":"#abc"})",
       screen,
       16,
       400,
       QColor::fromRgb(0xAA, 0xBB, 0xCC),
       {},
       {},
       {}},
      {"not a colour", R"({"color":"red"})", screen, 16, 400, navy, {}, {}, {}},
      {"named background", R"({"background":"yellow"})", screen, 16, 400, navy, QColor::fromRgba(0xFFFFEB3B), {}, {}},
      {"code on screen",
       R"({"code":true,"background":"red"})",
       screen,
       16,
       400,
       navy,
       QColor::fromRgba(0xFFEEEEEE),
       QStringLiteral("monospace"),
       {}},
      {"code in a report",
       R"({"code":true})",
       report,
       10,
       400,
       Qt::black,
       QColor::fromRgba(0xFFEEEEEE),
       QStringLiteral("Courier"),
       {}},
      {"font",
       R"({"font":"Times New Roman","code":true})",
       screen,
       16,
       400,
       navy,
       QColor::fromRgba(0xFFEEEEEE),
       QStringLiteral("Times"),
       {}},
      {"link", R"({"link":"example.com","color":"#FF0000"})", screen, 16, 400, link, {}, {}, D::underline},
      {"strike", R"({"strike":true})", screen, 16, 400, navy, {}, {}, D::lineThrough},
      {"underline and strike",
       R"({"underline":true,"strike":true})",
       screen,
       16,
       400,
       navy,
       {},
       {},
       D::underlineLineThrough},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Base style and helper get the same mode, since both the starting sizes and the handling of
    // attributes depend on it.
    const quill::DeltaStyleHelper helper(quill::deltaBaseStyle(c.mode), c.mode);
    const auto span = helper.buildSpan(QStringLiteral("word"), Json::parse(c.attributes));
    EXPECT_EQ(span.text, "word");
    EXPECT_EQ(span.style.size, c.size);
    EXPECT_EQ(span.style.weight, c.weight);
    EXPECT_EQ(span.style.color, c.color);
    EXPECT_EQ(span.style.backgroundColor, c.background);
    EXPECT_EQ(span.style.family, c.family);
    EXPECT_EQ(span.style.decoration, c.decoration);
    // The line height is the same in each case, whatever the attributes and the mode.
    EXPECT_EQ(span.style.lineHeight, 1.1);
  }

  // Report links carry the label of the PDF export, with the link completed; on screen they do not.
  const Json linkAttributes = Json::parse(R"({"link":"example.com"})");
  const auto reported = quill::DeltaStyleHelper(quill::deltaReportBaseStyle(), DeltaRenderMode::report)
                            .buildSpan(QStringLiteral("site"), linkAttributes);
  EXPECT_EQ(reported.semanticsLabel, QStringLiteral("quill-pdf-link:https://example.com"));
  // Guards the index below, which would read past the end of an empty list.
  ASSERT_EQ(reported.printSpans().size(), 1u);
  EXPECT_EQ(reported.printSpans()[0].link, QStringLiteral("https://example.com"));
  const auto onScreen = quill::DeltaStyleHelper(quill::deltaScreenBaseStyle(), DeltaRenderMode::screen)
                            .buildSpan(QStringLiteral("site"), linkAttributes);
  EXPECT_FALSE(onScreen.semanticsLabel);
  EXPECT_FALSE(onScreen.printSpans()[0].link);

  // Text made only of zero-width and other invisible characters is an empty span.
  const quill::DeltaStyleHelper helper(quill::deltaScreenBaseStyle(), DeltaRenderMode::screen, {"word"});
  EXPECT_TRUE(helper.buildSpan(QString::fromUtf16(u"\u200b\u200c\u200d\ufeff\u00ad"), Json::object()).text.isEmpty());
  // An empty span yields no runs at all, not one run with empty text, so there is nothing left to
  // draw.
  EXPECT_TRUE(helper.buildSpan(QString::fromUtf16(u"\u200b"), Json::object()).printSpans().empty());
  // The terms mark their stretches on screen, never in a report.
  const auto marked = helper.buildSpan(QStringLiteral("a Word, words"), Json::object());
  // Each pair is a start and an end just past the match. In "a Word, words" the term covers 2 to 6
  // and 8 to 12: case is ignored and a match may lie inside a longer word, here leaving the final
  // s unmarked.
  EXPECT_EQ(marked.highlights, (QList<std::pair<int, int>>{{2, 6}, {8, 12}}));
  const auto runs = marked.printSpans();
  // The two marks cut the text into "a ", "Word", ", ", "word" and "s", so the marked runs are
  // those at 1 and 3.
  ASSERT_EQ(runs.size(), 5u);
  EXPECT_EQ(runs[1].text, "Word");
  EXPECT_EQ(runs[1].style.backgroundColor, QColor::fromRgba(0xFFFFF59D));
  EXPECT_FALSE(runs[2].style.backgroundColor);
  // The same term and text as before, so the mode alone accounts for the missing highlights.
  EXPECT_TRUE(quill::DeltaStyleHelper(quill::deltaReportBaseStyle(), DeltaRenderMode::report, {"word"})
                  .buildSpan(QStringLiteral("word"), Json::object())
                  .highlights.isEmpty());
}

TEST_F(DeltaRendererTest, OrderedPrefixesCountRestartAfterABulletOrAnEmptyLineAndNotAfterAParagraph) {
  // One line per letter: "o" ordered, "b" bullet, "p" a paragraph, "e" an empty line. (The report
  // pages' own tests count the same way at report sizes.)
  const QString shape = QStringLiteral("oopoboeo");
  Json ops = Json::array();
  for (qsizetype i = 0; i < shape.size(); ++i) {
    const QChar kind = shape[i];
    if (kind == u'e') {
      // A line break with no text before it makes the empty line.
      ops.push_back(Json{{"insert", "\n"}});
      continue;
    }
    // The text goes in without a line break, because in a delta the list type belongs to the
    // insert of the line break that ends the line.
    ops.push_back(Json{{"insert", QStringLiteral("line %1").arg(i).toStdString()}});
    Json end{{"insert", "\n"}};
    if (kind == u'o') end["attributes"] = Json{{"list", "ordered"}};
    if (kind == u'b') end["attributes"] = Json{{"list", "bullet"}};
    ops.push_back(std::move(end));
  }
  // The class also lays out lines in screen mode, so prefixes can be checked here without writing
  // a PDF.
  const quill::DeltaRendererForPdf column(ops, quill::deltaScreenBaseStyle(), DeltaRenderMode::screen);
  QStringList prefixes;
  // An empty line is shown as "(gap)" to tell it apart from a paragraph, whose prefix is also
  // empty.
  for (const auto& line : column.lines()) prefixes << (line.empty ? QStringLiteral("(gap)") : line.prefix);
  // For "oopoboeo" the count runs 1, 2, passes the paragraph and goes on with 3. The bullet resets
  // it, so the next ordered line is 1, and the empty line resets it once more.
  EXPECT_EQ(prefixes,
            (QStringList{"  1. ", "  2. ", "", "  3. ", QStringLiteral("  \u2022 "), "  1. ", "(gap)", "  1. "}));
  // On screen the prefix of a line without a heading is at the base size, as is the text.
  EXPECT_EQ(column.lines().front().prefixStyle.size, 16);
  EXPECT_EQ(column.lines().front().spans.front().style.size, 16);
  // The selectable view draws the same lines without prefixes.
  QuillDeltaRenderer selectable(QString::fromStdString(ops.dump()), true);
  ASSERT_EQ(selectable.shown(), Shown::selectableDelta);
  EXPECT_EQ(selectable.document()->toPlainText(), "line 0\nline 1\nline 2\nline 3\nline 4\nline 5\n\nline 7");
}

TEST_F(DeltaRendererTest, HeadingLinesShowTheirSpansSizeAndWeightWhileTheirPrefixesTakeTheHeadingsOwn) {
  // Every span sets its size and weight, so a heading's 12/700 shows only in its list prefix.
  struct Case {
    // Holds the inserts without the enclosing brackets, which the loop adds before parsing.
    const char* line;
    DeltaRenderMode mode;
    double textSize;
    int textWeight;
    double prefixSize;
    int prefixWeight;
  };
  const auto screen = DeltaRenderMode::screen, report = DeltaRenderMode::report;
  // On screen the prefix is 12/700 for heading 1, 11/700 for heading 2, 11/400 for heading 3 and
  // the base 16/400 for heading 4. In a report headings 1 and 2 give 10/700 and 9/700. The text
  // beside them changes only through its own attributes: bold makes it 700, and "large" in a
  // report makes it 13.
  const Case cases[] = {
      {R"({"insert":"H"},{"insert":"\n","attributes":{"header":1,"list":"bullet"}})", screen, 16, 400, 12, 700},
      {R"({"insert":"H"},{"insert":"\n","attributes":{"header":2,"list":"bullet"}})", screen, 16, 400, 11, 700},
      {R"({"insert":"H"},{"insert":"\n","attributes":{"header":3,"list":"bullet"}})", screen, 16, 400, 11, 400},
      {R"({"insert":"H"},{"insert":"\n","attributes":{"header":4,"list":"bullet"}})", screen, 16, 400, 16, 400},
      {R"({"insert":"H","attributes":{"bold":true}},{"insert":"\n","attributes":{"header":1,"list":"ordered"}})",
       screen, 16, 700, 12, 700},
      {R"({"insert":"H"},{"insert":"\n","attributes":{"header":1,"list":"bullet"}})", report, 10, 400, 10, 700},
      {R"({"insert":"H","attributes":{"size":"large"}},{"insert":"\n","attributes":{"header":2,"list":"bullet"}})",
       report, 13, 400, 9, 700},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const quill::DeltaRendererForPdf column(Json::parse(QStringLiteral("[%1]").arg(c.line).toStdString()),
                                            quill::deltaBaseStyle(c.mode), c.mode);
    // The text and its line break must come out as one line; the checks below read only the first.
    ASSERT_EQ(column.lines().size(), 1u);
    const auto& line = column.lines().front();
    EXPECT_EQ(line.spans.front().style.size, c.textSize);
    EXPECT_EQ(line.spans.front().style.weight, c.textWeight);
    EXPECT_EQ(line.prefixStyle.size, c.prefixSize);
    EXPECT_EQ(line.prefixStyle.weight, c.prefixWeight);
  }
  // The selectable view: a heading-1 line's text at 16 px, normal weight.
  QuillDeltaRenderer selectable(lines(R"([{"insert":"Graph Findings\n","attributes":{"header":1}}])"), true);
  QTextCursor cursor(selectable.document());
  // charFormat() describes the character before the cursor, so position 1 reads the "G" and
  // position 0 would have no character to read.
  cursor.setPosition(1);
  // pixelSize() is -1 for a font sized in points, so this also requires the size to be set in
  // pixels.
  EXPECT_EQ(cursor.charFormat().font().pixelSize(), 16);
  EXPECT_EQ(cursor.charFormat().font().weight(), QFont::Normal);
}

// Looks at the rendered pixels, because the painted views have no text document whose formats
// could be read.
TEST_F(DeltaRendererTest, ThePaintedViewsMarkTheSearchTermsAndGreyTheCodeAndDrawNothingForZeroWidthText) {
  struct Case {
    const char* name;
    QString json;
    Shown shown;
    // The colour counted in the image. The case that must stay blank does not use it, as it looks
    // for any drawn pixel instead.
    QColor ink;
    bool inked;
  };
  const QColor highlight = QColor::fromRgba(0xFFFFF59D);
  // In the delta the term is a bold insert of its own, so the mark has to appear together with
  // other styling. The zero-width text still counts as a document and gets the painted view; it
  // only leaves no ink.
  const Case cases[] = {
      {"plain sentence", lines("Pain in the left knee"), Shown::highlightedPlain, highlight, true},
      {"delta", lines(R"([{"insert":"Pain in the "},{"insert":"knee","attributes":{"bold":true}},{"insert":"\n"}])"),
       Shown::paintedDelta, highlight, true},
      {"code block", lines(R"([{"insert":"x = 1"},{"insert":"\n","attributes":{"code-block":true}}])"),
       Shown::paintedDelta, QColor::fromRgba(0xFFEEEEEE), true},
      {"zero-width only", lines("[{\"insert\":\"\\u200b\\u200d\"},{\"insert\":\"\\n\"}]"), Shown::paintedDelta,
       Qt::black, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* renderer = new QuillDeltaRenderer(c.json, false);
    // The renderer is given no terms itself; it takes them from the RecordSearchHighlight around
    // it.
    auto* scope = new views::RecordSearchHighlight(QStringList{"knee"}, renderer);
    QWidget* shown = page(scope);
    EXPECT_EQ(renderer->shown(), c.shown);
    const QImage image = screenshot(shown, QStringLiteral("delta_renderer"), QStringLiteral("painted_%1").arg(c.name));
    const QRect area = rectIn(renderer, shown);
    // The exact number of pixels varies with fonts and text smoothing, so a lower bound is enough
    // for a mark or a code background.
    if (c.inked) EXPECT_GT(pixelsNear(image, area, c.ink, 2), 20);
    else EXPECT_TRUE(inkBounds(image, area).isEmpty()) << "the zero-width text drew something";
  }
  // Outside any search nothing is marked.
  auto* alone = new QuillDeltaRenderer(lines("Pain in the left knee"), false);
  const QImage image = screenshot(page(alone), QStringLiteral("delta_renderer"), QStringLiteral("unmarked"));
  // The same sentence as in the first case but without a RecordSearchHighlight, so any yellow
  // would come from the renderer alone.
  EXPECT_EQ(pixelsNear(image, rectIn(alone, page_.get()), highlight, 2), 0);
}

// Drives the view with real key events, so selection, shortcut and copy handler are tested
// together.
TEST_F(DeltaRendererTest, CopyingTwoWordsPutsExactlyTheirHtmlTextAndDeltaOnTheClipboard) {
  // This clipboard is reached through static functions, so its content outlives a test. It is
  // emptied here and again at the end.
  quill::QuillInternalClipboard::clear();
  auto* renderer = new QuillDeltaRenderer(
      lines(R"([{"insert":"one "},{"insert":"two","attributes":{"bold":true}},{"insert":" three four\n"}])"), true);
  page(renderer);
  // Gives null when the view is of another type, and the assertion then ends the test before the
  // pointer is used.
  auto* text = qobject_cast<QTextBrowser*>(renderer->view());
  ASSERT_TRUE(text);
  text->setFocus();
  QTest::keyClick(text, Qt::Key_Home, Qt::ControlModifier);
  // From the start of the text, 4 steps pass "one " and 9 more with Shift select "two three",
  // which is 3 + 1 + 5 characters.
  for (int i = 0; i < 4; ++i) QTest::keyClick(text, Qt::Key_Right);
  for (int i = 0; i < 9; ++i) QTest::keyClick(text, Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard().plain, "two three");
  EXPECT_TRUE(clipboard().rich.contains(QStringLiteral("<strong>two</strong> three")))
      << clipboard().rich.toStdString();
  EXPECT_FALSE(clipboard().rich.contains(QStringLiteral("one")));
  EXPECT_FALSE(clipboard().rich.contains(QStringLiteral("four")));
  // The stored delta is cut at the selection: bold stays on "two" alone, the space goes with "
  // three", and no line break is added.
  EXPECT_EQ(quill::QuillInternalClipboard::pasteDelta(),
            Json::parse(R"([{"insert":"two","attributes":{"bold":true}},{"insert":" three"}])"));

  // Nothing selected copies nothing; plain text copies its stretch as one insert.
  clipboard().setText(QStringLiteral("before"));
  // Moving without Shift drops the selection. The text "before" must then survive the copy, so an
  // empty selection may not overwrite the clipboard.
  QTest::keyClick(text, Qt::Key_Right);
  QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard().plain, "before");
  auto* plain = new QuillDeltaRenderer(lines("Left <knee> pain"), true);
  // Deletes the first page, and the earlier renderer and text pointers with it; from here only
  // plain and plainText are valid.
  page(plain);
  auto* plainText = qobject_cast<QTextBrowser*>(plain->view());
  ASSERT_TRUE(plainText);
  plainText->setFocus();
  QTest::keyClick(plainText, Qt::Key_End, Qt::ControlModifier);
  // "<knee> pain" has 11 characters, counted back from the end of the text.
  for (int i = 0; i < 11; ++i) QTest::keyClick(plainText, Qt::Key_Left, Qt::ShiftModifier);
  QTest::keyClick(plainText, Qt::Key_C, Qt::ControlModifier);
  // The angle brackets must come through as typed, which shows that the plain text was not taken
  // for markup.
  EXPECT_EQ(clipboard().plain, "<knee> pain");
  EXPECT_EQ(quill::QuillInternalClipboard::pasteDelta(), Json::parse(R"([{"insert":"<knee> pain"}])"));
  quill::QuillInternalClipboard::clear();
}

TEST_F(DeltaRendererTest, ALinkOpensOnAClickOnlyInTheSelectableView) {
  const QString json =
      lines(R"([{"insert":"See "},{"insert":"the guide","attributes":{"link":"example.com/guide"}},{"insert":"\n"}])");
  auto* selectable = new QuillDeltaRenderer(json, true);
  page(selectable);
  auto* text = qobject_cast<QTextBrowser*>(selectable->view());
  ASSERT_TRUE(text);
  QTextCursor cursor(text->document());
  // In "See the guide" the link starts at 4, so position 7 lies inside it: the format read is that
  // of the last letter of "the", and the click below lands on the link.
  cursor.setPosition(7);
  EXPECT_EQ(cursor.charFormat().foreground().color(), QColor::fromRgba(0xFF456EB5));
  EXPECT_TRUE(cursor.charFormat().fontUnderline());
  // The click goes to the viewport, because a scroll area takes its mouse events there and
  // cursorRect() is given in viewport coordinates.
  QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, text->cursorRect(cursor).center());
  EXPECT_EQ(launcher().launched, QList<QUrl>{QUrl(QStringLiteral("https://example.com/guide"))});

  // The launcher keeps its record when the page changes, so a size of 1 further down is still the
  // click made above.
  auto* painted = new QuillDeltaRenderer(json, false);
  QWidget* shown = page(painted);
  ASSERT_EQ(painted->shown(), Shown::paintedDelta);
  QTest::mouseClick(painted->view(), Qt::LeftButton, {}, QPoint(60, 10));
  EXPECT_EQ(launcher().launched.size(), 1) << "a painted link does nothing";
  // The painted link is blue.
  const QImage image = screenshot(shown, QStringLiteral("delta_renderer"), QStringLiteral("painted_link"));
  // A wider tolerance than for the marks, since smoothing blends thin letters with the white
  // ground and leaves few pixels of the pure colour.
  EXPECT_GT(pixelsNear(image, rectIn(painted, shown), QColor::fromRgba(0xFF456EB5), 40), 10);
}

// Takes the whole way from the stored text through the node and the PDF file to the text, fonts
// and links read back from it.
TEST_F(DeltaRendererTest, AReportPageWritesThePrefixedLinesInInterWithALink) {
  // The line breaks between the inserts are only JSON white space. The link also has a size of its
  // own, so the last line joins two spans of different height.
  const QString json = lines(R"([
    {"insert": "Knee care", "attributes": {"bold": true}}, {"insert": "\n", "attributes": {"header": 2}},
    {"insert": "Ice after exercise"}, {"insert": "\n", "attributes": {"list": "ordered"}},
    {"insert": "Rest for a week"}, {"insert": "\n", "attributes": {"list": "ordered"}},
    {"insert": "Stretch daily"}, {"insert": "\n", "attributes": {"list": "bullet"}},
    {"insert": "Warm up"}, {"insert": "\n", "attributes": {"list": "ordered"}},
    {"insert": "Read "}, {"insert": "the guide", "attributes": {"link": "example.com/knee", "size": "large"}},
    {"insert": "\n", "attributes": {"blockquote": true}}
  ])");
  // Never placed on a page: the node for the PDF is available without showing the widget.
  const QuillDeltaRenderer renderer(json, false, preset());
  const pdf::NodePtr node = renderer.pdfNode();
  ASSERT_TRUE(node);
  const QString path = QStringLiteral(VX_SCREENS_DIR "/pdf_export/delta_renderer_report.pdf");
  // QPdfWriter does not create folders, so a missing one would leave no file to read back.
  QDir().mkpath(QFileInfo(path).path());
  {
    // The braces around this block matter. Painter and writer are destroyed at its end, the
    // painter first, and only then is the file complete for the tools that read it.
    QPdfWriter writer(path);
    // At 72 dots per inch one painter unit is one point, so the node's sizes need no scaling. It
    // has to be set before the painter starts.
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // Without margins the position 40, 40 counts from the corner of the sheet.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    // Layout comes before paint because it settles the line breaks and positions. The width of 500
    // after an offset of 40 stays within the 595 points of A4, and the unbounded height keeps all
    // lines in one piece.
    node->layout(pdf::Room{500, pdf::unbounded});
    node->paint(painter, QPointF(40, 40), pdf::PaintContext{true, nullptr});
  }
  const QString text = tools::text(path);
  // The counter is checked here as well: 1 and 2, then 1 again after the bullet. The bullet line
  // is listed without its sign, which is checked separately.
  for (const char* line :
       {"Knee care", "1. Ice after exercise", "2. Rest for a week", "Stretch daily", "1. Warm up", "Read the guide"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << " in " << text.toStdString();
  // Text extraction may or may not put a space between the sign and the word, so both forms are
  // accepted.
  EXPECT_TRUE(text.contains(QStringLiteral("\u2022 Stretch daily")) || text.contains(QStringLiteral("\u2022Stretch")))
      << text.toStdString();
  const QStringList fonts = pdfFontNames(path, 1, 1);
  // Matching the beginning also accepts the names of single styles, such as a bold face.
  EXPECT_TRUE(std::any_of(fonts.begin(), fonts.end(), [](const QString& f) { return f.startsWith(u"Inter"); }))
      << fonts.join(", ").toStdString();
  EXPECT_TRUE(runPdfTool(QStringLiteral("pdffonts"), {path}).contains(QStringLiteral(" yes ")))
      << "the faces are embedded";
  const auto links = tools::links(path);
  // One link area is expected, so the two words of the link must not be split into separate ones.
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links.front().uri, QStringLiteral("https://example.com/knee"));
  const QImage shown = tools::render(path, 1, 96);
  ASSERT_FALSE(shown.isNull());
  // Keeps only the upper third of the page, as the few lines stand at its top.
  shown.copy(0, 0, shown.width(), shown.height() / 3)
      .save(QStringLiteral(VX_SCREENS_DIR "/pdf_export/delta_renderer_report.png"));
}

TEST_F(DeltaRendererTest, Screenshots) {
  // Holds inline styles, both list types, a quote, a code line, a centred line and a link. "knee"
  // occurs as bold text, within code and within the link, so the marks are seen on top of each of
  // these.
  const QString note = lines(R"([
    {"insert": "Right "}, {"insert": "knee", "attributes": {"bold": true}},
    {"insert": " pain after running, "}, {"insert": "worse", "attributes": {"italic": true, "color": "#E24C43"}},
    {"insert": " on stairs.\n"},
    {"insert": "Ice after exercise"}, {"insert": "\n", "attributes": {"list": "bullet"}},
    {"insert": "Rest for a week"}, {"insert": "\n", "attributes": {"list": "ordered"}},
    {"insert": "Stretch"}, {"insert": "\n", "attributes": {"list": "ordered"}},
    {"insert": "Keep moving."}, {"insert": "\n", "attributes": {"blockquote": true}},
    {"insert": "x = knee[1]"}, {"insert": "\n", "attributes": {"code-block": true}},
    {"insert": "Centred"}, {"insert": "\n", "attributes": {"align": "center"}},
    {"insert": "Guide: "}, {"insert": "knee care", "attributes": {"link": "https://example.com/knee"}},
    {"insert": "\n"}
  ])");
  // The search marks must appear in both views, although one paints its text itself and the other
  // shows a document.
  for (const bool selectable : {false, true}) {
    auto* renderer = new QuillDeltaRenderer(note, selectable);
    auto* scope = new views::RecordSearchHighlight(QStringList{"knee"}, renderer);
    QWidget* shown = page(scope, 520);
    const QImage image = screenshot(shown, QStringLiteral("delta_renderer"),
                                    selectable ? QStringLiteral("selectable") : QStringLiteral("painted"));
    // The colour of the search marks; the note itself sets no background, so yellow can come only
    // from them.
    EXPECT_GT(pixelsNear(image, rectIn(renderer, shown), QColor::fromRgba(0xFFFFF59D), 2), 20);
    harness.expectEveryFocusableNamed(shown);
  }
  // In report mode the renderer still has a widget to show, so the report can be pictured on a
  // page without making a PDF.
  auto* report = new QuillDeltaRenderer(note, false, preset());
  const QImage image = screenshot(page(report, 520), QStringLiteral("delta_renderer"), QStringLiteral("report"));
  EXPECT_EQ(pixelsNear(image, rectIn(report, page_.get()), QColor::fromRgba(0xFFFFF59D), 2), 0)
      << "a report marks no search terms";
}

}  // namespace
}  // namespace vx::test
