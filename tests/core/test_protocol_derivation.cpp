/*
 * Checks how channel states and readings turn into treatment points. deriveTreatmentSync fills
 * seven slots: slot 0 holds the basic protocol, and slots 1 to 6 hold advanced candidates that try
 * group and pair rules in differing orders. All slots point at the channel records of the
 * analysis, so a record edited in one place is seen everywhere. The later tests cover the
 * reordering by element imbalance, which works on a list of points already derived. Channel
 * indices run LU, PC, HT, SI, TE, LI, SP, LR, KI, BL, GB, ST, and lists with one point per channel
 * come out in that order.
 */
#include <gtest/gtest.h>

#include "core/analysis_errors.h"
#include "core/treatment_derivation/derivation_log.h"
#include "derivation_support.h"
#include "support/hook_scope.h"

using namespace vx;
using test::analysisWithStates;
using test::labels;
using test::names;
using test::reasons;
using test::slotPoints;

namespace {

const QString kAnatomical = QStringLiteral("anatomical");

// The default reading of 100 on a scale of 200 keeps the jing-well rule quiet, so the states alone
// decide the points. A test of the reading thresholds has to pass its own reading.
std::shared_ptr<Treatment> derived(std::initializer_list<std::pair<int, const char*>> states, int reading = 100,
                                   double scale = 200, const QString& order = kAnatomical) {
  auto t = analysisWithStates(states, reading);
  t->deriveTreatmentSync(scale, order);
  return t;
}

// Every advanced candidate (slots 1 to 6) holds exactly these labels.
void expectEveryAdvancedCandidate(const Treatment& t, const std::vector<QString>& expected) {
  // Suited to states where the order of the rule families makes no difference; where it does, the
  // slots have to be checked one by one.
  for (int slot = 1; slot <= 6; ++slot) EXPECT_EQ(labels(slotPoints(t, slot)), expected) << "slot " << slot;
}

}  // namespace

TEST(TreatmentRecommendation, StandardSplitSortsByChannelsAndGroupFlag) {
  const auto p1 = test::point("LU 9", {"LU"});
  // The helper's point is copied into a new object so that its channel list can be replaced with
  // all twelve.
  auto p2 = std::make_shared<TreatmentPoint>(*test::point("SP 21", {}, "", true));
  p2->channels = test::allTwelve();
  const auto p3 = test::point("X", {});
  // The third point names no channel and has no group flag, so it lands in none of the three
  // lists.
  const auto r = TreatmentRecommendation::standardSplit({p1, p2, p3});
  EXPECT_EQ(r.primaryPoints, (TreatmentPointList{p1}));
  EXPECT_EQ(r.groupPoints, (TreatmentPointList{p2}));
  EXPECT_TRUE(r.secondaryPoints.empty());
}

TEST(PointTables, JingWellLabelOfKidneyHasNoNumber) {
  // KI's jing-well entry is the bare channel; PC's jing-well and tonification points coincide.
  auto t = analysisWithStates({}, 20);
  t->deriveTreatmentSync(200, kAnatomical);
  const auto& qi = slotPoints(*t, 1);
  ASSERT_EQ(qi.size(), 12u);
  // The twelve jing-well points stand in channel order with nothing before them, so a channel
  // constant serves directly as the index.
  EXPECT_EQ(qi[KI]->point, "KI");
  EXPECT_EQ(qi[PC]->point, "PC 9");
  // The same two channels in the basic protocol: a High KI gets its sedation point, which does
  // have a number, and a Low PC gets PC 9 as its tonification point. PC comes first because its
  // index is 1 and that of KI is 8.
  auto high = derived({{KI, "High"}, {PC, "Low"}});
  EXPECT_EQ(labels(slotPoints(*high, 0)), names({"PC 9", "KI 1"}));
}

TEST(ProtocolDerivation, AllNormalGivesEmptyProtocolsThatAreEqual) {
  auto t = derived({});
  for (int slot = 0; slot < 7; ++slot) EXPECT_TRUE(slotPoints(*t, slot).empty()) << slot;
  // Two empty lists count as equal, so an analysis with nothing to treat reports no difference
  // between the protocols.
  EXPECT_TRUE(t->basicEqualsAdvanced);
  EXPECT_TRUE(t->getBasicTreatmentPoints().primaryPoints.empty());
}

