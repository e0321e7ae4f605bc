// Formatting a controller's document by attribute, as the editor's toolbar does: inline keys over
// text (embedded objects stay what they are), block keys over every line a range touches, and the
// range of the link at an offset.

#include <gtest/gtest.h>

#include "views/shared/quill_editor/quill_controller.h"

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
