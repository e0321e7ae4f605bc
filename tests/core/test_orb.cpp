/*
 * Checks the balance score of a classified analysis and the chart slices drawn from it. The usual
 * path is that a helper builds an analysis, the test edits readings or states of single channels,
 * and calcOrbNumber is called with the mean, the split range and the normal offset, in that order.
 * GetOrbGraphData wraps the same analysis, and its mean, score and rating are read after
 * getDataSync has run; buildOrbSliceData then turns it into slices. Readings and states are set
 * independently, so a channel can carry a state that its numbers alone would not suggest.
 */
#include <gtest/gtest.h>

#include "analysis_support.h"
#include "core/graph/get_orb_graph_data.h"
#include "core/graph/orb_slices.h"

using namespace vx;

namespace {

// A classified analysis of readings already normalised, every channel "Normal" unless changed,
// for an exam taken at a fixed time by the given patient (none for no patient).
std::shared_ptr<Treatment> classified(int value, std::shared_ptr<const Patient> patient, bool screening = false) {
  auto exam = test::examAll(value, screening);
  std::array<int, 12> v;
  v.fill(value);
  // Channels 6 to 11 are the foot channels SP, LR, KI, BL, GB and ST. A screening analysis has
  // readings for the hands alone, so the feet are zeroed, on both sides because v serves as left
  // and right.
  if (screening)
    for (int c = 6; c < 12; ++c) v[c] = 0;
  auto t = test::treatmentWith(v, v, exam);
  t->patient = std::move(patient);
  // States are written by hand after the readings, so a test that later edits a reading has to set
  // the matching state itself.
  for (int c = 0; c < 12; ++c) test::setState(*t, c, state::Normal);
  return t;
}

std::shared_ptr<Patient> patient(double years, const QString& gender) {
  // The age counts back from the creation time of an exam made by the same helper as in
  // classified(), which keeps it exact; the value 0 plays no part because the time alone is used.
  return test::patientAged(years, gender, *test::examAll(0)->createdAt);
}

}  // namespace

TEST(OrbScore, BalancedExamScoresHundred) {
  auto t = classified(100, patient(40, "M"));
  EXPECT_EQ(t->calcOrbNumber(100, 24, 15), 100);
  GetOrbGraphData orb{t};
  orb.getDataSync("fixed", 24, 15);
  EXPECT_EQ(orb.mean, 100);
  EXPECT_EQ(orb.normalOffset, 15);
  EXPECT_EQ(orb.splitRange, 24);
  EXPECT_EQ(orb.score, 100);
  EXPECT_EQ(orb.rating, "VERY GOOD");

  GetOrbGraphData proportional{t};
  // Fixed mode reports the 24 and 15 it was given, while proportional mode adjusts its input: 25
  // and 15 become 24 and 14 here.
  proportional.getDataSync("proportional", 25, 15);
  EXPECT_EQ(proportional.normalOffset, 14);
  EXPECT_EQ(proportional.splitRange, 24);
}

// Outside the band the cost follows the distance: 85 - 70 = 15 costs 3, and 124 - 115 = 9 costs 1.
// An override shifts it by one, down when a Low is reset to Normal and up when a Normal is set to
// Low. A split is charged instead by how far |left - right| lies from the split range, in uneven
// steps: gaps of 4, 20 and 30 cost 4, 5 and 6.
TEST(OrbScore, ChannelDeductions) {
  struct Case {
    const char* what;
    int left, right;
    const char* state;
    const char* measured;
    int splitRange;
    int score;
  };
  // Mean 100, offset 15 (band 85 to 115); male aged 40. The other deductions stay 0 for these.
  const Case cases[] = {
      {"low by 15 below the band", 70, 100, "Low", "Low", 24, 97},
      {"overridden back to normal", 70, 100, "Normal", "Low", 24, 98},  // -1 + 3
      {"overridden to low from normal", 100, 100, "Low", "Normal", 24, 99},  // +1
      {"high by 9 above the band", 124, 110, "High", "High", 24, 99},
      {"split: g = |20 - 40| = 20", 80, 120, "Split", "Split", 20, 95},  // A 5, nothing in B
      {"split: g = 4", 90, 114, "Split", "Split", 20, 96},  // A 4
      {"split: g = 30", 80, 120, "Split", "Split", 70, 94},  // A 6
  };
  for (const auto& c : cases) {
    auto t = classified(100, patient(40, "M"));
    t->meridians[LU]->left = c.left;
    t->meridians[LU]->right = c.right;
    test::setState(*t, LU, c.state, c.measured);
    // The mean is passed in as 100 rather than taken from the readings, so editing LU does not
    // move the band.
    EXPECT_EQ(t->calcOrbNumber(100, c.splitRange, 15), c.score) << c.what;
  }
}

