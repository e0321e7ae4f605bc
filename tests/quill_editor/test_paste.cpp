// Pasting into an editor's controller: the application's own copy, HTML from other programs
// (cleaned, converted, sanitised), Markdown and plain text, read-only editors and a selection that
// moves while the clipboard is read.

#include <gtest/gtest.h>

#include <functional>

#include "platform/clipboard.h"
#include "support/log_capture.h"
#include "rich_text/delta_helpers.h"
#include "rich_text/html_tree.h"
#include "rich_text/quill_controller.h"
#include "rich_text/quill_delta_to_html.h"
#include "rich_text/quill_paste.h"
#include "rich_text/rich_clipboard.h"

namespace vx::test {
namespace {

namespace quill = views::quill;

// A clipboard whose reads can run a step of the test, as a read that waits for another program
// lets the event loop run.
class ScriptedClipboard final : public platform::Clipboard {
public:
  // One value for each clipboard format; an empty string stands for a format that is not offered.
  QString plain, rich, markdownText, fileHtml;
  // Mutable because the readers are const, yet the first read has to use the step up.
  mutable std::function<void()> onRead;  // run once, at the next read
  QString text() const override { return read(plain); }
  QString html() const override { return read(rich); }
  QString markdown() const override { return read(markdownText); }
  QString copiedFileHtml() const override { return read(fileHtml); }
  // The HTML is cleared as well, so an earlier copy's markup cannot outlive the new text. The
  // Markdown and file values are left as they were.
  void setText(const QString& t) override {
    plain = t;
    rich.clear();
  }
  void setHtml(const QString& h, const QString& t) override {
    rich = h;
    plain = t;
  }

private:
  const QString& read(const QString& value) const {
    // The member is emptied before the step runs, so a step that reads the clipboard itself does
    // not start again, and later reads return at once.
    if (auto step = std::exchange(onRead, nullptr)) step();
    // The value is a reference to the member and is returned after the step, so a change the step
    // makes to it is seen by this very read.
    return value;
  }
};

// The remembered copy is reached through static functions and so outlives any one controller. It
// is cleared on both sides of a test, since a leftover delta could be pasted in place of what the
// clipboard holds.
class Paste : public ::testing::Test {
protected:
  void SetUp() override { quill::QuillInternalClipboard::clear(); }
  void TearDown() override { quill::QuillInternalClipboard::clear(); }

  // A fresh editor over an empty document with the clipboard holding `html` (and its text).
  std::string pasteHtml(const QString& html, const QString& text = QStringLiteral("x")) {
    // The text differs from the markup's, so an "x" in the result would show that the plain text
    // was pasted instead of the HTML.
    clipboard.rich = html;
    clipboard.plain = text;
    // The controller is given the address of the fixture's clipboard, so it must not outlive the
    // fixture; here it ends with the call.
    auto controller = quill::createAppQuillController(&clipboard);
    EXPECT_TRUE(controller->paste());
    return controller->delta().dump();
  }