TEST(ProtocolDerivation, SlotsShareTheAnalysisChannelRecords) {
  auto t = derived({{LU, "Split"}});
  // The comparison is between pointers, so the slots must hold the very same records and not equal
  // copies. A rule that wrote to a record through one slot would change the analysis and the other
  // six slots with it.
  for (const auto& slot : t->treatmentProtocol.candidates)
    for (int ch = 0; ch < 12; ++ch) EXPECT_EQ(slot.meridiansAndTreatments.meridians[ch], t->meridians[ch]);
}

TEST(ProtocolDerivation, ThreeSplitsGetTheirLuoPoints) {
  // Three splits stay below the limit of four, so each channel keeps its own point. They are given
  // as LU, HT, ST and have the indices 0, 2 and 11, so the result keeps that order.
  auto t = derived({{LU, "Split"}, {HT, "Split"}, {ST, "Split"}});
  EXPECT_EQ(labels(slotPoints(*t, 0)), names({"LU 7", "HT 5", "ST 40"}));
  EXPECT_EQ(reasons(slotPoints(*t, 0)), names({"LU Split", "HT Split", "ST Split"}));
  EXPECT_EQ(labels(slotPoints(*t, 1)), names({"LU 7", "HT 5", "ST 40"}));
  EXPECT_TRUE(t->basicEqualsAdvanced);
  const auto r = t->getAdvancedTreatmentPoints();
  EXPECT_EQ(r.primaryPoints.size(), 3u);
  EXPECT_TRUE(r.groupPoints.empty());
}

TEST(ProtocolDerivation, FourSplitsGetOneGroupPoint) {
  auto t = derived({{PC, "Split"}, {SI, "Split"}, {KI, "Split"}, {GB, "Split"}});
  for (int slot : {0, 1}) {
    const auto& points = slotPoints(*t, slot);
    ASSERT_FALSE(points.empty());
    EXPECT_EQ(points[0]->point, "SP 21");
    EXPECT_EQ(points[0]->pointReason, "4 or More Splits");
    // The group point names just the channels that are split, not all twelve.
    EXPECT_EQ(points[0]->channels, names({"PC", "SI", "KI", "GB"}));
    EXPECT_TRUE(points[0]->isGroupPoint);
  }
  // The group flag is enough to place the point among the group points, even though it names four
  // channels.
  EXPECT_EQ(t->getBasicTreatmentPoints().groupPoints.size(), 1u);
}

TEST(ProtocolDerivation, ShengPairReplacesSedationAndTonification) {
  auto t = derived({{KI, "Low"}, {LU, "High"}});
  // One point answers both channels, so neither KI nor LU may be treated again by the
  // single-channel rules that follow; otherwise LU 5 would appear here as well.
  expectEveryAdvancedCandidate(*t, names({"KI 7"}));
  const auto& advanced = slotPoints(*t, 1)[0];
  // The reason and the channel list put the Low channel first, although LU has the lower index.
  EXPECT_EQ(advanced->pointReason, "KI Low, LU High");
  EXPECT_EQ(advanced->channels, names({"KI", "LU"}));
  EXPECT_FALSE(advanced->isGroupPoint);
  // The basic protocol knows no pairs and treats each channel by itself, so KI 7 appears in both
  // protocols but with a different reason and channel list, which makes them unequal.
  EXPECT_EQ(labels(slotPoints(*t, 0)), names({"LU 5", "KI 7"}));
  EXPECT_EQ(reasons(slotPoints(*t, 0)), names({"LU High", "KI Low"}));
  EXPECT_FALSE(t->basicEqualsAdvanced);
}

TEST(ProtocolDerivation, ThreeHighHandChannelsMakeAGroup) {
  auto t = derived({{LU, "High"}, {PC, "High"}, {HT, "High"}});
  expectEveryAdvancedCandidate(*t, names({"GB 22"}));
  EXPECT_EQ(slotPoints(*t, 1)[0]->pointReason, "LU, PC, HT Group");
  // The basic protocol does not use the group rule either and gives three sedation points.
  EXPECT_EQ(labels(slotPoints(*t, 0)), names({"LU 5", "PC 7", "HT 7"}));
}

