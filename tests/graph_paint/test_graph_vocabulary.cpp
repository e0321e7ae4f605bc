/*
 * Pins down the tables and small rules that graphs of every type draw on: mode names, size groups,
 * channel orders, screen units and bar sizes. The sizes build on the units, as barChartSizes takes
 * a ScreenScale made from the window. Most cases sit on either side of a threshold, so a changed
 * limit shows up as a failing row.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "painting/graph/bar_chart_sizes.h"
#include "painting/graph/graph_types.h"

using namespace vx::graph;

TEST(GraphVocabulary, StoredModeTextsNameMembersExactly) {
  EXPECT_EQ(enumFromName<HoraryGraphMode>("round"), HoraryGraphMode::round);
  EXPECT_EQ(enumFromName<FiveElementGraphMode>("fiveElements"), FiveElementGraphMode::fiveElements);
  EXPECT_EQ(enumFromName<OrbGraphMode>("bell"), OrbGraphMode::bell);
  // Matching is exact: a different case or a trailing space finds no member, and the caller gets
  // an empty optional and not a default.
  for (const char* text : {"", "Bar", "ROUND", "round ", "Round"})
    EXPECT_FALSE(enumFromName<HoraryGraphMode>(text)) << text;
  EXPECT_FALSE(enumFromName<OrbGraphMode>("Summary"));
  // Every member reads back from its own stored name.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(enumFromName<OrbGraphMode>(memberName(OrbGraphMode(i))), OrbGraphMode(i));
  // The listed name is separate from the stored one and cannot be read back: byElement is listed
  // as Bar.
  EXPECT_EQ(listedName(FiveElementGraphMode::byElement), "Bar");
  EXPECT_EQ(listedName(HoraryGraphMode::round), "Round");
}

TEST(GraphVocabulary, SizeGroups) {
  struct Case {
    GraphSize size;
    bool compact, smallHeader, isStatic;
  };
  // The three groups overlap but none stands for another: small is compact without being static,
  // and thumbnail is compact without having the small header.
  const Case cases[] = {
      {GraphSize::thumbnail, true, false, true}, {GraphSize::mini, true, true, true},
      {GraphSize::small, true, true, false},     {GraphSize::medium, false, false, false},
      {GraphSize::compare, false, false, false}, {GraphSize::responsiveOnGraphingScreen, false, false, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(isCompactSize(c.size), c.compact) << memberName(c.size).toStdString();
    EXPECT_EQ(isSmallHeaderSize(c.size), c.smallHeader) << memberName(c.size).toStdString();
    EXPECT_EQ(isStaticSize(c.size), c.isStatic) << memberName(c.size).toStdString();
  }
}

TEST(GraphVocabulary, ChannelTablesPerChart) {
  const auto joined = [](std::span<const QString> channels) {
    return QStringList(channels.begin(), channels.end()).join(' ');
  };
  EXPECT_EQ(joined(chartChannels(GraphType::baseline, false)), "SP LR KI BL GB ST");
  EXPECT_EQ(joined(chartChannels(GraphType::yinYang, true)), "LU SP HT KI PC LR");
  EXPECT_EQ(joined(chartChannels(GraphType::energyCycle, false)), "BL KI PC TE GB LR");
  // By element is a single chart, so its left table holds all twelve channels and the right one is
  // empty.
  EXPECT_EQ(joined(chartChannels(GraphType::byElement, true)), "LR GB HT SI PC TE SP ST LU LI KI BL");
  EXPECT_TRUE(chartChannels(GraphType::byElement, false).empty());
}

TEST(ScreenScale, UnitsCountAScreenLowerThan700As700) {
  const ScreenScale low = ScreenScale::ofWindow({512, 600});
  // Heights are counted in 768ths and widths in 1024ths of the window. With 600 raised to 700,
  // h(768) is 700, while w(100) is 100 x 512 / 1024 = 50, as the width has no such minimum here.
  EXPECT_DOUBLE_EQ(low.h(768), 700);
  EXPECT_DOUBLE_EQ(low.w(100), 50);
  EXPECT_DOUBLE_EQ(low.spMin(10), 5);
  const ScreenScale wide = ScreenScale::ofWindow({2048, 1536});
  EXPECT_DOUBLE_EQ(wide.h(100), 200);
  EXPECT_DOUBLE_EQ(wide.spMin(10), 10);  // never above n
  EXPECT_TRUE(wide.landscape());
  // A square window counts as portrait.
  EXPECT_FALSE(ScreenScale::ofWindow({800, 800}).landscape());
}

TEST(BarChartSizes, TableBySizeAndScreen) {
  struct Case {
    const char* what;
    GraphSize size;
    QSizeF window;
    std::optional<double> height;
    double barWidth, barSpacing, labelInset;
  };
  // Medium jumps by about 60 between heights 769 and 770, from 340 x 769 / 768 = 340.4 to 400 x
  // 770 / 768 = 401.0. Compare switches on the popover's width, not the window's: 1999 gives bars
  // of 18 x 1999 / 1024 = 35.1, and 2000 a fixed 34.
  const Case cases[] = {
      {"thumbnail landscape", GraphSize::thumbnail, {512, 384}, 30, 1.75, 0.7, 0},
      {"thumbnail portrait", GraphSize::thumbnail, {2048, 2400}, 30, 5, 0.7, 0},
      {"mini ignores the screen", GraphSize::mini, {3000, 800}, 190, 12, 1.5, 0},
      {"small landscape", GraphSize::small, {1024, 768}, 200, 8, 4, 0},
      {"small portrait", GraphSize::small, {768, 1024}, 200 * 1024 / 768.0, 5, 4, 0},
      {"medium at height 770", GraphSize::medium, {1280, 770}, 400 * 770 / 768.0, 18 * 1280 / 1024.0, 4, 30},
      {"medium at height 769", GraphSize::medium, {1280, 769}, 340 * 769 / 768.0, 18 * 1280 / 1024.0, 4, 30},
      {"medium up to width 1000", GraphSize::medium, {1000, 700}, 340 * 700 / 768.0, 14 * 1000 / 1024.0, 4, 30},
      {"medium above width 1600", GraphSize::medium, {1601, 900}, 400 * 900 / 768.0, 18 * 1601 / 1024.0, 12, 30},
      {"medium portrait", GraphSize::medium, {900, 1600}, 400 * 1600 / 768.0, 12 * 900 / 1024.0, 4, 30},
      {"compare below a popover of 1800",
       GraphSize::compare,
       {1999, 1000},
       250 * 1000 / 768.0,
       18 * 1999 / 1024.0,
       12,
       30},
      {"compare with a popover of 1800", GraphSize::compare, {2000, 1000}, 250 * 1000 / 768.0, 34, 12, 30},
      {"compare portrait", GraphSize::compare, {1000, 2200}, 250 * 2200 / 768.0, 12 * 1000 / 1024.0, 4, 30},
      {"graphing screen fills its parent",
       GraphSize::responsiveOnGraphingScreen,
       {1280, 720},
       std::nullopt,
       18 * 1280 / 1024.0,
       4,
       30},
  };
  for (const auto& c : cases) {
    const BarChartSizes s = barChartSizes(c.size, ScreenScale::ofWindow(c.window));
    // Has to stop the test on a mismatch, since both optionals are read below once the expected
    // one is filled.
    ASSERT_EQ(s.height.has_value(), c.height.has_value()) << c.what;
    if (c.height) {
      EXPECT_NEAR(*s.height, *c.height, 1e-9) << c.what;
    }
    EXPECT_NEAR(s.barWidth, c.barWidth, 1e-9) << c.what;
    EXPECT_DOUBLE_EQ(s.barSpacing, c.barSpacing) << c.what;
    EXPECT_DOUBLE_EQ(s.labelInset, c.labelInset) << c.what;
  }
}

TEST(BarChartSizes, ComparePopoverWidth) {
  EXPECT_DOUBLE_EQ(comparePopoverWidth(2000), 1800);
  EXPECT_DOUBLE_EQ(comparePopoverWidth(4000), 1800);
  // Nine tenths of the window up to a limit of 1800, which is first reached at 2000; 1999 still
  // gives 1799.1.
  EXPECT_DOUBLE_EQ(comparePopoverWidth(1999), 1799.1);
  EXPECT_DOUBLE_EQ(comparePopoverWidth(1280), 1152);
}