  ScriptedClipboard clipboard;
};

// The target is an empty document, which keeps its own newline. A pasted block brings another, so
// "<p>Hello</p>" ends in two, while inline content alone ends in one.
TEST_F(Paste, HtmlFromOtherProgramsIsCleanedAndConverted) {
  struct Case {
    // Weights 650 and 700 give bold and 400 does not, and an inner normal weight overrides an
    // outer <b>. 16px is 12pt, so "pt" and "px" merge into one insert of size 12.0, while the
    // var() size is dropped. Arial becomes Helvetica, Calibri is removed and Inter stays.
    const char* html;
    // Nested list items appear as indent on the newline, and a <pre> of two lines gives one
    // code-block newline for each. The eight-digit colour in the mixed row is dropped, but the
    // named background keeps its capital.
    const char* document;
  } cases[] = {
      {"Version:0.9\r\nStartHTML:0000000105\r\nEndHTML:0000000200\r\nStartFragment:0000000141\r\n"
       "EndFragment:0000000164\r\nSourceURL:https://example.com/page\r\n"
       "<html><body><!--StartFragment--><p>Hello</p><!--EndFragment--></body></html>",
       R"j([{"insert":"Hello\n\n"}])j"},
      {R"j(<b style="font-weight:normal;" id="docs-internal"><p>not bold</p></b>)j",
       R"j([{"insert":"not bold\n\n"}])j"},
      {R"j(<span style="font-weight:700">heavy</span><span style="font-weight: 400">light</span>)j",
       R"j([{"insert":"heavy","attributes":{"bold":true}},{"insert":"light\n"}])j"},
      {R"j(<b>outer <span style="font-weight:normal">own</span></b>)j",
       R"j([{"insert":"outer ","attributes":{"bold":true}},{"insert":"own\n"}])j"},
      {R"j(<span style="font-family:Arial, sans-serif">a</span><span style="font-family:Calibri">b</span><span style="font-family:'Inter'">c</span>)j",
       R"j([{"insert":"a","attributes":{"font":"Helvetica"}},{"insert":"b"},{"insert":"c","attributes":{"font":"Inter"}},{"insert":"\n"}])j"},
      {R"j(<p>before<img src="file:///etc/passwd">after</p>)j", R"j([{"insert":"beforeafter\n\n"}])j"},
      {R"j(<p>   </p><p>  first   visible  </p>)j", R"j([{"insert":"first visible\n\n"}])j"},
      {R"j(<script>alert("x")</script><style>p{color:red}</style><p>ok<!-- hidden --></p><template>t</template>)j",
       R"j([{"insert":"ok\n\n"}])j"},
      {R"j(<html><head><title>Title</title></head><body>body text</body></html>)j", R"j([{"insert":"body text\n"}])j"},
      // The weight pattern rewrites style text only, never the content.
      {R"j(<p style="FONT-WEIGHT : 650; color:red">font-weight:100</p>)j",
       R"j([{"insert":"font-weight:100","attributes":{"bold":true,"color":"red"}},{"insert":"\n\n"}])j"},
      {R"j(<p><span style="font-size:12pt">pt</span><span style="font-size:16px">px</span><span style="font-size:x-large">xl</span><span style="font-size:var(--x)">no</span></p>)j",
       R"j([{"insert":"ptpx","attributes":{"size":12.0}},{"insert":"xl","attributes":{"size":"huge"}},{"insert":"no\n\n"}])j"},
      {R"j(<h2>Head</h2><ul><li>one<ul><li>deep</li></ul></li></ul><ol><li>first</li></ol><pre>a  b
c</pre>)j",
       R"j([{"insert":"Head"},{"insert":"\n","attributes":{"header":2}},{"insert":"one"},{"insert":"\n","attributes":{"list":"bullet"}},{"insert":"deep"},{"insert":"\n","attributes":{"list":"bullet","indent":1}},{"insert":"first"},{"insert":"\n","attributes":{"list":"ordered"}},{"insert":"a  b"},{"insert":"\n","attributes":{"code-block":true}},{"insert":"c"},{"insert":"\n","attributes":{"code-block":true}},{"insert":"\n"}])j"},
      {R"j(<p>line<br>break <a href=" https://x.example ">link</a> <code>c</code> <del>d</del> <span style="color:#12345678;background-color:Yellow">e</span></p>)j",
       R"j([{"insert":"line\nbreak "},{"insert":"link","attributes":{"link":"https://x.example"}},{"insert":" "},{"insert":"c","attributes":{"code":true}},{"insert":" "},{"insert":"d","attributes":{"strike":true}},{"insert":" "},{"insert":"e","attributes":{"background":"Yellow"}},{"insert":"\n\n"}])j"},
      {R"j(<div style="text-align:center" dir="rtl">mid</div>)j",
       R"j([{"insert":"mid"},{"insert":"\n","attributes":{"align":"center","direction":"rtl"}},{"insert":"\n"}])j"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.html);
    EXPECT_EQ(pasteHtml(QString::fromUtf8(c.html)), c.document);
  }
}

// No HTML is set, so paste has only the text to use. Header lines are removed from the start
// regardless of case and indentation, together with leading blanks. "Versions: 2" stays, because
// the whole name before the colon has to match.
TEST_F(Paste, PlainTextLosesHeaderLinesAndLeadingBlanks) {
  struct Case {
    const char* text;
    const char* document;
  } cases[] = {
      {"Version:1.0\r\nstarthtml:00000097\r\n  SourceURL:https://x\r\nhello\r\nworld",
       R"j([{"insert":"hello\nworld\n"}])j"},
      {"\n\n   first visible", R"j([{"insert":"first visible\n"}])j"},
      {"Versions: 2\nkept", R"j([{"insert":"Versions: 2\nkept\n"}])j"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    clipboard.plain = QString::fromUtf8(c.text);
    auto controller = quill::createAppQuillController(&clipboard);
    EXPECT_TRUE(controller->paste());
    EXPECT_EQ(controller->delta().dump(), c.document);
  }
  // Once the header and the blank line are gone, no text is left, and paste must report false.
  clipboard.plain = QStringLiteral("Version:1.0\r\n \r\n");
  auto controller = quill::createAppQuillController(&clipboard);
  EXPECT_FALSE(controller->paste()) << "nothing is left to paste";
}

// The first half offers Markdown beside plain text, and the bold and the link in the result show
// that the Markdown was chosen. The picture is dropped but the blank before it stays.
TEST_F(Paste, MarkdownAndCopiedHtmlFilesPasteRich) {
  clipboard.markdownText = QStringLiteral("**b** and [l](https://x.example) ![pic](secret.png)");
  clipboard.plain = QStringLiteral("b and l");
  auto controller = quill::createAppQuillController(&clipboard);
  ASSERT_TRUE(controller->paste());
  EXPECT_EQ(
      controller->delta().dump(),
      R"j([{"insert":"b","attributes":{"bold":true}},{"insert":" and "},{"insert":"l","attributes":{"link":"https://x.example"}},{"insert":" \n\n"}])j");

  // A clipboard holding nothing but the file's HTML, so no other format can account for the
  // result.
  ScriptedClipboard files;
  files.fileHtml = QStringLiteral("<p><u>from a file</u></p>");
  auto other = quill::createAppQuillController(&files);
  ASSERT_TRUE(other->paste());
  EXPECT_EQ(other->delta().dump(), R"j([{"insert":"from a file","attributes":{"underline":true}},{"insert":"\n\n"}])j");
}

// Several sources are filled so that an empty clipboard cannot explain the refusal.
TEST_F(Paste, AReadOnlyEditorNeverPastes) {
  clipboard.rich = QStringLiteral("<p>html</p>");
  clipboard.plain = QStringLiteral("text");
  clipboard.markdownText = QStringLiteral("*md*");
  // This fills the remembered copy too; without it the direct call on the internal clipboard could
  // fail merely for having nothing to paste.
  quill::copyQuillDeltaSliceToClipboard(Json::parse(R"j([{"insert":"text"}])j"), QStringLiteral("text"),
                                        {nullptr, &clipboard});
  auto controller = quill::createAppQuillController(&clipboard);
  controller->setReadOnly(true);
  EXPECT_FALSE(controller->paste());
  // The two narrower entry points are called directly, because a check made only in paste() would
  // not cover them.
  EXPECT_FALSE(quill::tryPasteExternalHtml(*controller));
  EXPECT_FALSE(quill::QuillInternalClipboard::tryPasteInto(*controller));
  // A lone newline is the empty document, so none of the three calls changed anything.
  EXPECT_EQ(controller->delta().dump(), R"j([{"insert":"\n"}])j");
}

// The values are chosen to differ from what the HTML would bring: "large" goes out as 18pt and
// "#FF0F2955" as "#0F2955". Getting them back unchanged shows that the remembered delta was
// pasted, not the markup.
TEST_F(Paste, OurOwnCopyComesBackExactlyUntilAnotherProgramCopies) {
  auto source = quill::createAppQuillController(&clipboard);
  source->setDelta(Json::parse(
      R"j([{"insert":"Big","attributes":{"size":"large","color":"#FF0F2955"}},{"insert":" 14","attributes":{"size":"14"}},{"insert":"\n","attributes":{"header":1}},{"insert":"rest\n"}])j"));
  // "Big" takes 3 positions, " 14" another 3 and the newline 1, so the slice ends just after the
  // header line and carries its attributes.
  const int end = 7;
  quill::copyQuillDeltaSliceToClipboard(source->sliceDelta(0, end), source->plainText(0, end), {nullptr, &clipboard});
  ASSERT_FALSE(clipboard.rich.isEmpty()) << "the HTML went out too";

  auto target = quill::createAppQuillController(&clipboard);
  target->setDelta(Json::parse(R"j([{"insert":"ab\n"}])j"));
  // The caret sits between "a" and "b", so the pasted newline gives "a" the header and leaves "b"
  // on the plain last line.
  target->setSelection({1, 1});
  ASSERT_TRUE(target->paste());
  EXPECT_EQ(
      target->delta().dump(),
      R"j([{"insert":"a"},{"insert":"Big","attributes":{"size":"large","color":"#FF0F2955"}},{"insert":" 14","attributes":{"size":"14"}},{"insert":"\n","attributes":{"header":1}},{"insert":"b\n"}])j");
  // Caret 1 plus the 7 pasted positions.
  EXPECT_EQ(target->selection(), (quill::QuillSelection{8, 8}));

  // Another program's copy: its HTML is pasted, not the remembered delta.
  clipboard.setHtml(QStringLiteral("<p><em>other</em></p>"), QStringLiteral("other"));
  auto third = quill::createAppQuillController(&clipboard);
  ASSERT_TRUE(third->paste());
  // The italic comes from the new markup; the remembered delta no longer matches the clipboard and
  // must not be used.
  EXPECT_EQ(third->delta().dump(), R"j([{"insert":"other","attributes":{"italic":true}},{"insert":"\n\n"}])j");
}

// A rich paste notes where it will go before reading. If the selection has changed by the time the
// read returns, that place is stale, so the rich attempt is given up and the plain text goes in at
// the current selection.
TEST_F(Paste, ASelectionMovedWhileReadingGivesAnOrdinaryPaste) {
  clipboard.rich = QStringLiteral("<p><strong>rich</strong></p>");
  clipboard.plain = QStringLiteral("plain");
  auto controller = quill::createAppQuillController(&clipboard);
  controller->setDelta(Json::parse(R"j([{"insert":"0123\n"}])j"));
  controller->setSelection({0, 0});
  quill::QuillController* editor = controller.get();
  // The step runs inside paste(), at the first read, and moves the caret from 0 to 2.
  clipboard.onRead = [editor] { editor->setSelection({2, 2}); };
  ASSERT_TRUE(controller->paste());
  // "plain" at offset 2 shows both results at once: the new caret was used, and the bold "rich"
  // was not.
  EXPECT_EQ(controller->delta().dump(), R"j([{"insert":"01plain23\n"}])j");

  // The same for the remembered copy.
  quill::copyQuillDeltaSliceToClipboard(Json::parse(R"j([{"insert":"mine","attributes":{"bold":true}}])j"),
                                        QStringLiteral("mine"), {nullptr, &clipboard});
  // The copy also wrote HTML; clearing it leaves the plain text as the only thing on the clipboard
  // besides the remembered delta.
  clipboard.rich.clear();
  auto second = quill::createAppQuillController(&clipboard);
  second->setDelta(Json::parse(R"j([{"insert":"ab\n"}])j"));
  quill::QuillController* other = second.get();
  clipboard.onRead = [other] { other->setSelection({1, 1}); };
  ASSERT_TRUE(second->paste());
  // The missing bold shows that the remembered delta was passed over, though its text still
  // matched the clipboard.
  EXPECT_EQ(second->delta().dump(), R"j([{"insert":"amineb\n"}])j");
}

TEST(PasteCleaning, ClipboardHeadersAndPastedDeltas) {
  // Header lines are cut only if nothing but headers and blank lines comes before the markup. One
  // ordinary line, as in the second row, leaves the whole input untouched, header included.
  struct HtmlCase {
    const char* in;
    const char* out;
  } html[] = {
      {"Version:1.0\r\nStartHTML:1\r\n\r\n<HTML><body>x</body></HTML>", "<HTML><body>x</body></HTML>"},
      {"Version:1.0\r\nnot a header\r\n<html>x</html>", "Version:1.0\r\nnot a header\r\n<html>x</html>"},
      {"<html>x</html>", "<html>x</html>"},
      {"  SourceURL:https://x\n<p>y</p>", "<p>y</p>"},
      {"  plain", "plain"},
  };
  for (const HtmlCase& c : html) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(quill::sanitizeClipboardHtml(QString::fromUtf8(c.in)), QString::fromUtf8(c.out));
  }
  // Blanks are removed across inserts until the first visible character: "  \n" goes entirely and
  // "\tabc" loses its tab. Images are dropped and fonts mapped or removed, with a numeric font
  // removed too. Header lines are removed only at the start, so "Version:1" after "kept" stays.
  struct DeltaCase {
    const char* in;
    const char* out;
  } deltas[] = {
      {R"j([{"insert":"  \n"},{"insert":"\tabc\n","attributes":{"bold":true}}])j",
       R"j([{"insert":"abc\n","attributes":{"bold":true}}])j"},
      {R"j([{"insert":"Version:1.0\nStartHTML:1\ntext\n"}])j", R"j([{"insert":"text\n"}])j"},
      {R"j([{"insert":{"image":"x.png"}},{"insert":"a","attributes":{"font":"Times New Roman"}},{"insert":"b","attributes":{"font":"Calibri","bold":true}},{"insert":"c","attributes":{"font":"Inter"}}])j",
       R"j([{"insert":"a","attributes":{"font":"Times"}},{"insert":"b","attributes":{"bold":true}},{"insert":"c","attributes":{"font":"Inter"}}])j"},
      {R"j([{"insert":"x","attributes":{"font":12}}])j", R"j([{"insert":"x"}])j"},
      {R"j([{"insert":"   "}])j", "[]"},
      {R"j([{"insert":"kept"},{"insert":"  Version:1\n"}])j", R"j([{"insert":"kept"},{"insert":"  Version:1\n"}])j"},
  };
  for (const DeltaCase& c : deltas) {
    SCOPED_TRACE(c.in);
    // Text that is all blanks gives an empty array, not an insert with an empty string.
    EXPECT_EQ(quill::sanitizePastedDelta(Json::parse(c.in)).dump(), c.out);
  }
  // Blank lines between header fields do not break the block.
  EXPECT_TRUE(quill::_isClipboardMetadataBlock(QStringLiteral("Version:1.0\r\n\r\nEndSelection:5\n")));
  // A single ordinary line is enough to make the answer false, so real text is not taken for a
  // header.
  EXPECT_FALSE(quill::_isClipboardMetadataBlock(QStringLiteral("Version:1.0\nhello")));
  for (const char* tag : {"p", "div", "section", "article", "h1", "h6", "blockquote", "pre", "li", "ul", "ol"})
    EXPECT_TRUE(quill::_isHtmlBlockElement(QString::fromLatin1(tag))) << tag;
  // The match is case-sensitive, so "P" fails and a caller has to pass names in small letters.
  // Table parts do not count as blocks.
  for (const char* tag : {"span", "td", "table", "br", "h7", "P"})
    EXPECT_FALSE(quill::_isHtmlBlockElement(QString::fromLatin1(tag))) << tag;
  // Markup with nothing to paste gives nullopt rather than an empty delta, which lets a caller
  // tell that there is nothing to insert.
  EXPECT_EQ(quill::buildDeltaFromClipboardHtml(QStringLiteral("<script>only()</script>")), std::nullopt);
  // An image alone leaves a blank line, which goes too.
  EXPECT_EQ(quill::buildDeltaFromClipboardHtml(QStringLiteral("<p><img src=\"a.png\"></p>")), std::nullopt);
}

// Input from other programs can nest without limit, and walking it by recursion could exhaust the
// stack. Content beyond the depth limit is dropped, and what came before it is kept.
TEST(PasteCleaning, DeeplyNestedHtmlIsCutOffNotOverflowed) {
  QString html;
  // The spans are never closed, so the depth reaches three times the limit and "deep" lies well
  // past it.
  for (int i = 0; i < 3 * quill::maxHtmlDepth; ++i) html += QStringLiteral("<span>");
  html += QStringLiteral("deep");
  const std::optional<Json> delta = quill::buildDeltaFromClipboardHtml(QStringLiteral("<p>top</p>") + html);
  // ASSERT stops the test here, as the next line dereferences the optional.
  ASSERT_TRUE(delta);
  EXPECT_EQ(delta->dump(), R"j([{"insert":"top\n"}])j");
}

// What HTML can carry; a delta that begins with blank lines loses them to the paste rule.
TEST(PasteCleaning, HtmlOfADeltaReadsBackAsThatDelta) {
  // The rows are written in the form that comes back: colours as six capital digits or a
  // small-letter name, sizes as reals. A value such as "#FF0F2955" or "large" would fail, since
  // the HTML carries only its converted form.
  const char* deltas[] = {
      R"j([{"insert":"Hello","attributes":{"bold":true,"size":14.0}},{"insert":"\n"}])j",
      R"j([{"insert":"a\n\nb\n"}])j",
      R"j([{"insert":"T"},{"insert":"\n","attributes":{"header":1,"align":"center"}},{"insert":"A\nB"},{"insert":"\n","attributes":{"header":3}}])j",
      R"j([{"insert":"w","attributes":{"bold":true,"color":"#0F2955"}},{"insert":" a & b / c <d> \"e\" 'f'\n"}])j",
      R"j([{"insert":"all","attributes":{"bold":true,"italic":true,"underline":true,"strike":true,"code":true,"link":"https://x.example"}},{"insert":"\n"}])j",
      R"j([{"insert":"s","attributes":{"italic":true,"link":"mailto:a@example.com","color":"red","background":"#AABBCC","font":"Inter","size":10.5}},{"insert":"\n"}])j",
      R"j([{"insert":"a"},{"insert":"\n","attributes":{"list":"bullet"}},{"insert":"b"},{"insert":"\n","attributes":{"list":"bullet","indent":1}},{"insert":"c"},{"insert":"\n","attributes":{"list":"ordered"}}])j",
      R"j([{"insert":"done"},{"insert":"\n","attributes":{"list":"checked"}},{"insert":"todo"},{"insert":"\n","attributes":{"list":"unchecked"}}])j",
      R"j([{"insert":"q"},{"insert":"\n","attributes":{"blockquote":true}},{"insert":"x < 1"},{"insert":"\n","attributes":{"code-block":true}},{"insert":"y"},{"insert":"\n","attributes":{"code-block":true}}])j",
      R"j([{"insert":"r"},{"insert":"\n","attributes":{"align":"right"}},{"insert":"l"},{"insert":"\n","attributes":{"direction":"rtl"}},{"insert":"end\n"}])j",
  };
  for (const char* text : deltas) {
    SCOPED_TRACE(text);
    const Json delta = Json::parse(text);
    const QString html = quill::quillDeltaToHtml(delta);
    // A failed conversion falls back to an empty Json, so the row fails by comparison instead of
    // reading an empty optional. The markup is printed because it shows which of the two
    // directions went wrong.
    EXPECT_EQ(quill::buildDeltaFromClipboardHtml(html).value_or(Json()).dump(), delta.dump()) << html.toStdString();
  }
}

}  // namespace
}  // namespace vx::test
