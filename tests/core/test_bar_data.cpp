/*
 * Checks how an analysis is turned into display bars, averages and a normal band for each graph
 * type. The `build` helper constructs a GetBarData from a scale, a graph index and an analysis,
 * then runs getBarDataSync, after which the tests read the public results. A scale of 200 shows
 * readings as they are; other scales halve each reading and round halves up before bars, levels
 * and element averages are made, so those results can differ from halved full-scale ones. Element
 * averages can also be requested before a build, which computes them on first use.
 */
#include <gtest/gtest.h>

#include "analysis_support.h"
#include "core/graph/get_bar_data.h"

using namespace vx;

namespace {

std::vector<QString> channelsOf(const std::vector<BarData>& bars) {
  std::vector<QString> names;
  for (const auto& b : bars) names.push_back(b.channel);
  return names;
}

std::vector<QString> names(std::initializer_list<const char*> list) {
  std::vector<QString> out;
  for (const char* n : list) out.push_back(QString::fromLatin1(n));
  return out;
}

// With the default "fixed" the full-scale offset is `normalRange` itself, so 15 applies unless a
// test asks for the proportional offset.
GetBarData build(std::shared_ptr<const Treatment> t, double scale, int index, const QString& calcType = "fixed",
                 int normalRange = 15) {
  GetBarData data(scale, index, std::move(t));
  data.getBarDataSync(calcType, normalRange);
  return data;
}

// An analysis whose five elements average as given at full scale (both sides of each channel).
std::shared_ptr<Treatment> elements(int fire, int earth, int metal, int water, int wood) {
  // The five groups cover all twelve channels. Fire owns four of them, so its two halves, Emperor
  // Fire (HT, SI) and Minister Fire (PC, TE), get the same value.
  std::array<int, 12> v{};
  for (int c : {HT, SI, PC, TE}) v[c] = fire;
  for (int c : {SP, ST}) v[c] = earth;
  for (int c : {LU, LI}) v[c] = metal;
  for (int c : {KI, BL}) v[c] = water;
  for (int c : {LR, GB}) v[c] = wood;
  return test::treatmentWith(v, v);
}

}  // namespace

TEST(BarData, ChannelOrderOfEveryGraphType) {
  auto t = test::treatmentAll(100);
  struct Case {
    int index;
    std::vector<QString> first, second, horary;
  };
  // The index selects the graph: 0 to 2 split the channels into two lists of six, 3 fills only the
  // horary list, 4 puts all twelve into the first list, and 5 has no bars. Left and right lists
  // name the same channels in the same order.
  const Case cases[] = {
      {0, names({"LU", "PC", "HT", "SI", "TE", "LI"}), names({"SP", "LR", "KI", "BL", "GB", "ST"}), {}},
      {1, names({"LU", "SP", "HT", "KI", "PC", "LR"}), names({"SI", "BL", "TE", "GB", "LI", "ST"}), {}},
      {2, names({"LU", "LI", "ST", "SP", "HT", "SI"}), names({"BL", "KI", "PC", "TE", "GB", "LR"}), {}},
      {3, {}, {}, names({"LR", "LU", "LI", "ST", "SP", "HT", "SI", "BL", "KI", "PC", "TE", "GB"})},
      {4, names({"LR", "GB", "HT", "SI", "PC", "TE", "SP", "ST", "LU", "LI", "KI", "BL"}), {}, {}},
      {5, {}, {}, {}},
  };
  for (const auto& c : cases) {
    const GetBarData data = build(t, 200, c.index);
    EXPECT_EQ(channelsOf(data.firstLeft), c.first) << c.index;
    EXPECT_EQ(channelsOf(data.firstRight), c.first) << c.index;
    EXPECT_EQ(channelsOf(data.secondLeft), c.second) << c.index;
    EXPECT_EQ(channelsOf(data.secondRight), c.second) << c.index;
    EXPECT_EQ(channelsOf(data.horaryBars), c.horary) << c.index;
    // Every index, also one without bars, computes the mean, the band and the averages.
    EXPECT_EQ(data.mean, 100) << c.index;
    EXPECT_EQ(data.normalLow, 85) << c.index;
    EXPECT_EQ(data.normalHigh, 115) << c.index;
    EXPECT_TRUE(data.averagesComputed) << c.index;
    EXPECT_EQ(data.yinLevel.has_value(), c.index == 1) << c.index;
  }
}

