// Formatting a controller's document by attribute, as the editor's toolbar does: inline keys over
// text (embedded objects stay what they are), block keys over every line a range touches, and the
// range of the link at an offset.

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>

#include "rich_text/quill_controller.h"

namespace vx::test {
namespace {

namespace quill = views::quill;

std::unique_ptr<quill::QuillController> withDelta(const char* delta) {
  auto controller = std::make_unique<quill::QuillController>();
  controller->setDelta(Json::parse(delta));
  return controller;
}

TEST(ControllerFormat, InlineKeysKeepEmbedsAndOtherAttributes) {
  auto c = withDelta(R"([{"insert":"ab","attributes":{"italic":true}},{"insert":{"image":"x"}},{"insert":"cd\n"}])");
  c->format(1, 4, "bold", true);
  EXPECT_EQ(
      c->delta().dump(),
      R"([{"insert":"a","attributes":{"italic":true}},{"insert":"b","attributes":{"italic":true,"bold":true}},)"
      R"({"insert":{"image":"x"},"attributes":{"bold":true}},{"insert":"c","attributes":{"bold":true}},{"insert":"d\n"}])");
  c->format(0, 6, "bold", Json());
  c->format(0, 6, "italic", Json());
  EXPECT_EQ(c->delta().dump(), R"([{"insert":"ab"},{"insert":{"image":"x"}},{"insert":"cd\n"}])");
  c->undo();
  EXPECT_EQ(c->inlineAttributesAt(0).dump(), R"({"italic":true})") << "one change is one undo step";
}

// The editor's spacing: half a pixel above every line, list lines 1.55 high unless a line sets its
// own height; none of it is stored, and a line taken out of a list is single-spaced again.
TEST(ControllerFormat, LinesTakeTheEditorsSpacingWhichIsNeverStored) {
  const char* stored = R"([{"insert":"one\ntwo"},{"insert":"\n","attributes":{"list":"bullet"}},{"insert":"three"},)"
                       R"({"insert":"\n","attributes":{"list":"ordered","line-height":2}}])";
  auto c = withDelta(stored);
  const auto format = [&](int line) { return c->document()->findBlockByNumber(line).blockFormat(); };
  for (int line = 0; line < 3; ++line) EXPECT_DOUBLE_EQ(format(line).topMargin(), 0.5) << line;
  EXPECT_EQ(format(0).lineHeightType(), int(QTextBlockFormat::SingleHeight));
  EXPECT_EQ(format(1).lineHeightType(), int(QTextBlockFormat::ProportionalHeight));
  EXPECT_DOUBLE_EQ(format(1).lineHeight(), 155);
  EXPECT_DOUBLE_EQ(format(2).lineHeight(), 200);
  EXPECT_EQ(c->delta(), Json::parse(stored));

  c->format(0, 0, "list", "bullet");
  EXPECT_DOUBLE_EQ(format(0).lineHeight(), 155);
  c->format(0, 0, "list", Json());
  EXPECT_EQ(format(0).lineHeightType(), int(QTextBlockFormat::SingleHeight));
  EXPECT_DOUBLE_EQ(format(0).topMargin(), 0.5);
  // Pasted lines take the spacing too.
  c->replaceText(0, 0, Json::parse(R"([{"insert":"new"},{"insert":"\n","attributes":{"list":"bullet"}}])"));
  EXPECT_DOUBLE_EQ(format(0).lineHeight(), 155);
  EXPECT_DOUBLE_EQ(format(0).topMargin(), 0.5);
  EXPECT_EQ(c->delta(),
            Json::parse(std::string(R"([{"insert":"new"},{"insert":"\n","attributes":{"list":"bullet"}},)") +
                        std::string(stored).substr(1)));
}

TEST(ControllerFormat, BlockKeysFormatEveryLineTheRangeTouches) {
  auto c = withDelta(R"([{"insert":"one\ntwo\nthree\n"}])");
  c->format(2, 5, "list", "ordered");
  EXPECT_EQ(c->delta().dump(), R"([{"insert":"one"},{"insert":"\n","attributes":{"list":"ordered"}},{"insert":"two"},)"
                               R"({"insert":"\n","attributes":{"list":"ordered"}},{"insert":"three\n"}])");
  EXPECT_EQ(c->blockAttributesAt(8).dump(), "{}");
}

TEST(ControllerFormat, LinkRangeCoversTheOneLinkAroundAnOffset) {
  auto c = withDelta(
      R"([{"insert":"ab"},{"insert":"cd","attributes":{"link":"x.org"}},{"insert":"ef","attributes":{"link":"x.org","bold":true}},)"
      R"({"insert":"gh","attributes":{"link":"y.org"}},{"insert":"\n"},{"insert":"ij","attributes":{"link":"x.org"}},{"insert":"\n"}])");
  // Attributes around it may differ; another link or a line end ends it.
  EXPECT_EQ(c->linkRangeAt(4), (quill::QuillSelection{2, 6}));
  EXPECT_EQ(c->linkRangeAt(2), (quill::QuillSelection{2, 6}));
  EXPECT_EQ(c->linkRangeAt(7), (quill::QuillSelection{6, 8}));
  EXPECT_EQ(c->linkRangeAt(9), (quill::QuillSelection{9, 11}));
  EXPECT_FALSE(c->linkRangeAt(1));
  EXPECT_FALSE(c->linkRangeAt(8)) << "the line end carries no link";
}

}  // namespace
}  // namespace vx::test
