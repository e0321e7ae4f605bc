#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "painting/graph/orb_circle_layout.h"

using namespace vx;
using namespace vx::graph;

namespace {

struct BoxCase {
  std::optional<double> width, height;
  bool compact;
  double k, scaleWidth, gap, circleSide, viewHeight, scaleHeight;
};

}  // namespace

TEST(OrbCircleLayout, BoxesGiveTheScaleGapAndCircle) {
  const double k1200 = 800.0 / 610;
  const BoxCase cases[] = {
      // compact: no factor, no minimum side, the scale follows the whole height
      {390, 300, true, 1, 82, 4, 300, 300, 276},
      {1200, 800, false, k1200, 142 * k1200, 48 * k1200, 800, 800, 736},
      // unbounded: 700 x 520 assumed, the factor stays 1, the view is as high as the circle
      {std::nullopt, std::nullopt, false, 1, 142, 48, 510, 510, 469.2},
      {std::nullopt, 400, false, 0.75, 106.5, 36, 400, 400, 368},
      // a tall narrow box: the side never drops below 280 when not compact
      {450, 1000, false, 0.75, 106.5, 36, 307.5, 1000, 282.9},
      {420, 200, false, 0.75, 106.5, 36, 280, 200, 257.6},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width.value_or(-1) << " x " << c.height.value_or(-1));
    const auto l = OrbCircleLayout::fromBox(c.width, c.height);
    EXPECT_EQ(l.compact, c.compact);
    EXPECT_NEAR(l.k, c.k, 1e-9);
    EXPECT_NEAR(l.scaleWidth, c.scaleWidth, 1e-9);
    EXPECT_NEAR(l.gap, c.gap, 1e-9);
    EXPECT_NEAR(l.circleSide, c.circleSide, 1e-9);
    EXPECT_NEAR(l.height, c.viewHeight, 1e-9);
    EXPECT_NEAR(l.scaleHeight, c.scaleHeight, 1e-9);
  }
}

TEST(OrbCircleLayout, RowPlacement) {
  // Bounded: the row starts at the left and the ring takes the rest, square and centred.
  const auto bounded = OrbCircleLayout::fromBox(1200, 800);
  const QRectF box(0, 0, 1200, 800);
  EXPECT_DOUBLE_EQ(bounded.scaleRect(box).left(), 0);
  EXPECT_DOUBLE_EQ(bounded.scaleRect(box).top(), (800 - 736) / 2.0);
  const QRectF chart = bounded.chartRect(box);
  EXPECT_DOUBLE_EQ(chart.width(), 800);
  EXPECT_DOUBLE_EQ(chart.height(), 800);
  const double rest = 1200 - bounded.scaleWidth - bounded.gap;
  EXPECT_NEAR(chart.left(), bounded.scaleWidth + bounded.gap + (rest - 800) / 2, 1e-9);

  // Unbounded: a 700-wide row of 142 + 48 + 510, centred in whatever box it is drawn into.
  const auto free = OrbCircleLayout::fromBox(std::nullopt, std::nullopt);
  EXPECT_EQ(free.size(), QSizeF(700, 510));
  const QRectF wide(0, 0, 900, 510);
  EXPECT_DOUBLE_EQ(free.scaleRect(wide).left(), 100);
  EXPECT_EQ(free.chartRect(wide), QRectF(290, 0, 510, 510));
}