TEST(ProtocolDerivation, EachGroupRuleTreatsItsThreeChannels) {
  struct Case {
    std::initializer_list<std::pair<int, const char*>> states;
    const char* point;
    const char* reason;
    std::vector<QString> channels;
  };
  // A group forms when its three channels are all High or all Low, so the cases mix both. The
  // reason text spells one channel LV while the channel list uses the code LR; the two spellings
  // must not be exchanged, because LV is not a code that the lookup knows. The channels follow the
  // order of the reason text, not the index order: LI, TE, SI.
  const Case cases[] = {
      {{{LU, "Low"}, {PC, "Low"}, {HT, "Low"}}, "GB 22", "LU, PC, HT Group", names({"LU", "PC", "HT"})},
      {{{SI, "High"}, {TE, "High"}, {LI, "High"}}, "GB 13", "LI, TE, SI Group", names({"LI", "TE", "SI"})},
      {{{BL, "Low"}, {GB, "Low"}, {ST, "Low"}}, "ST 3", "ST, GB, BL Group", names({"ST", "GB", "BL"})},
      {{{SP, "High"}, {LR, "High"}, {KI, "High"}}, "CV 3", "KI, SP, LV Group", names({"KI", "SP", "LR"})},
  };
  for (const Case& c : cases) {
    auto t = derived(c.states);
    expectEveryAdvancedCandidate(*t, names({c.point}));
    const auto& group = slotPoints(*t, 1)[0];
    EXPECT_EQ(group->pointReason, c.reason);
    EXPECT_EQ(group->channels, c.channels) << c.point;
    EXPECT_TRUE(group->isGroupPoint) << c.point;
  }
}

TEST(ProtocolDerivation, ShengTriesSmallIntestineBeforeTripleEnergizerAgainstGallBladder) {
  // SI/GB comes first and takes GB; TE is left to its tonification point.
  auto t = derived({{SI, "Low"}, {TE, "Low"}, {GB, "High"}});
  expectEveryAdvancedCandidate(*t, names({"SI 3", "TE 3"}));
  EXPECT_EQ(reasons(slotPoints(*t, 1)), names({"SI Low, GB High", "TE Low"}));
}

TEST(ProtocolDerivation, EachCandidateGoesOnFromTheCommonStartWithItsOwnOrder) {
  // Every candidate starts with the group point; what the pair rules treat afterwards depends on
  // the order of the families, so the channels treated by one candidate's rules must not carry
  // over to the next.
  auto t = derived({{LU, "High"}, {PC, "High"}, {HT, "High"}, {SP, "Low"}, {ST, "High"}, {LR, "High"}});
  // After the group point, SP is Low and both ST and LR are High, so SP can pair with either but
  // only once. When luo runs first SP takes ST, and LR is left to its sedation point LR 2. When ko
  // runs first SP takes LR, and ST is left to ST 45.
  const auto luoFirst = names({"GB 22", "SP 4", "LR 2"});
  const auto koFirst = names({"GB 22", "SP 1", "ST 45"});
  EXPECT_EQ(labels(slotPoints(*t, 1)), luoFirst);
  EXPECT_EQ(labels(slotPoints(*t, 2)), luoFirst);
  EXPECT_EQ(labels(slotPoints(*t, 3)), luoFirst);
  EXPECT_EQ(labels(slotPoints(*t, 4)), koFirst);
  EXPECT_EQ(labels(slotPoints(*t, 5)), koFirst);
  EXPECT_EQ(labels(slotPoints(*t, 6)), koFirst);
  for (int slot = 1; slot <= 6; ++slot) EXPECT_EQ(slotPoints(*t, slot)[0]->pointReason, "LU, PC, HT Group");
}

TEST(ProtocolDerivation, KoSpecialRuleTreatsHeartPericardiumAndKidney) {
  // Only the orders that apply ko before sheng see the three-channel rule; slot 5 is one of them.
  auto t = derived({{HT, "Low"}, {PC, "Low"}, {KI, "High"}});
  const auto& ko = slotPoints(*t, 5);
  // The size is asserted first because the next lines index the list, and a shorter one would be
  // read past its end.
  ASSERT_GE(ko.size(), 2u);
  EXPECT_EQ(ko[0]->point, "HT 3");
  EXPECT_EQ(ko[0]->pointReason, "HT Low, KI High");
  EXPECT_EQ(ko[0]->channels, names({"HT", "KI"}));
  EXPECT_EQ(ko[1]->point, "PC 9");
  // KI is already accounted for by HT 3, so PC 9 names PC alone.
  EXPECT_EQ(ko[1]->channels, names({"PC"}));
  EXPECT_EQ(ko.size(), 2u);
}

