/*
 * Pins the colour lookups and the table of unusual treatment points to literal values, including
 * inputs that match no entry and get a default.
 */
#include <gtest/gtest.h>

#include "utils/constants/colors.h"
#include "utils/constants/unusual_treatment_point.h"

using vx::GraphingColor;

TEST(Colors, ToColorReadsSixAndEightDigitsAndFallsBackToWhite) {
  // Three digits are not expanded but give opaque white. Eight digits are read alpha first, and
  // six digits get alpha FF.
  EXPECT_EQ(vx::toColor("#ABC").rgba(), 0xFFFFFFFFu);
  EXPECT_EQ(vx::toColor("80FF0000").rgba(), 0x80FF0000u);
  EXPECT_EQ(vx::toColor("#C5CDD8").rgba(), 0xFFC5CDD8u);
}

TEST(Colors, BarColorByStateInCapitals) {
  struct Case {
    const char* state;
    QRgb rgb;
  };
  // Case is ignored but spaces are not trimmed: "HIGH" gets the high colour, while "High " with
  // its trailing space falls to the same colour as "Normal" and the empty state.
  const Case cases[] = {{"split", 0xFF9775A9}, {"Split", 0xFF9775A9},  {"Low", 0xFF456EB5}, {"HIGH", 0xFFE24C43},
                        {"High ", 0xFF5B8C5E}, {"Normal", 0xFF5B8C5E}, {"", 0xFF5B8C5E}};
  for (const auto& c : cases) {
    const auto colors = GraphingColor::getBarColor(c.state);
    EXPECT_EQ(colors[0].rgba(), c.rgb) << c.state;
    EXPECT_EQ(colors[1].rgb(), colors[0].rgb()) << c.state;
    // 204 is 80 % of 255, so the second colour is the first one made partly transparent.
    EXPECT_EQ(colors[1].alpha(), 204) << c.state;
  }
}

TEST(Colors, ElementColorMatchesExactly) {
  EXPECT_EQ(GraphingColor::elementColor("Fire").rgba(), 0xFFD1A39Fu);
  EXPECT_EQ(GraphingColor::elementColor("Emperor Fire").rgba(), 0xFFE8C5C1u);
  EXPECT_EQ(GraphingColor::elementColor("fire").rgba(), 0xFFC8C7CCu);
}

TEST(UnusualTreatmentPoint, MidlinePointsFirstAndExactNames) {
  const auto& table = vx::UnusualTreatmentPoint::table();
  ASSERT_GE(table.size(), 37u);
  EXPECT_EQ(table[0].pointName, "CV 1");
  EXPECT_EQ(table[23].pointName, "CV 24");
  EXPECT_EQ(table[24].pointName, "GV 1");
  EXPECT_EQ(table[36].pointName, "GV 13");
  for (std::size_t i = 0; i < 37; ++i) {
    EXPECT_FALSE(table[i].sided) << i;
    EXPECT_EQ(table[i].pointCount, 1) << i;
  }
  EXPECT_FALSE(vx::UnusualTreatmentPoint::isSided("CV 12"));
  // The lookup is case sensitive, and a name it does not find counts as sided.
  EXPECT_TRUE(vx::UnusualTreatmentPoint::isSided("cv 1"));
  EXPECT_TRUE(vx::UnusualTreatmentPoint::isSided(""));
  EXPECT_FALSE(vx::UnusualTreatmentPoint::getByPointName("LU 9").has_value());
}