TEST(BarData, DisplayScale) {
  auto t = test::treatmentAll(100);
  t->meridians[LU]->left = 75;
  t->meridians[LU]->right = 80;
  const GetBarData hundred = build(t, 100, 0);
  EXPECT_EQ(hundred.firstLeft[0].channel, "LU");
  EXPECT_EQ(hundred.firstLeft[0].value, 38);
  EXPECT_EQ(hundred.firstRight[0].channel, "LU");
  EXPECT_EQ(hundred.firstRight[0].value, 40);
  EXPECT_EQ(hundred.firstLeft[1].value, 50);
  const GetBarData full = build(t, 200, 0);
  EXPECT_EQ(full.firstLeft[0].value, 75);
  EXPECT_EQ(full.firstRight[0].value, 80);
  // The analysis keeps its own readings.
  EXPECT_EQ(t->meridians[LU]->left, 75);
}

TEST(BarData, MeanAndNormalBandAtTheDisplayScale) {
  auto t = test::treatmentAll(101);
  // Mean 101 and offset 15 halved to 51 and 8; the band is made from the halved values.
  const GetBarData hundred = build(t, 100, 0);
  // 50.5 becomes 51 and 7.5 becomes 8, so the band runs from 51 - 8 = 43 to 51 + 8 = 59. Halving
  // the full-scale upper edge, 116, would give 58 instead.
  EXPECT_EQ(hundred.mean, 51);
  EXPECT_EQ(hundred.normalOffset, 8);
  EXPECT_EQ(hundred.normalLow, 43);
  EXPECT_EQ(hundred.normalHigh, 59);
  const GetBarData full = build(t, 200, 0);
  EXPECT_EQ(full.mean, 101);
  EXPECT_EQ(full.normalOffset, 15);
  EXPECT_EQ(full.normalLow, 86);
  EXPECT_EQ(full.normalHigh, 116);
  // The proportional offset of the tenant's settings (mean 101: 14).
  EXPECT_EQ(build(t, 200, 0, "proportional").normalOffset, 14);
  // Any scale other than 200 halves.
  EXPECT_EQ(build(t, 150, 0).mean, 51);
}

TEST(BarData, HoraryBarIsTheRoundedUpMeanOfTheDisplayReadings) {
  struct Case {
    double scale;
    int left, right, value;
  };
  // At scale 200, 38 and 41 average 39.5, shown as 40. At scale 100, 76 and 82 first become 38 and
  // 41 and reach the same 40, while 75 and 80 become 38 and 40, which gives 39.
  const Case cases[] = {{200, 38, 41, 40}, {200, 38, 40, 39}, {100, 76, 82, 40}, {100, 75, 80, 39}};
  for (const auto& c : cases) {
    auto t = test::treatmentAll(100);
    t->meridians[LR]->left = c.left;
    t->meridians[LR]->right = c.right;
    const GetBarData data = build(t, c.scale, 3);
    ASSERT_EQ(data.horaryBars.size(), 12u);
    EXPECT_EQ(data.horaryBars[0].channel, "LR");
    EXPECT_EQ(data.horaryBars[0].value, c.value) << c.scale << " " << c.left << "/" << c.right;
  }
}

TEST(BarData, ColoursAndOverriddenMark) {
  auto t = test::treatmentAll(100);
  test::setState(*t, LU, "Split");
  test::setState(*t, PC, "Normal", "High");  // overridden from measured "High"
  test::setState(*t, HT, "Low");
  test::setState(*t, SI, "High");
  // TE keeps the empty state.
  const GetBarData data = build(t, 200, 0);
  struct Case {
    int position;
    QRgb color;
    bool overridden;
  };
  // Positions follow the index 0 order LU, PC, HT, SI, TE. The colour comes from the current
  // state, so PC, measured High but set to Normal, has the Normal colour and only the flag tells
  // of the override. TE's empty state takes that colour too.
  const Case cases[] = {{0, 0xFF9775A9, false},
                        {1, 0xFF5B8C5E, true},
                        {2, 0xFF456EB5, false},
                        {3, 0xFFE24C43, false},
                        {4, 0xFF5B8C5E, false}};
  for (const auto& c : cases) {
    for (const auto* list : {&data.firstLeft, &data.firstRight}) {
      const BarData& bar = (*list)[c.position];
      EXPECT_EQ(bar.colors[0].rgba(), c.color) << c.position;
      // QColor's rgb() reports full opacity, so this compares red, green and blue alone; the next
      // check covers the second colour's alpha.
      EXPECT_EQ(bar.colors[1].rgb(), QColor::fromRgba(c.color).rgb()) << c.position;
      EXPECT_EQ(bar.colors[1].alpha(), 204) << c.position;
      EXPECT_EQ(bar.overridden, c.overridden) << c.position;
    }
  }
}

