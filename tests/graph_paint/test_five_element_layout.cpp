/*
 * Checks the geometry of the five element graph without painting: its dimensions, the segments and
 * state colours of the elements, and the ends of a slanted ring segment. All lengths scale from an
 * image of 565, so the expected values are written as fractions of it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "painting/graph/five_element_layout.h"

using namespace vx;
using namespace vx::graph;

TEST(FiveElementGraphDimensions, FixedAndFollowingTheBox) {
  struct Case {
    const char* name;
    FiveElementGraphDimensions d;
    double image, circle, text, scale;
  };
  // The shorter side of the box decides: 900 x 600 gives an image of 600 and a circle of 600 x 348
  // / 565 = 369.557. Without constraints the full size is used.
  const Case cases[] = {
      {"half", FiveElementGraphDimensions::fixed(true), 282.5, 174, 164, 0.5},
      {"full", FiveElementGraphDimensions::fixed(false), 565, 348, 328, 1},
      {"900 x 600", FiveElementGraphDimensions::fromConstraints(900, 600), 600, 600 * 348 / 565.0, 600 * 328 / 565.0,
       600 / 565.0},
      // the 280 minimum, larger than the box
      {"200 x 500", FiveElementGraphDimensions::fromConstraints(200, 500), 280, 280 * 348 / 565.0, 280 * 328 / 565.0,
       280 / 565.0},
      {"unbounded", FiveElementGraphDimensions::fromConstraints(std::nullopt, std::nullopt), 565, 348, 328, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(c.d.imageSize, c.image);
    EXPECT_DOUBLE_EQ(c.d.circleSize, c.circle);
    EXPECT_DOUBLE_EQ(c.d.textSize, c.text);
    EXPECT_DOUBLE_EQ(c.d.scale, c.scale);
  }
  EXPECT_NEAR(FiveElementGraphDimensions::fromConstraints(900, 600).circleSize, 369.557, 1e-3);
  // Half size: element circles of radius 0.186 x 174.
  EXPECT_NEAR(fiveElementCircleRadius(FiveElementGraphDimensions::fixed(true).circleSize), 32.364, 1e-9);
  EXPECT_NEAR(FiveElementGraphDimensions::fromConstraints(900, 600).scale, 1.0619, 1e-4);
}

TEST(FiveElements, RingsTurnOnceAndStatesColourThem) {
  for (const FiveElement& e : fiveElements()) {
    double turns = 0;
    // Sweeps are fractions of a turn, so a ring without gaps or overlaps adds up to 1.
    for (const auto& s : e.segments) turns += s.sweep;
    EXPECT_NEAR(turns, 1, 1e-9) << e.name.toStdString();
  }
  struct Case {
    const char* state;
    QRgb color;
  };
  // Case is ignored, and an empty or unknown state takes the colour of Split.
  for (const Case& c : {Case{"High", 0xFFE24C43}, Case{"LOW", 0xFF456EB5}, Case{"normal", 0xFF5B8C5E},
                        Case{"Split", 0xFF9775A9}, Case{"", 0xFF9775A9}, Case{"unknown", 0xFF9775A9}})
    EXPECT_EQ(fiveElementStateColor(c.state).rgba(), c.color) << c.state;
}

TEST(FiveElements, AngledSegmentEnds) {
  // Radial ends (90 degrees): the inner arc spans the same angles as the outer one.
  const auto radial = angledSegment(10, 4, 0.5, 1.0, 90, 90);
  EXPECT_DOUBLE_EQ(radial.outerRadius, 12);
  EXPECT_DOUBLE_EQ(radial.innerRadius, 8);
  EXPECT_DOUBLE_EQ(radial.innerStart, 1.5);
  EXPECT_DOUBLE_EQ(radial.innerSweep, -1.0);
  // Slanted ends: the inner arc starts (90 - e2) degrees early and ends (90 - e1) late.
  const auto slanted = angledSegment(10, 4, 0.5, 1.0, 87, 96);
  // Angles in radians, signed: 96 degrees gives -6, so the inner arc starts at 1.5 + 0.1047 =
  // 1.6047 and ends at 0.5 + 0.0524 = 0.5524.
  const double d1 = 3 * M_PI / 180, d2 = -6 * M_PI / 180;
  EXPECT_NEAR(slanted.innerStart, 1.5 - d2, 1e-12);
  EXPECT_NEAR(slanted.innerStart + slanted.innerSweep, 0.5 + d1, 1e-12);
}
