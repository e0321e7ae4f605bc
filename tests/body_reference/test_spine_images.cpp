/*
 * Checks how the pictures of a spine graph are named, read and kept. The fixture writes two small
 * overlays, with or without the background, and load() asks for a set by a map from index to
 * level. One loader serves a whole test, so repeated loads show what it remembers, and the tests
 * count database queries or log lines to see it.
 */
#include "body_reference_support.h"
#include "core/body_reference/spine_image_loader.h"
#include "pictures.h"

using namespace vx;
using namespace vx::test;
using reference_assets::Picture;

namespace {

class SpineImagesTest : public ReferenceTest {
protected:
  void withPictures(bool background) {
    QList<Picture> pictures{Picture{"Spine_24_01", smallPng(3, 3)}, Picture{"Spine_03_02", smallPng(4, 4)}};
    if (background)
      pictures << Picture{"Spine_bg", reference_assets::encodePng(reference_assets::renderPicture("Spine_bg"))};
    writeImages(pictures);
  }
  SpineImageSet load(QMap<int, int> levels) { return run(loader.loadSet(std::move(levels))); }

  SpineImageLoader loader;
};

TEST_F(SpineImagesTest, NamesOverlaysByIndexAndDegree) {
  struct Case {
    int index, level;
    QString name;
  };
  // Both numbers are padded to two digits, and level 5 is held at 3, giving "Spine_12_03".
  for (const Case& c :
       {Case{7, 2, "Spine_07_02"}, Case{12, 5, "Spine_12_03"}, Case{0, 1, "Spine_00_01"}, Case{24, 3, "Spine_24_03"}})
    EXPECT_EQ(SpineImageLoader::overlayName(c.index, c.level), c.name);
}

TEST_F(SpineImagesTest, SkipsLevelZeroAndIndicesOutsideTheSpine) {
  withPictures(true);
  // Level 0 and index 30 both yield no overlay, yet the background still comes with its size.
  const SpineImageSet none = load({{3, 0}, {30, 2}});
  EXPECT_TRUE(none.overlays.isEmpty());
  ASSERT_TRUE(none.background);
  EXPECT_EQ(none.width, 600.0);
  EXPECT_EQ(none.height, 1600.0);

  // 24 is the last valid index, so 25 is dropped.
  const SpineImageSet set = load({{24, 1}, {25, 1}, {3, 2}});
  EXPECT_EQ(set.overlays.keys(), (QList<int>{3, 24}));
  EXPECT_EQ(set.overlays.value(24), smallPng(3, 3));
}

TEST_F(SpineImagesTest, TheBackgroundIsReadOnceAndEveryLoadGetsItWhole) {
  withPictures(true);
  // Counting must start before the first load, or the one read of the background would be missed.
  countQueries(run(ImageSelector::getDatabaseHelper()), "Images");
  const SpineImageSet first = load({});
  ASSERT_TRUE(first.background);
  ASSERT_FALSE(first.background->isEmpty());
  // A second graph of the same loader, e.g. after a step to another exam.
  for (int i = 0; i < 2; ++i) {
    const SpineImageSet again = load({{24, 1}});
    EXPECT_EQ(again.background, first.background);
    EXPECT_EQ(again.width, first.width);
  }
  EXPECT_EQ(queries(), 2);  // the background once, the overlay once
}

TEST_F(SpineImagesTest, AMissingBackgroundIsLoggedOnceAndStaysMissing) {
  withPictures(false);
  for (int i = 0; i < 2; ++i) {
    const SpineImageSet set = load({{24, 1}});
    EXPECT_EQ(set.background, std::nullopt);
    EXPECT_EQ(set.width, std::nullopt);
    EXPECT_EQ(set.overlays.size(), 1);
  }
  // Two loads leave a single line, and the overlay still arrives without its background.
  EXPECT_EQ(log->lines, QStringList{"ERROR: Failed to load spine image 'Spine_bg': No image 'Spine_bg' found."});
  EXPECT_TRUE(remote.logs.isEmpty());
}

TEST_F(SpineImagesTest, AnOverlayIsReadOnceAndAMissingOneIsAskedForAgain) {
  withPictures(true);
  countQueries(run(ImageSelector::getDatabaseHelper()), "Images");
  ASSERT_TRUE(run(loader.getOverlay(24, 1)));
  EXPECT_EQ(queries(), 1);
  EXPECT_EQ(run(loader.getOverlay(24, 1)), smallPng(3, 3));
  EXPECT_EQ(queries(), 1);
  EXPECT_EQ(run(loader.getOverlay(5, 1)), std::nullopt);
  EXPECT_EQ(run(loader.getOverlay(5, 1)), std::nullopt);
  // One query for the overlay that was found, plus one for each of the two requests for the
  // missing one.
  EXPECT_EQ(queries(), 3);
}

}  // namespace