TEST(BarData, YinAndYangLevelsOfTheDisplayReadings) {
  auto t = test::treatmentAll(75);
  for (int c : {LI, ST, SI, BL, TE, GB}) t->meridians[c]->left = t->meridians[c]->right = 100;
  const GetBarData full = build(t, 200, 1);
  EXPECT_EQ(full.yinLevel, 75.0);
  EXPECT_EQ(full.yangLevel, 100.0);
  const GetBarData halved = build(t, 100, 1);
  EXPECT_EQ(halved.yinLevel, 38.0);  // each 75 shows as 38
  EXPECT_EQ(halved.yangLevel, 50.0);
}

TEST(BarData, DominantAndLeastDominantElement) {
  struct Case {
    int fire, earth, metal, water, wood;
    const char* dominant;
    const char* least;
  };
  // An element is named only when it stands alone at its end, far enough from its neighbour: Fire
  // at 109 against 100 fails, 120 passes. Wood at 80 is the least dominant with the next at 90, a
  // gap of exactly 10, but 81 leaves a gap of 9 and fails.
  const Case cases[] = {
      {120, 100, 100, 95, 90, "Fire", "None"},  // 95 is less than 90 + 10
      {109, 100, 100, 95, 90, "None", "None"},   {100, 100, 95, 90, 80, "None", "Wood"},
      {100, 100, 95, 90, 81, "None", "None"},    {120, 120, 100, 100, 100, "None", "None"},  // two share the highest
      {100, 100, 100, 100, 100, "None", "None"},
  };
  for (const auto& c : cases) {
    const GetBarData data = build(elements(c.fire, c.earth, c.metal, c.water, c.wood), 200, 4);
    EXPECT_EQ(data.dominantElement(), c.dominant) << c.fire << " " << c.wood;
    EXPECT_EQ(data.leastDominantElement(), c.least) << c.fire << " " << c.wood;
  }
}

TEST(BarData, ElementAveragesAtBothScales) {
  auto t = elements(120, 100, 100, 95, 90);
  // Earth SP 3/3 and ST 5/5: 4 at full scale; halved readings 2, 2, 3, 3 average 3 (not 4 / 2).
  for (int side : {0, 1}) {
    (side ? t->meridians[SP]->right : t->meridians[SP]->left) = 3;
    (side ? t->meridians[ST]->right : t->meridians[ST]->left) = 5;
  }
  // Constructed directly and not through `build`, because getBarDataSync would already have
  // computed the averages.
  GetBarData data(100, 4, t);
  EXPECT_FALSE(data.averagesComputed);
  // Asked before any build: computed on first use.
  EXPECT_EQ(data.elementAverage("Earth"), 3);
  EXPECT_TRUE(data.averagesComputed);
  EXPECT_EQ(data.elementAverageFullScale("Earth"), 4);
  EXPECT_EQ(data.elementAverage("Fire"), 60);
  EXPECT_EQ(data.elementAverageFullScale("Fire"), 120);
  EXPECT_EQ(data.emperorValue(), 60);
  EXPECT_EQ(data.ministerValue(), 60);
  EXPECT_EQ(data.elementAverage("fire"), 0);
  EXPECT_EQ(data.elementAverageFullScale("Metals"), 0);

  ASSERT_EQ(data.elementAverages.size(), 7u);
  // The order of this list is fixed and differs from the five-element list below, which starts
  // with Fire; here Fire comes last, after its two halves.
  const char* order[] = {"Metal", "Earth", "Water", "Wood", "Emperor Fire", "Minister Fire", "Fire"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(data.elementAverages[i].first, order[i]);

  const ElementAverages five = data.fiveElementAveragesFullScale();
  ASSERT_EQ(five.size(), 5u);
  EXPECT_EQ(five[0], (std::pair<QString, int>{"Fire", 120}));
  EXPECT_EQ(five[4], (std::pair<QString, int>{"Wood", 90}));

  // At scale 200 nothing is halved, so both lists agree entry by entry.
  const GetBarData full = build(t, 200, 4);
  EXPECT_EQ(full.elementAverages, full.elementAveragesFullScale);
}

TEST(BarData, SortedAscendingIsStable) {
  // Ties keep their input order: Earth stays before Water at 90, and Fire before Metal at 100.
  const ElementAverages map = {{"Fire", 100}, {"Earth", 90}, {"Metal", 100}, {"Water", 90}, {"Wood", 95}};
  const ElementAverages sorted = GetBarData::_sortedAscending(map);
  const ElementAverages expected = {{"Earth", 90}, {"Water", 90}, {"Wood", 95}, {"Fire", 100}, {"Metal", 100}};
  EXPECT_EQ(sorted, expected);
}
