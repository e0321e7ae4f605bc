#include <gtest/gtest.h>

#include "core/treatment_derivation/treatment_plan_points.h"
#include "derivation_support.h"

using namespace vx;
using test::analysisWithStates;
using test::labels;
using test::names;

// --- Auricular points ---

TEST(AuricularPoints, BalancedAnalysisGivesNothing) {
  auto t = analysisWithStates({});
  const auto r = t->getAuriculoTreatmentPoints();
  EXPECT_TRUE(r.primaryPoints.empty() && r.secondaryPoints.empty() && r.groupPoints.empty());
}

TEST(AuricularPoints, PointZeroFromThreeImbalances) {
  auto two = analysisWithStates({{LU, "High"}, {KI, "Low"}});
  EXPECT_EQ(labels(two->getAuriculoTreatmentPoints().groupPoints), names({}));
  auto three = analysisWithStates({{LU, "High"}, {KI, "Low"}, {ST, "Split"}});
  const auto r = three->getAuriculoTreatmentPoints();
  ASSERT_EQ(labels(r.groupPoints), names({"Point Zero"}));
  EXPECT_EQ(r.groupPoints[0]->abbreviation, "P.Z.");
  EXPECT_EQ(r.groupPoints[0]->pointReason, "High Number of Imbalances");
  EXPECT_EQ(r.groupPoints[0]->channels, test::allTwelve());
  EXPECT_EQ(r.groupPoints[0]->location, "ear");
  // Channel ear points: tonification for "Low", luo for "Split", sedation for "High".
  EXPECT_EQ(labels(r.primaryPoints), names({"LU 5", "KI 7", "ST 40"}));
  EXPECT_EQ(r.primaryPoints[2]->pointReason, "ST Split");
  EXPECT_EQ(r.primaryPoints[2]->location, "ear");
}

TEST(AuricularPoints, AutonomicPointAtStabilityOf45OrLess) {
  // LU at 240 and 238 on both sides: left out of the trimmed mean (100); stability 45 and 46.
  auto at45 = analysisWithStates({});
  at45->meridians[LU]->left = at45->meridians[LU]->right = 240;
  ASSERT_EQ(at45->getEnergyStability(), 45);
  EXPECT_EQ(labels(at45->getAuriculoTreatmentPoints().groupPoints), names({"Autonomic Point"}));
  auto at46 = analysisWithStates({});
  at46->meridians[LU]->left = at46->meridians[LU]->right = 238;
  ASSERT_EQ(at46->getEnergyStability(), 46);
  EXPECT_TRUE(at46->getAuriculoTreatmentPoints().groupPoints.empty());
}

TEST(AuricularPoints, MasterOscillationPointAboveTenPercentLeftRight) {
  struct Case {
    int left, right;
    bool expected;
  } cases[] = {{95, 100, false}, {80, 100, true}, {100, 80, true}};
  for (const Case& c : cases) {
    auto t = analysisWithStates({});
    for (auto& m : t->meridians) {
      m->left = c.left;
      m->right = c.right;
    }
    const auto group = t->getAuriculoTreatmentPoints().groupPoints;
    const bool found = !group.empty() && group.back()->abbreviation == "M.O.";
    EXPECT_EQ(found, c.expected) << c.left << "/" << c.right;
  }
}

// --- Back shu points ---

TEST(BackShuPoints, HighAndLowChannelsOnly) {
  auto t = analysisWithStates({{LU, "Low"}, {HT, "Split"}, {ST, "High"}});
  const auto r = t->getAssociatedBackShuTreatmentPoints();
  EXPECT_EQ(labels(r.primaryPoints), names({"BL 13", "BL 21"}));
  EXPECT_EQ(r.primaryPoints[0]->pointReason, "LU Low");
  EXPECT_EQ(r.primaryPoints[1]->pointReason, "ST High");
  EXPECT_TRUE(r.groupPoints.empty());
  EXPECT_TRUE(analysisWithStates({{HT, "Split"}})->getAssociatedBackShuTreatmentPoints().primaryPoints.empty());
}

// --- Divergent channels ---

namespace {

std::shared_ptr<Treatment> readings(std::initializer_list<std::tuple<int, int, int>> channels, int others = 100) {
  auto t = analysisWithStates({}, others);
  for (const auto& [ch, l, r] : channels) {
    t->meridians[ch]->left = l;
    t->meridians[ch]->right = r;
  }
  return t;
}

}  // namespace

TEST(DivergentChannels, LeftRightDivergenceSedatesTheHigherSide) {
  auto t = readings({{LU, 60, 80}, {LI, 60, 80}});
  const auto primary = t->getDivergentChannelTreatmentPoints().primaryPoints;
  ASSERT_EQ(labels(primary), names({"BL 13", "BL 13", "BL 25", "BL 25"}));
  EXPECT_TRUE(primary[0]->left && !primary[0]->right);
  EXPECT_EQ(primary[0]->treatmentModality, "tonify");
  EXPECT_TRUE(primary[1]->right && !primary[1]->left);
  EXPECT_EQ(primary[1]->treatmentModality, "sedate");
  EXPECT_EQ(primary[0]->pointReason, "L/R Diverg.");
  // 95 and 100 is a ratio of about 0.051: no divergence.
  EXPECT_TRUE(readings({{LU, 95, 100}})->getDivergentChannelTreatmentPoints().primaryPoints.empty());
}

