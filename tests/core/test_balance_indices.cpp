/*
 * Checks the indices computed from an analysis's left and right channel readings: group levels,
 * balances, element averages, energy level and stability. Each test builds a Treatment, in places
 * edits single readings, and compares the results with sums worked out by hand. Where two groups
 * are compared, the larger one gives the key and the value is (1 - smaller / larger) * 100.
 * getEnergyLevel stores the mean it computes, so the order of calls on one object matters.
 */
#include <gtest/gtest.h>

#include "analysis_support.h"

using namespace vx;
using vx::test::SaveLog;

namespace {

std::array<int, 12> filled(int v) {
  std::array<int, 12> a;
  a.fill(v);
  return a;
}

// Distinct readings per channel, so every group and element shows which channels it reads.
std::shared_ptr<Treatment> distinctChannels() {
  // TE at 121 makes its average with PC 115.5, which brings out the rounding. LU and LI differ
  // between the sides, so the left readings sum to 781 and the right ones to 785.
  std::array<int, 12> l{}, r{};
  const auto set = [&](int c, int left, int right) {
    l[c] = left;
    r[c] = right;
  };
  set(LU, 10, 12);
  set(LI, 20, 22);
  set(SP, 30, 30);
  set(ST, 40, 40);
  set(KI, 50, 50);
  set(BL, 60, 60);
  set(LR, 70, 70);
  set(GB, 80, 80);
  set(HT, 90, 90);
  set(SI, 100, 100);
  set(PC, 110, 110);
  set(TE, 121, 121);
  return test::treatmentWith(l, r);
}

}  // namespace

// Equal groups give the key "Balanced" in the two balance getters but an empty word in the
// yin/yang and upper/lower levels.
TEST(BalanceIndices, AllHundredIsBalanced) {
  auto t = test::treatmentAll(100);
  EXPECT_EQ(t->getLeftLevel(), 100.0);
  EXPECT_EQ(t->getRightLevel(), 100.0);
  EXPECT_EQ(t->getLeftRightBalance(), (std::map<QString, double>{{"Balanced", 0.0}}));
  EXPECT_EQ(t->getUpperLowerBalance(), (std::map<QString, double>{{"Balanced", 0.0}}));
  EXPECT_EQ(t->getYinYangLevel(), (std::map<QString, double>{{"", 0.0}}));
  EXPECT_EQ(t->getUpperLowerLevel(), (UpperLowerLevelData{"", 0.0}));
}

TEST(BalanceIndices, LeftRight) {
  auto right = test::treatmentWith(filled(75), filled(100));
  EXPECT_EQ(right->getLeftRightBalance(), (std::map<QString, double>{{"Right", 25.0}}));
  auto left = test::treatmentWith(filled(100), filled(75));
  EXPECT_EQ(left->getLeftRightBalance(), (std::map<QString, double>{{"Left", 25.0}}));
}

TEST(BalanceIndices, ScreeningExamDividesBySix) {
  SaveLog log;
  std::array<int, 6> hand = {100, 100, 100, 100, 100, 100};
  auto t = Treatment::createFromExamSync("proportional", false, test::screeningExam(hand, hand), 15, nullptr, 25,
                                         "traditional", log.saver());
  EXPECT_EQ(t->getLeftLevel(), 100.0);
  EXPECT_EQ(t->getRightLevel(), 100.0);
  // Twelve hand readings of 100 sum to 1200, and dividing by 6 gives 200. The foot channels read
  // 0, hence the full difference of 100 percent.
  EXPECT_EQ(t->getUpperLevel(), 200.0);
  EXPECT_EQ(t->getLowerLevel(), 0.0);
  EXPECT_EQ(t->getUpperLowerBalance(), (std::map<QString, double>{{"Upper", 100.0}}));
  EXPECT_EQ(t->getUpperLowerLevel(), (UpperLowerLevelData{"⬆", 100.0}));
}