TEST(ProtocolDerivation, BeltBlockFiresOnlyWithFourOnEachSide) {
  struct Case {
    const char* name;
    std::initializer_list<std::pair<int, const char*>> states;
    bool fires;
  };
  // Upper means the hand channels and lower the foot channels. The rule needs four of one state
  // above and four of the opposite state below, and the last case shows that a single channel of
  // the wrong state above blocks it even when the four are present.
  const Case cases[] = {
      {"upper high, lower low",
       {{LU, "High"}, {PC, "High"}, {HT, "High"}, {SI, "High"}, {SP, "Low"}, {LR, "Low"}, {KI, "Low"}, {BL, "Low"}},
       true},
      {"upper low, lower high",
       {{LU, "Low"}, {PC, "Low"}, {HT, "Low"}, {SI, "Low"}, {SP, "High"}, {LR, "High"}, {KI, "High"}, {BL, "High"}},
       true},
      {"three upper highs",
       {{LU, "High"}, {PC, "High"}, {HT, "High"}, {SP, "Low"}, {LR, "Low"}, {KI, "Low"}, {BL, "Low"}},
       false},
      {"an upper low as well",
       {{LU, "High"},
        {PC, "High"},
        {HT, "High"},
        {SI, "High"},
        {TE, "Low"},
        {SP, "Low"},
        {LR, "Low"},
        {KI, "Low"},
        {BL, "Low"}},
       false},
  };
  for (const Case& c : cases) {
    auto t = analysisWithStates(c.states);
    t->deriveTreatmentSync(200, kAnatomical);
    if (c.fires) {
      // The firing cases also contain complete groups such as LU, PC, HT, yet no GB 22 appears:
      // the belt block replaces the other rules instead of adding to them.
      expectEveryAdvancedCandidate(*t, names({"TE 5", "GB 41"}));
      EXPECT_EQ(slotPoints(*t, 1)[0]->pointReason, "Belt Block") << c.name;
      EXPECT_EQ(slotPoints(*t, 1)[1]->channels, test::allTwelve()) << c.name;
    } else {
      // Other rules do produce points for these states, so the reasons are checked and not whether
      // the list is empty.
      for (const auto& p : slotPoints(*t, 1)) EXPECT_NE(p->pointReason, "Belt Block") << c.name;
    }
  }
}

TEST(ProtocolDerivation, JingWellWhenEveryChannelReadsBelowTwentyFive) {
  auto t = derived({}, 20);
  for (int slot = 1; slot <= 6; ++slot) {
    const auto& points = slotPoints(*t, slot);
    ASSERT_EQ(points.size(), 12u) << slot;
    for (const auto& p : points) {
      EXPECT_EQ(p->pointReason, "Qi Level");
      EXPECT_EQ(p->channels, test::allTwelve());
      EXPECT_TRUE(p->isGroupPoint);
    }
  }
  EXPECT_EQ(labels(slotPoints(*t, 1)),
            names({"LU 11", "PC 9", "HT 9", "SI 1", "TE 1", "LI 1", "SP 1", "LR 1", "KI", "BL 67", "GB 44", "ST 45"}));

  // One side of one channel at 25 is no longer below the threshold.
  auto edge = analysisWithStates({}, 20);
  edge->meridians[GB]->right = 25;
  MeridiansAndTreatments candidate;
  // This copies pointers, not records, so the later edits of the GB reading through the analysis
  // are seen by the candidate as well.
  candidate.meridians = edge->meridians;
  EXPECT_EQ(TreatmentProtocol::needJingWell(candidate, 200), "");
  // The comparison is strict and covers both sides of each channel: at 24 every reading is below
  // 25 and the answer is "Low", while a single 25 is enough for an empty answer.
  edge->meridians[GB]->right = 24;
  EXPECT_EQ(TreatmentProtocol::needJingWell(candidate, 200), "Low");
  edge->meridians[GB]->right = 25;
  edge->deriveTreatmentSync(200, kAnatomical);
  EXPECT_TRUE(slotPoints(*edge, 1).empty());
}

TEST(ProtocolDerivation, JingWellThresholdsDoubleAtScale210) {
  // A clinical rule of the 210 scale: readings of 40 are below its low threshold of 50, but not
  // below the 25 of the other scales.
  auto at210 = derived({}, 40, 210);
  EXPECT_EQ(slotPoints(*at210, 1).size(), 12u);
  auto at200 = derived({}, 40, 200);
  EXPECT_TRUE(slotPoints(*at200, 1).empty());
}