TEST(DivergentChannels, ChoosesTwoAndTheirTies) {
  // Ratios 0.5 (LU), 0.3 (HT) and 0.3 or 0.2 (KI).
  auto tie = readings({{LU, 75, 125}, {HT, 85, 115}, {KI, 85, 115}});
  EXPECT_EQ(labels(tie->getDivergentChannelTreatmentPoints().primaryPoints),
            names({"BL 13", "BL 13", "BL 15", "BL 15", "BL 23", "BL 23"}));
  auto noTie = readings({{LU, 75, 125}, {HT, 85, 115}, {KI, 90, 110}});
  EXPECT_EQ(labels(noTie->getDivergentChannelTreatmentPoints().primaryPoints),
            names({"BL 13", "BL 13", "BL 15", "BL 15"}));
}

TEST(DivergentChannels, PairDivergenceSedatesTheStrongerChannelAndDropsDuplicates) {
  // PC (70/80, total 150) against SP and LR (both 100/100): two pairs of equal value, both giving
  // "PC 6" tonified on PC's lower (left) side.
  auto t = readings({{PC, 70, 80}});
  const auto group = t->getDivergentChannelTreatmentPoints().groupPoints;
  std::vector<TreatmentPointPtr> pc6, sp4;
  for (const auto& p : group) {
    if (p->point == "PC 6") pc6.push_back(p);
    if (p->point == "SP 4") sp4.push_back(p);
  }
  ASSERT_EQ(pc6.size(), 1u);
  EXPECT_EQ(pc6[0]->treatmentModality, "tonify");
  EXPECT_EQ(pc6[0]->pointReason, "Yin Wei / Chong Divergence");
  EXPECT_TRUE(pc6[0]->left && !pc6[0]->right);
  ASSERT_EQ(sp4.size(), 1u);
  EXPECT_EQ(sp4[0]->treatmentModality, "sedate");
  EXPECT_EQ(sp4[0]->pointReason, "Yin Wei / Chong Divergence");
  // SP's readings are equal and PC's differ: SP is treated on the right.
  EXPECT_TRUE(sp4[0]->right && !sp4[0]->left);
}

TEST(DivergentChannels, SideRule) {
  Meridian equal;
  equal.left = equal.right = 100;
  Meridian leftHigh;
  leftHigh.left = 120;
  leftHigh.right = 100;
  EXPECT_EQ(Treatment::getEvTxSideForMeridian(leftHigh, equal, "excessive"), "L");
  EXPECT_EQ(Treatment::getEvTxSideForMeridian(leftHigh, equal, "deficient"), "R");
  EXPECT_EQ(Treatment::getEvTxSideForMeridian(equal, equal, "excessive"), "L");
  EXPECT_EQ(Treatment::getEvTxSideForMeridian(equal, leftHigh, "excessive"), "R");
  EXPECT_EQ(Treatment::getEvTxSideForMeridian(equal, leftHigh, "deficient"), "R");
}

TEST(DivergentChannels, YinYangDivergenceTreatsTheWeakerChannel) {
  // KI (60/60) weaker than BL (100/100): its he-sea point sedated, its master point tonified.
  auto t = readings({{KI, 60, 60}});
  const auto group = t->getDivergentChannelTreatmentPoints().groupPoints;
  std::vector<TreatmentPointPtr> yy;
  for (const auto& p : group)
    if (p->pointReason == "Y/Y Diverg.") yy.push_back(p);
  ASSERT_EQ(labels(yy), names({"KI 10", "BL 11"}));
  EXPECT_EQ(yy[0]->treatmentModality, "sedate");
  EXPECT_EQ(yy[1]->treatmentModality, "tonify");
  EXPECT_TRUE(yy[0]->left && yy[0]->right);
}

TEST(DivergentChannels, ScreeningReadingsWithoutValuesAreNeverChosen) {
  auto t = readings({{LU, 60, 80}, {LI, 60, 80}});
  for (int ch = SP; ch <= ST; ++ch) t->meridians[ch]->left = t->meridians[ch]->right = 0;
  const auto r = t->getDivergentChannelTreatmentPoints();
  EXPECT_EQ(labels(r.primaryPoints), names({"BL 13", "BL 13", "BL 25", "BL 25"}));
  for (const auto& p : r.groupPoints)
    if (p->pointReason == "Y/Y Diverg.") {
      EXPECT_LT(channelIndexOf(p->channels[0]), SP) << p->point.toStdString();
    }
}

TEST(DivergentChannels, EqualReadingsGiveNothing) {
  const auto r = readings({})->getDivergentChannelTreatmentPoints();
  EXPECT_TRUE(r.primaryPoints.empty() && r.groupPoints.empty() && r.secondaryPoints.empty());
}

// --- Suggested points per option ---