TEST(BalanceIndices, GroupsReadTheirOwnChannels) {
  auto t = distinctChannels();
  // Yin LU, SP, HT, KI, PC, LR; yang LI, ST, SI, BL, TE, GB.
  EXPECT_DOUBLE_EQ(t->getYinLevel(), 722 / 12.0);
  EXPECT_DOUBLE_EQ(t->getYangLevel(), 844 / 12.0);
  // EXPECT_EQ compares the doubles exactly, so the expected value is written as the same chain of
  // operations; a rearranged formula could differ in the last bits.
  EXPECT_EQ(t->getYinYangLevel(), (std::map<QString, double>{{"Yang", (1 - 722.0 / 844.0) * 100}}));
  // Upper LU, PC, HT, SI, TE, LI; lower SP, LR, KI, BL, GB, ST.
  EXPECT_DOUBLE_EQ(t->getUpperLevel(), 906 / 12.0);
  EXPECT_DOUBLE_EQ(t->getLowerLevel(), 660 / 12.0);
  EXPECT_EQ(t->getUpperLowerLevel(), (UpperLowerLevelData{"⬆", (1 - 660.0 / 906.0) * 100}));
  EXPECT_EQ(t->getUpperLowerBalance(), (std::map<QString, double>{{"Upper", (1 - 660.0 / 906.0) * 100}}));
  EXPECT_DOUBLE_EQ(t->getLeftLevel(), 781 / 12.0);
  EXPECT_DOUBLE_EQ(t->getRightLevel(), 785 / 12.0);

  struct Case {
    const char* element;
    int id;
    int average;
  };
  // PC and TE average 115.5, rounded to 116 for Minister Fire. Fire then takes (95 + 116) / 2 =
  // 105.5 and drops the fraction, giving 105.
  const Case cases[] = {{"Fire", 0, 105}, {"Earth", 1, 35},        {"Metal", 2, 16},         {"Water", 3, 55},
                        {"Wood", 4, 75},  {"Emperor Fire", 5, 95}, {"Minister Fire", 6, 116}};
  for (const auto& c : cases) {
    EXPECT_EQ(t->calcElementAverage(c.element), c.average) << c.element;
    EXPECT_EQ(t->calcElementAverageById(c.id), c.average) << c.element;
  }
  // Names must match exactly and ids run from 0 to 6; the other inputs here read 0.
  EXPECT_EQ(t->calcElementAverage("fire"), 0);
  EXPECT_EQ(t->calcElementAverage("Emperor"), 0);
  EXPECT_EQ(t->calcElementAverageById(7), 0);
  EXPECT_EQ(t->calcElementAverageById(-1), 0);
}

TEST(BalanceIndices, FireTruncatesTheSumOfItsTwoHalves) {
  auto t = test::treatmentAll(100);
  for (int c : {PC, TE}) t->meridians[c]->left = t->meridians[c]->right = 101;
  EXPECT_EQ(t->calcElementAverage("Minister Fire"), 101);
  EXPECT_EQ(t->calcElementAverage("Emperor Fire"), 100);
  EXPECT_EQ(t->calcElementAverage("Fire"), 100);
}

TEST(BalanceIndices, EnergyStability) {
  auto spread = test::treatmentAll(100);
  spread->meridians[LU]->left = 150;
  spread->meridians[LU]->right = 50;
  EXPECT_EQ(spread->getEnergyStability(), 65);
  EXPECT_EQ(test::treatmentAll(100)->getEnergyStability(), 100);  // 115 held to 100

  auto wide = test::treatmentAll(21);
  wide->meridians[ST]->left = 200;
  wide->meridians[ST]->right = 0;
  // The plain mean is 662 / 24 = 27, so 200 is dropped as 50 or more away while 0, only 27 away,
  // stays: 462 / 23 = 20.
  EXPECT_EQ(wide->calcMean(), 20);
  EXPECT_EQ(wide->getEnergyStability(), 3);
}

TEST(BalanceIndices, EnergyLevelComputesTheMeanWhenNotYetKnown) {
  auto t = test::treatmentAll(90);
  EXPECT_EQ(t->mean, -1);
  EXPECT_EQ(t->getEnergyLevel(), 90);
  EXPECT_EQ(t->mean, 90);
  t->mean = 70;  // a stored mean above 0 is returned as it is
  EXPECT_EQ(t->getEnergyLevel(), 70);
}

TEST(BalanceIndices, AnalysisWithoutChannelRecordsReadsZeros) {
  // With no channel records these getters return 0, and two sides of 0 count as balanced.
  Treatment empty;
  EXPECT_EQ(empty.getLeftLevel(), 0.0);
  EXPECT_EQ(empty.getLeftRightBalance(), (std::map<QString, double>{{"Balanced", 0.0}}));
  EXPECT_EQ(empty.calcElementAverage("Fire"), 0);
}