TEST(ProtocolDerivation, AllSplitGetsSplitGroupPointAndHighJingWell) {
  std::initializer_list<std::pair<int, const char*>> allSplit = {
      {LU, "Split"}, {PC, "Split"}, {HT, "Split"}, {SI, "Split"}, {TE, "Split"}, {LI, "Split"},
      {SP, "Split"}, {LR, "Split"}, {KI, "Split"}, {BL, "Split"}, {GB, "Split"}, {ST, "Split"}};
  auto t = derived(allSplit, 50);
  // One group point for the splits plus twelve jing-well points make 13. Readings of 50 are not
  // below the low threshold of 25, so the twelve come from the high side of the rule. The basic
  // protocol takes no part in it and stays at SP 21.
  const auto& points = slotPoints(*t, 1);
  ASSERT_EQ(points.size(), 13u);
  EXPECT_EQ(points[0]->point, "SP 21");
  EXPECT_EQ(points[1]->pointReason, "Qi Level");
  EXPECT_EQ(labels(slotPoints(*t, 0)), names({"SP 21"}));

  // One channel above the high threshold on both sides silences the jing-well rule.
  auto high = analysisWithStates(allSplit, 50);
  high->meridians[LU]->left = 80;
  high->meridians[LU]->right = 80;
  high->deriveTreatmentSync(200, kAnatomical);
  EXPECT_EQ(labels(slotPoints(*high, 1)), names({"SP 21"}));
}

TEST(ProtocolDerivation, RankingSortsTheFirstFourCandidatesOnly) {
  TreatmentProtocol protocol;
  // Indexed by slot; entry 0 stands for the basic protocol and is not used by the loop.
  const int counts[] = {0, 4, 3, 3, 5, 1, 1};
  for (int slot = 1; slot <= 6; ++slot) {
    protocol.candidates[slot].priority = 7 - slot;  // 6 down to 1
    for (int k = 0; k < counts[slot]; ++k)
      protocol.candidates[slot].meridiansAndTreatments.treatmentPoints.push_back(test::point("LU 9", {"LU"}));
  }
  // Slots 1 to 4 start with 4, 3, 3 and 5 points and priorities 6, 5, 4 and 3. Fewest points come
  // first and the higher priority wins a tie, which gives 3 (priority 5), 3 (4), 4 (6) and 5 (3).
  // Slots 5 and 6 have one point each and would lead if they were sorted too, but they stay in
  // place.
  protocol.rankAdvancedCandidates();
  const auto size = [&](int slot) { return protocol.candidates[slot].meridiansAndTreatments.treatmentPoints.size(); };
  EXPECT_EQ(size(1), 3u);
  EXPECT_EQ(protocol.candidates[1].priority, 5);
  EXPECT_EQ(size(2), 3u);
  EXPECT_EQ(protocol.candidates[2].priority, 4);
  EXPECT_EQ(size(3), 4u);
  EXPECT_EQ(size(4), 5u);
  EXPECT_EQ(protocol.candidates[5].priority, 2);
  EXPECT_EQ(size(5), 1u);
  EXPECT_EQ(protocol.candidates[6].priority, 1);
}

TEST(ProtocolDerivation, EqualityIgnoresOrderButNotReasons) {
  TreatmentProtocol protocol;
  // These are references into the protocol, so the assignments below change what isTreatmentEqual
  // compares.
  auto& basic = protocol.candidates[0].meridiansAndTreatments.treatmentPoints;
  auto& advanced = protocol.candidates[1].meridiansAndTreatments.treatmentPoints;
  basic = {test::point("LU 5", {"LU"}, "LU High"), test::point("KI 7", {"KI"}, "KI Low")};
  advanced = {test::point("KI 7", {"KI"}, "KI Low"), test::point("LU 5", {"LU"}, "LU High")};
  EXPECT_TRUE(protocol.isTreatmentEqual());
  // The label stays KI 7 and both lists still hold two points, so a comparison by label or by
  // count alone would wrongly find them equal.
  advanced[0] = test::point("KI 7", {"KI", "LU"}, "KI Low, LU High");
  EXPECT_FALSE(protocol.isTreatmentEqual());
  advanced.pop_back();
  EXPECT_FALSE(protocol.isTreatmentEqual());
}