namespace {

TreatmentRecommendation basicExample() {
  TreatmentRecommendation r;
  r.primaryPoints = {test::point("LU 7", {"LU"}), test::point("KI 7", {"KI"}), test::point("ST 40", {"ST"})};
  r.groupPoints = {test::point("SP 21", {"LU", "KI", "ST", "PC"}, "4 or More Splits", true)};
  return r;
}

TreatmentPlanPoints withRecommendation(TreatmentRecommendation r, int index) {
  TreatmentPlanPoints v;
  v.recommendation = std::move(r);
  v.getFilteredTreatmentPlanPoints(index);
  return v;
}

}  // namespace

TEST(TreatmentPlanPoints, ColumnsFollowTheGraphType) {
  const QString e = QStringLiteral("<empty>");
  auto baseline = withRecommendation(basicExample(), 0);
  EXPECT_EQ(labels(baseline.primaryFirstHalf), (std::vector<QString>{"LU 7", e, e, e, e, e}));
  EXPECT_EQ(labels(baseline.primarySecondHalf), (std::vector<QString>{e, e, "KI 7", e, e, "ST 40"}));
  EXPECT_TRUE(baseline.secondaryFirstHalf.empty() && baseline.secondarySecondHalf.empty());

  auto byElement = withRecommendation(basicExample(), 3);
  ASSERT_EQ(byElement.primaryFirstHalf.size(), 12u);
  EXPECT_EQ(byElement.primaryFirstHalf[10]->point, "KI 7");
  EXPECT_EQ(byElement.primaryFirstHalf[7]->point, "ST 40");
  EXPECT_EQ(byElement.primaryFirstHalf[8]->point, "LU 7");
  EXPECT_TRUE(byElement.primarySecondHalf.empty());

  auto other = withRecommendation(basicExample(), 4);
  EXPECT_TRUE(other.primaryFirstHalf.empty() && other.primarySecondHalf.empty());
  EXPECT_EQ(other.recommendation->primaryPoints.size(), 3u);
}

TEST(TreatmentPlanPoints, LaterPointWinsAndPointsWithoutChannelsAreNotPlaced) {
  const auto first = test::point("HT 7", {"HT"});
  const auto later = test::point("HT 9", {"HT", "LU"});
  const auto none = test::point("X", {});
  const auto cols = TreatmentPlanPoints::getTreatmentPoints(names({"LU", "PC", "HT"}), {first, none, later});
  EXPECT_EQ(cols, (TreatmentPointList{nullptr, nullptr, later}));
}

TEST(TreatmentPlanPoints, DerivesTheSelectedOption) {
  std::shared_ptr<Treatment> t = analysisWithStates({{LU, "High"}, {KI, "Low"}});
  t->deriveTreatmentSync(200, "anatomical");
  TreatmentPlanPoints v;
  v.treatment = t;
  v.selectedPlan = "back shu";
  auto task = v.getTreatmentPlanPoints();
  ASSERT_TRUE(task.isReady());
  EXPECT_EQ(labels(v.recommendation->primaryPoints), names({"BL 13", "BL 23"}));
  EXPECT_EQ(v.primaryFirstHalf[0]->point, "BL 13");

  auto unknown = v.copyWith(std::nullopt, QStringLiteral("none"));
  EXPECT_EQ(unknown.treatment, v.treatment);
  EXPECT_FALSE(unknown.recommendation);
  auto task2 = unknown.getTreatmentPlanPoints();
  EXPECT_FALSE(unknown.recommendation);
  EXPECT_TRUE(unknown.primaryFirstHalf.empty());

  // Without an analysis the option (basic, the provider's tests hold that default) derives nothing.
  TreatmentPlanPoints noAnalysis;
  EXPECT_FALSE(noAnalysis.getBasicTreatment());
  auto nothing = noAnalysis.getTreatmentPlanPoints();
  ASSERT_TRUE(nothing.isReady());
  EXPECT_FALSE(noAnalysis.recommendation);
  EXPECT_TRUE(noAnalysis.primaryFirstHalf.empty() && noAnalysis.primarySecondHalf.empty() &&
              noAnalysis.secondaryFirstHalf.empty() && noAnalysis.secondarySecondHalf.empty());
}

TEST(TreatmentPlanPoints, AllCurrentPoints) {
  auto v = withRecommendation(basicExample(), 0);
  const auto extra = basicExample().groupPoints;
  const auto all = v.getAllCurrentPoints(extra);
  ASSERT_EQ(all.size(), 13u);
  EXPECT_EQ(all[12], extra[0]);

  auto divergent = TreatmentPlanPoints{};
  divergent.treatment = readings({{LU, 60, 80}, {LI, 60, 80}});
  divergent.selectedPlan = "divergent";
  const auto points = divergent.getAllCurrentPoints(extra);
  const auto r = divergent.recommendation.value();
  TreatmentPointList expected = r.groupPoints;
  expected.insert(expected.end(), r.primaryPoints.begin(), r.primaryPoints.end());
  EXPECT_EQ(labels(points), labels(expected));
  EXPECT_FALSE(r.groupPoints.empty());
}