TEST(OrbScore, ExpectedMeanAndAdjustmentOfThePatient) {
  // Female aged 70: e 75.753, so mean 100 lies 9.247 above e + 15 (C deducts 1); the
  // adjustment 16.29 makes the upper/lower deduction 6.
  EXPECT_EQ(classified(100, patient(70, "F"))->calcOrbNumber(100, 24, 15), 93);
  // No patient: a man aged 0 (e 108.254 within reach, adjustment 5.45).
  EXPECT_EQ(classified(100, nullptr)->calcOrbNumber(100, 24, 15), 100);

  struct Case {
    double age;
    const char* gender;
    double e;
    double a;
  };
  // An age equal to a lower bound belongs to the higher band, hence the pairs 10.99 and 11.0, and
  // 32.999 and 33. Negative ages and ages as high as 120 still find an entry. Gender has to match
  // exactly: "m" gets the same neutral 100 and 0 as "X".
  const Case cases[] = {{10.99, "M", 108.254, 5.450918112},
                        {11.0, "M", 101.291, -3.407311845},
                        {-2, "F", 103.234, 4.582193447},
                        {32.999, "F", 92.582, 3.742027817},
                        {33, "F", 87.512, 4.929128658},
                        {53, "M", 88.243, 1.390300859},
                        {63, "M", 84.634, 1.635379022},
                        {120, "F", 75.753, 16.2902869},
                        {40, "X", 100, 0},
                        {40, "m", 100, 0}};
  for (const auto& c : cases) {
    const ExpectedMean e = expectedMeanFor(c.age, c.gender);
    EXPECT_EQ(e.mean, c.e) << c.age << c.gender;
    EXPECT_EQ(e.adjustment, c.a) << c.age << c.gender;
  }
}

TEST(OrbScore, ScreeningExam) {
  // Six hand channels at 100 on both sides: 100 whatever the deductions (female aged 70's
  // expected mean is far from 100).
  auto balanced = classified(100, patient(70, "F"), true);
  EXPECT_EQ(balanced->calcOrbNumber(100, 24, 15), 100);

  // LU at 70/100 "Low": B 3 counted twice; stability 65 deducts 5; no upper/lower deduction
  // although the feet read 0.
  auto low = classified(100, nullptr, true);
  low->meridians[LU]->left = 70;
  test::setState(*low, LU, state::Low);
  // 100 - 2 * 3 - 5 = 89.
  EXPECT_EQ(low->calcOrbNumber(100, 24, 15), 89);
}

TEST(OrbScore, ScoreHasNoBounds) {
  auto t = classified(100, patient(40, "M"));
  // A channel measured High, set back to Normal and reading inside the band earns one point with
  // no deduction against it, so twelve of them give 100 + 12.
  for (int c = 0; c < 12; ++c) test::setState(*t, c, state::Normal, state::High);
  EXPECT_EQ(t->calcOrbNumber(100, 24, 15), 112);
  GetOrbGraphData orb{t};
  orb.getDataSync("fixed", 24, 15);
  EXPECT_EQ(orb.rating, "OUTSTANDING");

  // Yin channels raised to "High" (200/100), yang channels lowered to "Low" (10/10), all measured
  // "Normal", female aged 70: A 0, B 72, C 1, D 8, E 8, F 6, G 8.
  auto bad = classified(100, patient(70, "F"));
  for (int c : {LU, SP, HT, KI, PC, LR}) {
    bad->meridians[c]->left = 200;
    bad->meridians[c]->right = 100;
    test::setState(*bad, c, state::High, state::Normal);
  }
  for (int c : {LI, ST, SI, BL, TE, GB}) {
    bad->meridians[c]->left = bad->meridians[c]->right = 10;
    test::setState(*bad, c, state::Low, state::Normal);
  }
  // The deductions listed above add up to 103, and 100 - 103 = -3 is not raised to 0.
  EXPECT_EQ(bad->calcOrbNumber(100, 24, 15), -3);
}