TEST(ProtocolDerivation, MeridianIndexIgnoresWhiteSpaceAndLogsUnknownNames) {
  // Declared before the hook scope because the hook captures it by reference; locals are destroyed
  // in reverse order, so the vector outlives the scope.
  std::vector<std::pair<QString, bool>> logged;
  test::HookScope log(
      &installDerivationCriticalLog, [&](const QString& message, bool report) { logged.emplace_back(message, report); },
      installedDerivationCriticalLog());
  EXPECT_EQ(TreatmentProtocol::getMeridianIndex(u" KI "), 8);
  EXPECT_EQ(TreatmentProtocol::getMeridianIndex(u"LU"), 0);
  EXPECT_TRUE(logged.empty());

  // LV appears in a group reason text but is no channel code; the code is LR. The lookup returns
  // -1 and logs exactly once, so each caller has to check for -1 before indexing.
  EXPECT_EQ(TreatmentProtocol::getMeridianIndex(u"LV"), -1);
  ASSERT_EQ(logged.size(), 1u);
  // The message is compared as a whole, so a change of its wording has to be made here too.
  EXPECT_EQ(logged[0].first, "Sorry, an unexpected error ocurred. Veltrix CS must now quit. Error 1010");
  EXPECT_TRUE(logged[0].second);

  // A rule naming an unknown channel stops the derivation instead of reading at -1.
  TreatmentProtocol::Slot slot;
  EXPECT_THROW(TreatmentProtocol::firstIsLowSecondIsHigh("LV", "LU", slot, "LR", 4), DerivationError);
  // The failed rule logs through the same lookup before it throws, which adds one entry to the
  // first.
  EXPECT_EQ(logged.size(), 2u);
}

TEST(ProtocolDerivation, UnpopulatedAnalysisIsRefused) {
  // A Treatment with no channel records must throw. Returning empty slots would look the same as
  // an analysis in which every channel is Normal.
  Treatment empty;
  EXPECT_THROW(empty.deriveTreatmentSync(200, kAnatomical), DerivationError);
}

// --- Priority ordering ---

namespace {

// Mean 100, every reading 100 except KI (40) and BL (60) on both sides.
std::shared_ptr<Treatment> waterImbalance() {
  auto t = analysisWithStates({});
  for (int side = 0; side < 2; ++side) {
    (side ? t->meridians[KI]->right : t->meridians[KI]->left) = 40;
    (side ? t->meridians[BL]->right : t->meridians[BL]->left) = 60;
  }
  return t;
}

MeridiansAndTreatments candidateOf(const Treatment& t, TreatmentPointList points) {
  MeridiansAndTreatments c;
  // The candidate shares its channel records with the analysis, so states changed on the analysis
  // reach it as well.
  c.meridians = t.meridians;
  c.treatmentPoints = std::move(points);
  return c;
}

}  // namespace

TEST(PriorityOrdering, ChannelOrderFollowsElementImbalance) {
  auto t = waterImbalance();
  // Water leads as the one element out of balance, and within it KI at 40 is further off than BL
  // at 60. The balanced elements follow in their fixed order, each with its two channels side by
  // side.
  EXPECT_EQ(t->priorityChannelOrder(), names({"KI", "BL", "HT", "SI", "PC", "TE", "LR", "GB", "SP", "ST", "LU", "LI"}));
  EXPECT_EQ(t->getWorstMeridian("Water"), "KI");
  EXPECT_EQ(t->getBestMeridian("Water"), "BL");
  // Fire is not an element name here, as it is split into Emperor Fire and Minister Fire; an
  // unknown name gives an empty string.
  EXPECT_EQ(t->getBestMeridian("Fire"), "");
  EXPECT_EQ(t->getWorstMeridian("Fire"), "");
}

TEST(PriorityOrdering, InsertKeepsEqualImbalancesInInsertionOrder) {
  const std::map<QString, int> imbalances = {{"Emperor Fire", 0}, {"Minister Fire", 5}, {"Wood", 5}, {"Water", 1}};
  std::vector<QString> list{"Emperor Fire"};
  // The list runs from the largest imbalance down. Minister Fire (5) goes ahead of Emperor Fire
  // (0), Wood (5) goes behind its equal, and Water (1) lands between Wood and Emperor Fire.
  for (const char* e : {"Minister Fire", "Wood", "Water"}) Treatment::_insertElementByImbalance(e, imbalances, list);
  EXPECT_EQ(list, names({"Minister Fire", "Wood", "Water", "Emperor Fire"}));
}

