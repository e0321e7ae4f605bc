// Skeleton placeholders: the size of each shape with and without its sizes, what each holds, the
// multi-line programming error, the moving shimmer, and the six shapes on screen.

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "support/screen_test.h"
#include "utils/constants/colors.h"
#include "views/shared/icons/status_icon.h"
#include "views/shared/loading/load_indicator.h"
#include "views/shared/loading/skeleton_loader.h"
#include "views/shared/theme/theme.h"

using namespace vx;
using namespace vx::views;
using namespace std::chrono_literals;

namespace {

using T = SkeletonType;
using Options = SkeletonLoader::Options;

class SkeletonTest : public test::ScreenTest {};

TEST_F(SkeletonTest, EachShapeHasItsSize) {
  const struct {
    const char* name;
    Options options;
    // A size left out falls back by shape. Bars are 200 by 20, so 3.7 lines give 3 × (20 + 10) =
    // 90. The icon line is 7.5 + 19 + 12 + 100 = 138.5, rounded up to 139. A circle given only a
    // height uses it for the width as well, and an image without a height is 200 high.
    QSize size;
    // The spinner takes 0.45 of the width, or of the height when no width is given: 20 gives 9, 40
    // gives 18, 60 gives 27. The image's icon takes 0.4 of a given width, so 300 gives 120, and is
    // 50 otherwise.
    QSize part;  // the icon or spinner inside, when the shape has one
  } table[] = {
      {"single line, defaults", {.type = T::singleLine}, {200, 20}, {}},
      {"single line, sized", {.type = T::singleLine, .width = 90, .height = 12}, {90, 12}, {}},
      {"multi-line: 3.7 lines are 3 bars with 10 below each",
       {.type = T::multiLine, .count = 3.7, .width = 150},
       {150, 90},
       {}},
      {"multi-line: no lines", {.type = T::multiLine, .count = 0}, {200, 0}, {}},
      {"icon line: 7.5 + 19 + 12 + the bar", {.type = T::iconLine, .width = 100}, {139, 19}, {}},
      {"loading circle, no sizes: 20", {.type = T::loadingCircle}, {20, 20}, {9, 9}},
      {"loading circle, only a height of 40", {.type = T::loadingCircle, .height = 40}, {40, 40}, {18, 18}},
      {"loading circle, width wins for the spinner",
       {.type = T::loadingCircle, .width = 60, .height = 30},
       {60, 30},
       {27, 27}},
      {"image, width 300 and no height", {.type = T::image, .width = 300}, {300, 200}, {120, 120}},
      {"image, no width: a 50-pixel icon", {.type = T::image, .height = 80}, {200, 80}, {50, 50}},
      {"translucent, defaults", {.type = T::translucent}, {200, 200}, {}},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    SkeletonLoader skeleton(row.options);
    EXPECT_EQ(skeleton.size(), row.size);
    QWidget* part = nullptr;
    if (row.options.type == T::loadingCircle) part = skeleton.findChild<LoadIndicator*>();
    if (row.options.type == T::image) part = skeleton.findChild<StatusIcon*>();
    // A default QSize is -1 by -1 and counts as empty, so rows without a part stop here, before
    // the assertion that one was found.
    if (row.part.isEmpty()) continue;
    ASSERT_TRUE(part);
    EXPECT_EQ(part->size(), row.part);
    // The part must be centred both ways, also in the 60 by 30 circle, where a spinner merely
    // placed at the left would still fit.
    EXPECT_EQ(part->geometry().center(), skeleton.rect().center());
  }
}

TEST_F(SkeletonTest, TheSpinnerIsThinAndTheImageIconGrey) {
  SkeletonLoader circle({.type = T::loadingCircle, .width = 40});
  EXPECT_DOUBLE_EQ(circle.findChild<LoadIndicator*>()->strokeWidth(), 2);
  SkeletonLoader image({.type = T::image});
  EXPECT_EQ(image.findChild<StatusIcon*>()->color(), iconGreyColor);
}

TEST_F(SkeletonTest, AMultiLineSkeletonWithoutACountIsAProgrammingError) {
  // Leaving the count out differs from a count of 0, which the table above accepts as a skeleton
  // of height 0.
  EXPECT_THROW(SkeletonLoader({.type = T::multiLine}), std::invalid_argument);
}

TEST_F(SkeletonTest, TheChildLiesOverTheSingleLineAndTranslucentShapesOnly) {
  for (T type : {T::singleLine, T::translucent, T::iconLine}) {
    auto* label = new QLabel("inside");
    SkeletonLoader skeleton({.type = type, .width = 120, .height = 30, .child = label});
    processEvents();
    // The icon line is the counter-example: it is given a label like the others but must not hold
    // it, so the label pointer is used only when this is true.
    const bool holds = type != T::iconLine;
    EXPECT_EQ(skeleton.findChild<QLabel*>() != nullptr, holds) << int(type);
    if (holds) {
      // The child covers the whole shape from its top-left corner, not just the size its own text
      // would need.
      EXPECT_EQ(label->geometry(), QRect(0, 0, 120, 30));
    }
  }
}

TEST_F(SkeletonTest, TheShimmerSweepsOncePerSecondWhileShown) {
  SkeletonLoader skeleton({.type = T::singleLine, .width = 300});
  skeleton.show();
  processEvents();
  // Draws the skeleton as it stands at the moment of the call, so two frames can be compared with
  // time advanced between them.
  auto frame = [&] { return skeleton.grab().toImage(); };
  const QImage start = frame();
  // Grey where the band is not.
  EXPECT_EQ(start.pixelColor(150, 10), skeletonColor);
  // Eased in, the band's middle reaches the middle of the bar after about 0.57 s.
  advance(576ms);
  const QImage later = frame();
  EXPECT_NE(later, start);
  EXPECT_GT(later.pixelColor(150, 10).lightness(), skeletonColor.lightness() + 5) << "the band crosses the middle";
  // This value runs evenly with time, 576 ms of a 1000 ms period being 0.576; the easing applies
  // only to where the band is drawn.
  EXPECT_NEAR(skeleton.shimmerValue(), 0.576, 0.02);
  advance(1000ms);
  // In all 1576 ms have passed, and the value starts again from 0 at each full second, so it is
  // back at 0.576.
  EXPECT_NEAR(skeleton.shimmerValue(), 0.576, 0.02) << "one period later";
  skeleton.hide();
  advance(300ms);
  // Had it kept running, 300 ms more would have brought it to about 0.876.
  EXPECT_NEAR(skeleton.shimmerValue(), 0.576, 0.02) << "resting while hidden";
}

TEST_F(SkeletonTest, TheSixShapesOnScreen) {
  QWidget page;
  page.setObjectName("skeletons");
  std::vector<SkeletonLoader*> shapes;
  // Notes each loader in the order it is made and passes it through, so it can be added to a
  // layout in the same expression. The loop at the end depends on that order.
  const auto shape = [&shapes](SkeletonLoader* loader) {
    shapes.push_back(loader);
    return loader;
  };
  theme::apply(&page);
  // The page has to paint its own palette colour, because the ink check below takes that colour as
  // the background.
  page.setAutoFillBackground(true);
  auto* column = new QVBoxLayout(&page);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(16);
  auto* lines = new QHBoxLayout;
  lines->addWidget(shape(new SkeletonLoader({.type = T::singleLine})));
  lines->addWidget(shape(new SkeletonLoader({.type = T::iconLine, .width = 160})));
  lines->addStretch();
  column->addLayout(lines);
  auto* blocks = new QHBoxLayout;
  blocks->setSpacing(24);
  // Without the top alignment the layout could stretch a block to the height of the tallest in the
  // row.
  blocks->addWidget(shape(new SkeletonLoader({.type = T::multiLine, .count = 4, .width = 220})), 0, Qt::AlignTop);
  blocks->addWidget(shape(new SkeletonLoader({.type = T::loadingCircle, .height = 40})), 0, Qt::AlignTop);
  blocks->addWidget(shape(new SkeletonLoader({.type = T::image, .width = 180, .height = 140})), 0, Qt::AlignTop);
  // The translucent shape gets a dark block of its own to stand on, in a colour the check below
  // can name.
  auto* over = new QWidget;
  over->setAutoFillBackground(true);
  QPalette dark = over->palette();
  dark.setColor(QPalette::Window, primaryColor);
  over->setPalette(dark);
  auto* overLayout = new QVBoxLayout(over);
  overLayout->addWidget(shape(new SkeletonLoader({.type = T::translucent, .width = 160, .height = 120})));
  blocks->addWidget(over, 0, Qt::AlignTop);
  blocks->addStretch();
  column->addLayout(blocks);
  column->addStretch();
  showAt(&page, QSize(1000, 320));
  const QImage image = screenshot(&page, "kit", "skeletons");
  // Every shape is drawn in its place, on the page's colour or on the dark block behind the last.
  ASSERT_EQ(shapes.size(), 6u);
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    SkeletonLoader* loader = shapes[i];
    const QRect box = test::rectIn(loader, &page);
    ASSERT_FALSE(box.isEmpty());
    // The translucent loader was made last, so it alone is measured against the dark block. A
    // shape added after it would be compared with the wrong colour.
    const QColor under = loader == shapes.back() ? primaryColor : page.palette().color(QPalette::Window);
    const QRect ink = test::inkBounds(image, box, under, 6);
    // The drawn part has to span a fair share of the box and not just a few stray pixels: for the
    // 160 by 120 shape, more than 53 across and more than 30 down.
    EXPECT_GT(ink.width(), box.width() / 3) << "shape " << i;
    EXPECT_GT(ink.height(), box.height() / 4) << "shape " << i;
  }
}

}  // namespace