TEST(OrbScore, Ratings) {
  struct Case {
    int score;
    const char* rating;
  };
  // Upper bounds are inclusive: 30, 40, 50, 70 and 100. Scores below 0 and above 100 need a rating
  // too, because the score is not clamped.
  const Case cases[] = {{-20, "VERY POOR"}, {30, "VERY POOR"},  {31, "POOR"},        {40, "POOR"},
                        {41, "LOW"},        {50, "LOW"},        {51, "TYPICAL"},     {70, "TYPICAL"},
                        {71, "VERY GOOD"},  {100, "VERY GOOD"}, {101, "OUTSTANDING"}};
  for (const auto& c : cases) EXPECT_EQ(GetOrbGraphData::ratingOf(c.score), c.rating) << c.score;
}

// A Normal or blank state gives 200 whatever the readings, as 10/250 shows. Low and High give 200
// less the distance of the average from the mean. The split rows fit 170 less the gap between the
// sides less that same distance: 60/140 gives 170 - 80 - 0 = 90, and 20/200 gives 170 - 180 - 10 =
// -20 before the floor of 35 applies.
TEST(OrbSlices, SliceAverages) {
  struct Case {
    int left, right;
    const char* state;
    double mean;
    int average;
    QRgb color;
    int band;
  };
  const Case cases[] = {
      {10, 250, "Normal", 100, 200, 0xFF5B8C5E, 5}, {10, 250, "", 100, 200, 0xFF5B8C5E, 5},
      {78, 82, "Low", 100, 180, 0xFF91C292, 4},     {130, 130, "High", 100, 170, 0xFFC8DCC0, 3},
      {77, 80, "Low", 100.5, 178, 0xFFC8DCC0, 3},  // avg 78.5 -> 79, r 21.5 -> 22
      {150, 150, "High", 110, 160, 0xFFFFD1CC, 2},  {60, 140, "Split", 100, 90, 0xFFF28D88, 1},
      {20, 200, "Split", 100, 35, 0xFFE24C43, 0},  // -20 raised to 35
  };
  for (const auto& c : cases) {
    Meridian m;
    m.left = c.left;
    m.right = c.right;
    m.state = c.state;
    EXPECT_EQ(computeOrbSliceAverage(m, c.mean), c.average) << c.left << "/" << c.right << c.state;
    EXPECT_EQ(orbSliceBand(c.average), c.band) << c.average;
    EXPECT_EQ(orbSliceBandColor(c.average).rgba(), c.color) << c.average;
  }
  struct Band {
    int average, band;
  };
  // A band starts at its lower bound, so 180, 165, 140 and 90 belong to the higher band. Band 5
  // takes a full 200, since 199 is already band 4.
  for (const Band b : {Band{199, 4}, Band{180, 4}, Band{179, 3}, Band{165, 3}, Band{164, 2}, Band{140, 2}, Band{139, 1},
                       Band{90, 1}, Band{89, 0}})
    EXPECT_EQ(orbSliceBand(b.average), b.band) << b.average;
}