TEST(OrbRingGeometry, SmallConstantsBelow220) {
  struct Case {
    double side;
    bool small;
    double outer, hub, label, divider, outline, hubOutline;
  };
  const Case cases[] = {
      {219, true, 0.36 * 219, 0.26 * 0.36 * 219, 1.14 * 0.36 * 219, 0.8, 1.5, 1},
      {220, false, 0.40 * 220, 0.22 * 0.40 * 220, 1.08 * 0.40 * 220, 1.25, 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    const auto g = OrbRingGeometry::of(QSizeF(c.side, c.side + 50));  // the shorter side counts
    EXPECT_EQ(g.small, c.small);
    EXPECT_DOUBLE_EQ(g.outerRadius, c.outer);
    EXPECT_DOUBLE_EQ(g.hubRadius, c.hub);
    EXPECT_DOUBLE_EQ(g.labelRadius, c.label);
    EXPECT_EQ(g.dividerWidth, c.divider);
    EXPECT_EQ(g.outlineWidth, c.outline);
    EXPECT_EQ(g.hubOutlineWidth, c.hubOutline);
    EXPECT_EQ(g.centre, QPointF(c.side / 2, (c.side + 50) / 2));
  }
}

TEST(OrbRingGeometry, LabelSize) {
  // A stand-in for the font: every character 0.6 of the size wide.
  const auto measure = [](const QString& text, double size) { return 0.6 * size * text.size(); };
  const std::vector<QString> names = {
      "Small Intestine", "Triple Energizer", "Large Intestine", "Spleen", "Liver",       "Kidney",
      "Bladder",         "Gall Bladder",     "Stomach",         "Lung",   "Pericardium", "Heart"};
  // 140: starts at 0.044 x 140 = 6.16, below the floor, and stays although the names overflow.
  const auto g140 = OrbRingGeometry::of(QSizeF(140, 140));
  const double arc140 = g140.labelRadius * (2 * M_PI / 12) * 0.92;
  ASSERT_GT(measure("Triple Energizer", 6.16), arc140);
  EXPECT_NEAR(resolveOrbLabelSize(g140, names, measure), 6.16, 1e-9);
  // 200: starts at 7.5 (the cap), shrinks for the widest name down to the 6.5 floor.
  EXPECT_DOUBLE_EQ(resolveOrbLabelSize(OrbRingGeometry::of(QSizeF(200, 200)), names, measure), 6.5);
  // 800: starts at 20; "Triple Energizer" (16 characters) sets the size so that it just fits.
  const auto g800 = OrbRingGeometry::of(QSizeF(800, 800));
  const double arc800 = g800.labelRadius * (2 * M_PI / 12) * 0.92;
  EXPECT_NEAR(resolveOrbLabelSize(g800, names, measure), arc800 / (0.6 * 16), 1e-9);
  // Short names that fit keep the start size; a large canvas is capped at 26.
  EXPECT_DOUBLE_EQ(resolveOrbLabelSize(OrbRingGeometry::of(QSizeF(2000, 2000)), {"Lung"}, measure), 26);
  EXPECT_DOUBLE_EQ(resolveOrbLabelSize(g800, {}, measure), 20);
}

TEST(OrbSlices, FillFraction) {
  struct Case {
    bool expert;
    double value, fraction;
  };
  for (const Case& c :
       {Case{true, 0.02, 0.08}, Case{true, 1.3, 1}, Case{true, 0.5, 0.5}, Case{false, 0.02, 1}, Case{false, 0.5, 1}})
    EXPECT_DOUBLE_EQ(orbFillFraction(c.expert, c.value), c.fraction) << c.expert << " " << c.value;
}

TEST(OrbArcedLabel, UpperLabelsRunClockwiseLowerOnesCounterClockwise) {
  const std::vector<double> widths = {10, 20, 10};
  const double r = 100;
  // Upper half (straight up): left to right is clockwise, the first glyph at the smaller angle.
  const auto up = arcedLabelGlyphs(widths, r, -M_PI / 2);
  ASSERT_EQ(up.size(), 3u);
  EXPECT_NEAR(up[0].angle, -M_PI / 2 - 15.0 / r, 1e-12);
  EXPECT_NEAR(up[1].angle, -M_PI / 2, 1e-12);
  EXPECT_NEAR(up[2].angle, -M_PI / 2 + 15.0 / r, 1e-12);
  EXPECT_NEAR(up[1].rotation, 0, 1e-12);  // upright at the top
  // Lower half (straight down): the text runs counter-clockwise and is turned half a turn more,
  // so that it reads upright.
  const auto down = arcedLabelGlyphs(widths, r, M_PI / 2);
  EXPECT_NEAR(down[0].angle, M_PI / 2 + 15.0 / r, 1e-12);
  EXPECT_NEAR(down[2].angle, M_PI / 2 - 15.0 / r, 1e-12);
  EXPECT_NEAR(std::remainder(down[1].rotation, 2 * M_PI), 0, 1e-12);
  // On the horizontal axis (sin = 0) a label counts as upper.
  const auto side = arcedLabelGlyphs(widths, r, 0);
  EXPECT_LT(side[0].angle, side[2].angle);
  EXPECT_NEAR(side[1].rotation, M_PI / 2, 1e-12);
  // Nothing to draw for an empty label.
  EXPECT_TRUE(arcedLabelGlyphs({}, r, 0).empty());
}

TEST(OrbScoreScale, CaretHeldWithinTheScale) {
  struct Case {
    double score, top;
  };
  // A scale 300 high with a caret 20 high: the caret's middle marks the score.
  for (const Case& c : {Case{120, -10}, Case{100, -10}, Case{57, 0.43 * 300 - 10}, Case{0, 290}, Case{-5, 290}})
    EXPECT_NEAR(orbCaretTop(c.score, 300, 20), c.top, 1e-9) << c.score;
}
