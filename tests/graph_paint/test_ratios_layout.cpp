#include <gtest/gtest.h>

#include "core/analysis_support.h"
#include "painting/graph/ratios_graph_painter.h"
#include "painting/graph/ratios_layout.h"

using namespace vx;
using namespace vx::graph;

TEST(RatiosLayout, FullSizeFactor) {
  struct Case {
    std::optional<double> width, height;
    double factor;
  };
  const Case cases[] = {
      {800, 650, 1},  {1600, 1300, 2},         {4000, 4000, 2.5},       {400, 300, 1},  // the cap and the floor
      {1600, 650, 1}, {std::nullopt, 1300, 1}, {2000, std::nullopt, 1}, {std::nullopt, std::nullopt, 1},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(_fullSizeScale(c.width, c.height), c.factor)
        << c.width.value_or(-1) << " x " << c.height.value_or(-1);
}

TEST(RatiosLayout, ScaledFullLayout) {
  const auto at1 = RatiosPlacement::of(false, true, 800, 650).layout;
  EXPECT_EQ(at1, _RatiosLayout::full);
  EXPECT_FALSE(at1.textSize.has_value());
  EXPECT_EQ(at1.balanceTextSize(), 14);

  const auto at2 = RatiosPlacement::of(false, true, 1600, 1300).layout;
  EXPECT_EQ(at2.gaugeSize, 400);
  EXPECT_EQ(at2.bodyWidth, 600);
  EXPECT_EQ(at2.bodyHeight, 1000);
  EXPECT_EQ(at2.textSize, 28);
  EXPECT_EQ(at2.needleWidth(), 4);
  // The label offsets are fractions of the radius: never scaled.
  EXPECT_EQ(at2.zeroLabelOffset, -0.3);
  EXPECT_EQ(at2.twoHundredLabelOffset, -0.4);
  EXPECT_EQ(RatiosPlacement::of(false, true, 4000, 4000).layout.gaugeSize, 500);
  // Medium and compact layouts never follow the box.
  EXPECT_EQ(RatiosPlacement::of(false, false, 4000, 4000).layout, _RatiosLayout::medium);
  EXPECT_EQ(RatiosPlacement::of(true, true, 4000, 4000).layout, _RatiosLayout::compact);
}

TEST(RatiosLayout, GaugesFillOnlyWhenTheBodyAndTextsFit) {
  struct Case {
    bool compact, fullSize;
    std::optional<double> height;
    bool fill;
  };
  const Case cases[] = {
      {false, true, 540, false},  // 540 < 500 + 2.4 x 14 + 10 = 543.6
      {false, true, 544, true},   {false, true, std::nullopt, true},
      {false, false, 100, true},  // the medium layout fills whatever the height
      {true, false, 2000, false},  // compact never fills
  };
  for (const Case& c : cases)
    EXPECT_EQ(RatiosPlacement::of(c.compact, c.fullSize, 800, c.height).fill, c.fill)
        << c.compact << c.fullSize << " " << c.height.value_or(-1);
}

TEST(RatiosLayout, CompactNeedleIsOneWide) {
  EXPECT_EQ(_RatiosLayout::compact.needleWidth(), 1);
  EXPECT_EQ(_RatiosLayout::compact.scaled(3).needleWidth(), 1);
  EXPECT_EQ(_RatiosLayout::medium.needleWidth(), 2);
}

TEST(RatiosLayout, MarkerBox) {
  struct Case {
    double leftRight, upperLower, width, height;
  };
  const Case cases[] = {
      {0, 0, 300, 500},  // balanced: the marker at the body's centre
      {-80, 0, 0, 500},  // right 80 %: 300 - 320 < 0 counts as 0, the centre on the left edge
      {10, 0, 340, 500},  // left: wider box, the marker moves right
      {0, 12, 300, 452},  // upper: lower box, the marker moves up
      {0, -12, 300, 548},
  };
  for (const Case& c : cases) {
    const auto box = ratiosMarkerBox(_RatiosLayout::full, c.leftRight, c.upperLower);
    EXPECT_DOUBLE_EQ(box.width, c.width) << c.leftRight;
    EXPECT_DOUBLE_EQ(box.height, c.height) << c.upperLower;
  }
}

TEST(RatiosValues, FromTheAnalysis) {
  std::array<int, 12> left{}, right{};
  const auto set = [&](std::initializer_list<int> channels, int l, int r) {
    for (int c : channels) left[c] = l, right[c] = r;
  };
  struct Case {
    const char* name;
    int yin, yang;  // readings of the yin and the yang channels, both sides
    const char* word;
    const char* text;
    double needle;
  };
  const Case cases[] = {
      {"yin", 100, 88, "Yin", "12", 88},
      {"yang", 88, 100, "Yang", "12", 112},
      {"balanced", 100, 100, "", "0", 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set({LU, SP, HT, KI, PC, LR}, c.yin, c.yin);
    set({SI, BL, TE, GB, LI, ST}, c.yang, c.yang);
    const auto v = RatiosValues::of(*test::treatmentWith(left, right));
    EXPECT_EQ(v.yinYangWord, c.word);
    EXPECT_EQ(v.yinYangText, c.text);
    EXPECT_NEAR(v.yinYangNeedle, c.needle, 1e-9);
  }

  // Right 80 %: left readings 20, right 100; upper and lower equal.
  left.fill(20);
  right.fill(100);
  auto v = RatiosValues::of(*test::treatmentWith(left, right));
  EXPECT_EQ(v.leftRightWord, "RIGHT");
  EXPECT_NEAR(v.leftRight, -80, 1e-9);
  EXPECT_EQ(v.leftRightText, "80");
  EXPECT_EQ(v.upperLowerWord, "");
  EXPECT_EQ(v.upperLower, 0);
  EXPECT_EQ(v.upperLowerText, "0");

  // Lower channels stronger: a negative upper/lower value, its text without the sign.
  left.fill(100);
  right.fill(100);
  set({SP, LR, KI, BL, GB, ST}, 125, 125);
  v = RatiosValues::of(*test::treatmentWith(left, right));
  EXPECT_EQ(v.upperLowerWord, "LOWER");
  EXPECT_NEAR(v.upperLower, -20, 1e-9);
  EXPECT_EQ(v.upperLowerText, "20");
  EXPECT_EQ(v.leftRightWord, "");
}

TEST(RatiosGraphPainter, GaugeTitlesAndNeedles) {
  struct Case {
    RatiosValues values;
    QString qiTitle, stabilityTitle, yinYangTitle;
    double qi, stability, yinYang;
  };
  RatiosValues balanced;
  balanced.qiLevel = 100;
  balanced.stability = 50;
  balanced.yinYangText = "0";
  RatiosValues strong = balanced;
  strong.qiLevel = 200;
  strong.stability = 100;
  strong.yinYangWord = "Yin";
  strong.yinYangText = "12";
  strong.yinYangNeedle = 88;
  const Case cases[] = {
      // stability 50 puts its needle straight up (100 on the axis); balanced yin/yang reads "0% "
      {balanced, "QI LEVEL: 100%", "STABILITY: 50/100", "0% ", 100, 100, 100},
      {strong, "QI LEVEL: 200%", "STABILITY: 100/100", "12% Yin", 200, 200, 88},
  };
  for (const Case& c : cases) {
    const auto g = RatiosGraphPainter::gauges(c.values);
    EXPECT_EQ(g[0].title, c.qiTitle);
    EXPECT_EQ(g[1].title, c.stabilityTitle);
    EXPECT_EQ(g[2].title, c.yinYangTitle);
    EXPECT_EQ(g[0].value, c.qi);
    EXPECT_EQ(g[1].value, c.stability);
    EXPECT_EQ(g[2].value, c.yinYang);
  }
  // Only the Qi level gauge shows the 0 %, 100 % and 200 % labels.
  const auto g = RatiosGraphPainter::gauges(balanced);
  EXPECT_TRUE(g[0].showScaleLabels);
  EXPECT_FALSE(g[1].showScaleLabels || g[2].showScaleLabels);
}