TEST(OrbSlices, ChartSlicesInChartOrder) {
  auto t = classified(100, nullptr);
  t->meridians[LU]->left = t->meridians[LU]->right = 80;
  test::setState(*t, LU, state::Low);
  GetOrbGraphData orb{t};
  orb.getDataSync("fixed", 24, 15);
  const auto slices = buildOrbSliceData(orb);
  const char* order[] = {"Small Intestine", "Triple Energizer", "Large Intestine", "Spleen", "Liver",       "Kidney",
                         "Bladder",         "Gall Bladder",     "Stomach",         "Lung",   "Pericardium", "Heart"};
  ASSERT_EQ(slices.size(), 12u);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(slices[i].name, order[i]);
  EXPECT_EQ(orb.mean, 98);  // 2360 / 24 in whole numbers
  // Chart order differs from channel order: Lung is channel 0 but slice 9. At 80/80 it lies 18
  // from the mean of 98, and the slice value is the resulting 182 as a share of 200.
  EXPECT_EQ(slices[9].value, 182 / 200.0);
  EXPECT_EQ(slices[9].color.rgba(), 0xFF91C292u);
  EXPECT_EQ(slices[9].stateColor.rgba(), 0xFF456EB5u);
  EXPECT_EQ(slices[0].value, 1.0);
  EXPECT_EQ(slices[0].stateColor.rgba(), 0xFF5B8C5Eu);

  // An analysis without channel records: blank channels, every slice balanced.
  GetOrbGraphData empty{std::make_shared<Treatment>()};
  // getDataSync is not called on this object, so the slices have to come out of its initial state.
  for (const auto& s : buildOrbSliceData(empty)) {
    EXPECT_EQ(s.value, 1.0);
    EXPECT_EQ(s.color.rgba(), 0xFF5B8C5Eu);
  }
  EXPECT_EQ(channelDisplayName("XX"), "XX");
}

TEST(OrbSlices, ImbalancedChannelsMostImbalancedFirst) {
  EXPECT_TRUE(classified(100, nullptr)->mostImbalancedMeridians().empty());
  EXPECT_TRUE(classified(100, nullptr)->equallyMostRedMeridians().empty());

  // Symmetric readings keep the trimmed mean at 100: LU split 58/142 (86), KI split 45/155 (60),
  // ST low 50/50 (150), GB normal 150/150.
  auto t = classified(100, nullptr);
  const auto set = [&](int c, int l, int r, const QString& s) {
    t->meridians[c]->left = l;
    t->meridians[c]->right = r;
    test::setState(*t, c, s);
  };
  set(LU, 58, 142, state::Split);
  set(KI, 45, 155, state::Split);
  set(ST, 50, 50, state::Low);
  set(GB, 150, 150, state::Normal);
  EXPECT_EQ(t->calcMean(), 100);
  // The list runs from the lowest average up, since a lower average means a stronger imbalance. GB
  // reads 150/150 but stays out because its state is Normal; the state decides, not the reading.
  EXPECT_EQ(t->_imbalancedOrbSlices(), (std::vector<OrbSliceRecord>{{60, "KI"}, {86, "LU"}, {150, "ST"}}));
  EXPECT_EQ(t->mostImbalancedMeridians(), (std::vector<QString>{"Kidney", "Lung", "Stomach"}));
  // Channels count as equally red when they share the worst colour band, not the same average: 60
  // and 86 are both in band 0, while 150 is in band 2.
  EXPECT_EQ(t->equallyMostRedMeridians(), (std::vector<QString>{"Kidney", "Lung"}));

  // Equal averages keep channel order.
  auto tie = classified(100, nullptr);
  // SP is edited first and both channels end at 200 - 10 = 190, yet Lung comes out ahead, so ties
  // must not depend on the order of the edits.
  tie->meridians[SP]->left = tie->meridians[SP]->right = 110;
  test::setState(*tie, SP, state::High);
  tie->meridians[LU]->left = tie->meridians[LU]->right = 90;
  test::setState(*tie, LU, state::Low);
  EXPECT_EQ(tie->mostImbalancedMeridians(), (std::vector<QString>{"Lung", "Spleen"}));
  EXPECT_EQ(tie->equallyMostRedMeridians(), (std::vector<QString>{"Lung", "Spleen"}));

  // The input is out of order on purpose: the function has to find the worst entry itself and
  // return the names sorted.
  EXPECT_EQ(equallyMostRedDisplayNames({{150, "ST"}, {85, "LU"}, {60, "KI"}}),
            (std::vector<QString>{"Kidney", "Lung"}));
  EXPECT_TRUE(equallyMostRedDisplayNames({}).empty());
}
