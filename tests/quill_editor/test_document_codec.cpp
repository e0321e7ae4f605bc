// Deltas through the editor's document model and back, the controller's edits and selection, and
// the hook that follows a controller's document.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "rich_text/delta_document_codec.h"
#include "rich_text/quill_controller.h"

namespace vx::test {
namespace {

namespace quill = views::quill;
using quill::DeltaDocumentCodec;

// Comparing dumped text is stricter than comparing parsed values: key order and the difference
// between 14.0 and 14 count too. The document lives only for this call, so no formats carry over
// from one row to the next.
std::string roundTrip(const std::string& delta) {
  QTextDocument document;
  DeltaDocumentCodec::load(document, Json::parse(delta));
  return DeltaDocumentCodec::toDelta(document).dump();
}

// The second row gives its keys in the other order and an empty attributes object; the result puts
// insert first and leaves the empty object out.
TEST(DeltaDocumentCodec, WritesInsertFirstCompactWithRealsKept) {
  struct Case {
    // Inputs may be in a loose form, with split inserts or swapped keys; the codec is expected to
    // tidy them.
    const char* in;
    const char* out;
  } cases[] = {
      {R"j([{"insert":"Hello","attributes":{"bold":true,"size":14.0}},{"insert":"\n"}])j",
       R"j([{"insert":"Hello","attributes":{"bold":true,"size":14.0}},{"insert":"\n"}])j"},
      {R"j([{"attributes":{"italic":true},"insert":"x"},{"attributes":{},"insert":"\n"}])j",
       R"j([{"insert":"x","attributes":{"italic":true}},{"insert":"\n"}])j"},
      // Neighbours with equal attributes come back as one insert.
      {R"j([{"insert":"a"},{"insert":"b\n"}])j", R"j([{"insert":"ab\n"}])j"},
      // A line's text and its newline with the same attributes are one insert.
      {R"j([{"insert":"Title\n","attributes":{"header":1}}])j",
       R"j([{"insert":"Title\n","attributes":{"header":1}}])j"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(roundTrip(c.in), c.out);
  }
}

// Many of these values could not be rebuilt from Qt's formats alone. A QColor cannot tell "#abc"
// from "#AABBCC", nor a point size the number 9 from a text, so the stored value itself has to
// survive the trip.
TEST(DeltaDocumentCodec, EveryStoredValueComesBackByteForByte) {
  // The fixture is both input and expected output, so it must stay in the form the codec writes:
  // insert first, and no two neighbours with equal attributes. That is why "\nH1" is one insert:
  // the newline ending the first line and the text of the next both carry nothing. A new entry
  // with the same attributes as its neighbour would be merged and fail the comparison.
  const std::string fixture =
      R"j([{"insert":"b","attributes":{"bold":true}},{"insert":"i","attributes":{"italic":true}},)j"
      R"j({"insert":"u","attributes":{"underline":true}},{"insert":"s","attributes":{"strike":true}},)j"
      R"j({"insert":"c","attributes":{"code":true}},{"insert":"toolbar","attributes":{"color":"#FF0F2955"}},)j"
      R"j({"insert":"short","attributes":{"color":"#abc"}},{"insert":"rgb","attributes":{"color":"rgb(1, 2, 3)"}},)j"
      R"j({"insert":"rgba","attributes":{"background":"rgba(1,2,3,0.5)"}},{"insert":"name","attributes":{"color":"Red"}},)j"
      R"j({"insert":"font","attributes":{"font":"Inter"}},{"insert":"real","attributes":{"size":14.0}},)j"
      R"j({"insert":"int","attributes":{"size":9}},{"insert":"text","attributes":{"size":"14"}},)j"
      R"j({"insert":"small","attributes":{"size":"small"}},{"insert":"large","attributes":{"size":"large"}},)j"
      R"j({"insert":"huge","attributes":{"size":"huge"}},{"insert":"link","attributes":{"link":"example.com"}},)j"
      R"j({"insert":"mixed","attributes":{"size":12.5,"bold":true,"color":"#FFFF0000","link":"https://x.example"}},)j"
      R"j({"insert":"\nH1"},{"insert":"\n","attributes":{"header":1}},{"insert":"H6"},)j"
      R"j({"insert":"\n","attributes":{"header":6}},{"insert":"one"},{"insert":"\n","attributes":{"list":"ordered"}},)j"
      R"j({"insert":"dot"},{"insert":"\n","attributes":{"list":"bullet","indent":2}},{"insert":"done"},)j"
      R"j({"insert":"\n","attributes":{"list":"checked"}},{"insert":"todo"},{"insert":"\n","attributes":{"list":"unchecked"}},)j"
      R"j({"insert":"quote"},{"insert":"\n","attributes":{"blockquote":true}},{"insert":"code"},)j"
      R"j({"insert":"\n","attributes":{"code-block":true}},{"insert":"mid"},{"insert":"\n","attributes":{"align":"center"}},)j"
      R"j({"insert":"r"},{"insert":"\n","attributes":{"align":"right"}},{"insert":"j"},)j"
      R"j({"insert":"\n","attributes":{"align":"justify"}},{"insert":"deep"},{"insert":"\n","attributes":{"indent":3}},)j"
      R"j({"insert":"rtl"},{"insert":"\n","attributes":{"direction":"rtl","align":"right"}},{"insert":"tall"},)j"
      R"j({"insert":"\n","attributes":{"line-height":1.5}},{"insert":{"image":"picture.png"}},)j"
      R"j({"insert":{"video":"clip.mp4"},"attributes":{"width":"40"}},{"insert":"\n"}])j";
  EXPECT_EQ(roundTrip(fixture), fixture);
}

// Delta offsets can be used directly as cursor positions only while each embed and each newline
// takes exactly one position.
TEST(DeltaDocumentCodec, PositionsMatchOneToOneAndFormatsDeriveFromAttributes) {
  QTextDocument document;
  DeltaDocumentCodec::load(
      document,
      Json::parse(R"j([{"insert":"ab","attributes":{"bold":true,"color":"#FF0F2955"}},{"insert":{"image":"x"}},)j"
                  R"j({"insert":"c\n"},{"insert":"d"},{"insert":"\n","attributes":{"header":2,"align":"center"}}])j"));
  // "ab", the embed, "c", "\n", "d", the final "\n".
  EXPECT_EQ(document.characterCount(), 7);
  // The final newline is the last block's own end, so two newlines make two blocks and no empty
  // third.
  EXPECT_EQ(document.blockCount(), 2);
  EXPECT_EQ(document.characterAt(2), QChar::ObjectReplacementCharacter);
  QTextCursor cursor(&document);
  // A cursor reports the format of the character before it, so position 1 reads the "a".
  cursor.setPosition(1);
  EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
  // The stored value has alpha first, and FF is opaque, which matches the default alpha of this
  // three-part colour. Reading it with alpha last would give a different colour.
  EXPECT_EQ(cursor.charFormat().foreground().color(), QColor(0x0F, 0x29, 0x55));
  const QTextBlock second = document.lastBlock();
  EXPECT_EQ(second.blockFormat().headingLevel(), 2);
  // The mask leaves out any vertical flags, so only the horizontal part is compared.
  EXPECT_EQ(second.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  // The end is exclusive: 1 to 4 takes "b", the embed at 2 and "c" at 3, but not the newline at 4.
  EXPECT_EQ(
      DeltaDocumentCodec::toDelta(document, 1, 4).dump(),
      R"j([{"insert":"b","attributes":{"bold":true,"color":"#FF0F2955"}},{"insert":{"image":"x"}},{"insert":"c"}])j");
  // The newline at 4 is plain and joins "c" and "d" into one insert; the one at 6 carries the
  // attributes of the line it ends.
  EXPECT_EQ(DeltaDocumentCodec::toDelta(document, 3, 7).dump(),
            R"j([{"insert":"c\nd"},{"insert":"\n","attributes":{"header":2,"align":"center"}}])j");
}

// Qt's Markdown reader sets headings bold.
TEST(DeltaDocumentCodec, MarkdownDocumentsReadFromTheirFormats) {
  // This document is not filled through load, so toDelta has no stored attributes to return and
  // must derive them from Qt's formats.
  QTextDocument document;
  document.setMarkdown(QStringLiteral("# Title\n\n**bold** and *it*\n\n- one\n- two\n"));
  // Bold covers the heading's text but not its newline. The paragraph's plain newline runs into
  // the unformatted "one", while the list attribute sits on the newline after it.
  EXPECT_EQ(
      DeltaDocumentCodec::toDelta(document).dump(),
      R"j([{"insert":"Title","attributes":{"bold":true}},{"insert":"\n","attributes":{"header":1}},{"insert":"bold","attributes":{"bold":true}},)j"
      R"j({"insert":" and "},{"insert":"it","attributes":{"italic":true}},{"insert":"\none"},)j"
      R"j({"insert":"\n","attributes":{"list":"bullet"}},{"insert":"two"},{"insert":"\n","attributes":{"list":"bullet"}}])j");
}

// In the first row the inserted newline ends the line holding "ab", so that line loses the header,
// and "cd" keeps it because the original newline now follows it. The second row removes "bc" and
// puts "Z" in its place.
TEST(QuillController, InsertingADeltaSplitsTheLineItLandsIn) {
  struct Case {
    // Offsets into "abcd\n"; equal values mean a caret, so nothing is removed.
    int start, end;
    const char* inserted;
    const char* document;
  } cases[] = {
      // The "\n" ends the line with its own attributes; the rest of the line keeps the header.
      {2, 2, R"j([{"insert":"X\n","attributes":{"bold":true}}])j",
       R"j([{"insert":"ab"},{"insert":"X\n","attributes":{"bold":true}},{"insert":"cd"},{"insert":"\n","attributes":{"header":1}}])j"},
      {1, 3, R"j([{"insert":"Z"}])j", R"j([{"insert":"aZd"},{"insert":"\n","attributes":{"header":1}}])j"},
      {0, 0, R"j([{"insert":{"image":"p"}}])j",
       R"j([{"insert":{"image":"p"}},{"insert":"abcd"},{"insert":"\n","attributes":{"header":1}}])j"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inserted);
    // A new controller for each row keeps one row's undo steps out of the next.
    quill::QuillController controller;
    controller.setDelta(Json::parse(R"j([{"insert":"abcd"},{"insert":"\n","attributes":{"header":1}}])j"));
    quill::replaceSelectionWithDelta(controller, Json::parse(c.inserted), {c.start, c.end});
    EXPECT_EQ(controller.delta().dump(), c.document);
    // Removing the selection and inserting the delta must count as one step, since a single undo
    // has to restore the loaded text.
    controller.undo();
    EXPECT_EQ(controller.delta().dump(), R"j([{"insert":"abcd"},{"insert":"\n","attributes":{"header":1}}])j");
  }
}

// The caret lands at the start plus the inserted length: 2 + 4 = 6, whatever the length of the
// text that was replaced.
TEST(QuillController, ReplacingASelectionPutsTheCaretAfterTheDelta) {
  quill::QuillController controller;
  controller.setDelta(Json::parse(R"j([{"insert":"0123456789\n"}])j"));
  quill::replaceSelectionWithDelta(controller, Json::parse(R"j([{"insert":"abcd"}])j"), {2, 5});
  EXPECT_EQ(controller.selection(), (quill::QuillSelection{6, 6}));
  EXPECT_EQ(controller.delta().dump(), R"j([{"insert":"01abcd56789\n"}])j");
  // An emoji is two positions.
  quill::replaceSelectionWithDelta(controller, Json::parse(R"j([{"insert":"😀"}])j"), {6, 6});
  // Positions count UTF-16 units and the emoji is a surrogate pair, so the caret goes from 6 to 8.
  EXPECT_EQ(controller.selection(), (quill::QuillSelection{8, 8}));
  EXPECT_EQ(controller.plainText(6, 8), QStringLiteral("😀"));
}

// Loading a delta replaces the controller's document, so a subscription tied to the first document
// would go silent after setDelta. The hook has to move to the new document, and to a new
// controller when it is given one.
TEST(QuillController, ChangesAreFollowedAcrossDocumentReplacement) {
  quill::QuillController first, second;
  QObject view;
  // Two counters tell the first callback from the one handed over later.
  int calls = 0, newestCalls = 0;
  // The returned hook is kept because the test later updates it and then deletes it.
  quill::QuillDocumentChanges* hook = quill::useQuillDocumentChanges(
      &first, [&] { ++calls; }, &view);
  first.replaceText(0, 0, Json::parse(R"j([{"insert":"a"}])j"));
  EXPECT_EQ(calls, 1);
  QSignalSpy replaced(&first, &quill::QuillController::documentReplaced);
  first.setDelta(Json::parse(R"j([{"insert":"loaded\n"}])j"));
  EXPECT_EQ(replaced.count(), 1);
  // The count is taken after loading, so the test does not depend on how often the load itself
  // calls back.
  const int afterLoad = calls;
  first.replaceText(0, 0, Json::parse(R"j([{"insert":"b"}])j"));
  EXPECT_EQ(calls, afterLoad + 1) << "the replacing document is followed";
  // A rebuild hands the newest callback; another controller moves the subscription.
  hook->update(&second, [&] { ++newestCalls; });
  // The hook has left the first controller, so this edit must raise neither counter.
  first.replaceText(0, 0, Json::parse(R"j([{"insert":"c"}])j"));
  second.replaceText(0, 0, Json::parse(R"j([{"insert":"d"}])j"));
  EXPECT_EQ(calls, afterLoad + 1);
  EXPECT_EQ(newestCalls, 1);
  // Deleting the hook ends the subscription: the edit that follows leaves the count at 1.
  delete hook;
  second.replaceText(0, 0, Json::parse(R"j([{"insert":"e"}])j"));
  EXPECT_EQ(newestCalls, 1);
}

}  // namespace
}  // namespace vx::test