TEST(PriorityOrdering, ReordersPointsByChannelOrder) {
  auto t = waterImbalance();
  const auto order = t->priorityChannelOrder();
  const auto lu = test::point("LU 5", {"LU"});
  const auto ki = test::point("KI 7", {"KI"});
  auto c = candidateOf(*t, {lu, ki});
  t->reorderMandT(c, order);
  EXPECT_EQ(c.treatmentPoints, (TreatmentPointList{ki, lu}));
}

TEST(PriorityOrdering, PointReachedThroughASecondChannelStandsTwice) {
  auto t = waterImbalance();
  const auto ki = test::point("KI 7", {"KI", "LU"});
  auto c = candidateOf(*t, {ki});
  // The given order reaches the point once through LU and once through KI, and it is added each
  // time. Code that uses a reordered list must not take its entries to be unique.
  t->reorderMandT(c, names({"LU", "KI", "HT", "SI", "PC", "TE", "LR", "GB", "SP", "ST", "BL", "LI"}));
  EXPECT_EQ(c.treatmentPoints, (TreatmentPointList{ki, ki}));
}

TEST(PriorityOrdering, JingWellAndBeltBlockKeepTheDerivedOrder) {
  auto t = waterImbalance();
  const auto order = t->priorityChannelOrder();  // starts with KI

  // The twelve Qi Level points name no channel, so an ordering by channel gives them no place; the
  // list has to come back as it was, including ST ahead of LU.
  TreatmentPointList splitsThenQi = {test::point("ST 40", {"ST"}, "ST Split"), test::point("LU 7", {"LU"}, "LU Split")};
  for (int ch = 0; ch < 12; ++ch) splitsThenQi.push_back(test::point("LU 11", {}, "Qi Level", true));
  auto c = candidateOf(*t, splitsThenQi);
  t->reorderMandT(c, order);
  EXPECT_EQ(c.treatmentPoints, splitsThenQi);

  // A single point with the reason Belt Block is enough to leave the whole list alone.
  TreatmentPointList belt = {test::point("LU 5", {"LU"}), test::point("TE 5", {"LU"}, "Belt Block", true)};
  auto beltCandidate = candidateOf(*t, belt);
  t->reorderMandT(beltCandidate, order);
  EXPECT_EQ(beltCandidate.treatmentPoints, belt);
}

TEST(PriorityOrdering, AllSplitEndsWithTheSplitGroupPointAlone) {
  auto t = waterImbalance();
  // The states on the records have to be Split as well, since a list with Qi Level points alone
  // keeps its derived order, as the test above shows.
  for (auto& m : t->meridians) m->state = state::Split;
  auto sp21 = std::make_shared<TreatmentPoint>(*test::point("SP 21", {}, "4 or More Splits", true));
  sp21->channels = test::allTwelve();
  TreatmentPointList points = {sp21};
  for (int ch = 0; ch < 12; ++ch) points.push_back(test::point("LU 11", {}, "Qi Level", true));
  auto c = candidateOf(*t, points);
  t->reorderMandT(c, t->priorityChannelOrder());
  // The twelve Qi Level points are dropped here, whereas the anatomical order keeps them behind SP
  // 21 for an analysis with every channel split.
  EXPECT_EQ(c.treatmentPoints, (TreatmentPointList{sp21}));
}

TEST(PriorityOrdering, PriorityTreatmentOrderReordersBothProtocols) {
  auto t = waterImbalance();
  t->meridians[KI]->state = state::Low;
  t->meridians[LU]->state = state::High;
  t->deriveTreatmentSync(200, QStringLiteral("priority"));
  // KI comes before LU because Water is the most imbalanced element; the basic protocol in its
  // derived order would start with LU 5.
  EXPECT_EQ(labels(slotPoints(*t, 0)), names({"KI 7", "LU 5"}));
  // Any other word keeps the derived order.
  auto other = waterImbalance();
  other->meridians[KI]->state = state::Low;
  other->meridians[LU]->state = state::High;
  // The word is matched with its case, so the capital P is enough to turn the reordering off.
  other->deriveTreatmentSync(200, QStringLiteral("Priority"));
  EXPECT_EQ(labels(slotPoints(*other, 0)), names({"LU 5", "KI 7"}));
}
