/*
 * Checks how exam readings become classified channels: the trimmed mean, the split range and
 * normal offset, the state of each channel, EAM mode, and the overrides recorded on an exam. Full
 * runs go through `analyse`, which calls Treatment::createFromExamSync with a SaveLog, so a test
 * can see which overrides were saved and in what order. Rule tests instead build a Treatment
 * directly and call one calculation. Overrides are shared objects: a run completes a waiting one
 * in place, so a second run on the same exam starts from different input. The last tests cover
 * record helpers such as getSplits and toString.
 */
#include <gtest/gtest.h>

#include "analysis_support.h"
#include "core/analysis_errors.h"
#include "core/graph/treatment_utils.h"

using namespace vx;
using vx::test::SaveLog;

namespace {

std::shared_ptr<ExamImbalanceOverride> override(const char* channel, std::optional<QString> stateWord,
                                                std::optional<QString> original = std::nullopt,
                                                std::optional<QString> eam = std::nullopt) {
  auto o = std::make_shared<ExamImbalanceOverride>();
  o->id = QStringLiteral("ov-") + channel;
  o->meridian = QString::fromLatin1(channel);
  o->state = std::move(stateWord);
  o->originalState = std::move(original);
  o->eamState = std::move(eam);
  return o;
}

void addOverride(Exam& exam, const std::shared_ptr<ExamImbalanceOverride>& o) {
  // The list is optional and is created only when absent, since emplace on an existing list would
  // discard the overrides already added. The pushed record shares the object behind `o`, so a test
  // that keeps its pointer sees what an analysis changes.
  if (!exam.imbalanceOverrides) exam.imbalanceOverrides.emplace();
  exam.imbalanceOverrides->push_back(SharedRecord<ExamImbalanceOverride>(o));
}

// A screening exam (kept as measured) with mean 100 whose HT reads 130/130 ("High") and KI
// nothing special; every other hand channel 100/100.
std::shared_ptr<Exam> screeningWithHighHeart() {
  // Index 2 is HT. The twelve hand readings sum to 1260, a mean of 105 once the foot zeros are
  // dropped, and the proportional offset (14 at mean 100, 17 at 150) leaves 130 above the band on
  // both sides.
  std::array<int, 6> hand = {100, 100, 130, 100, 100, 100};
  return test::screeningExam(hand, hand);
}

std::shared_ptr<Treatment> analyse(std::shared_ptr<const Exam> exam, bool eamFlag, const QString& philosophy,
                                   SaveLog& log, std::shared_ptr<const Patient> patient = nullptr) {
  // Under "proportional" the split range and offset follow from the mean; 25 and 15 are the values
  // that "fixed" would return.
  return Treatment::createFromExamSync("proportional", eamFlag, std::move(exam), 15, std::move(patient), 25, philosophy,
                                       log.saver());
}

}  // namespace

TEST(TrimmedMean, Table) {
  struct Case {
    const char* what;
    std::vector<int> values;  // 24 readings in channel order, left then right
    bool screening;
    int mean;
  };
  std::vector<int> hundred(24, 100);
  std::vector<int> oneHigh = hundred;
  // This reading lifts the plain mean to 2500 / 24 = 104; it lies 96 away and is dropped, so 2300
  // / 23 = 100 remains.
  oneHigh[5] = 200;
  std::vector<int> halfAndHalf;
  std::vector<int> extremes;
  // The mix of 100 and 101 sums to 2412, and 2412 / 24 = 100.5 is cut to 100. In `extremes` each
  // reading lies 100 from the plain mean of 100, so none is retained and the result is that plain
  // mean.
  for (int i = 0; i < 24; ++i) {
    halfAndHalf.push_back(i < 12 ? 100 : 101);
    extremes.push_back(i < 12 ? 0 : 200);
  }
  // 22 readings of 100, one 152 and one 96: plain mean 102; the 152 is exactly 50 away and left out.
  std::vector<int> exactlyFifty = hundred;
  exactlyFifty[0] = 152;
  exactlyFifty[1] = 96;
  // Only the first six channels, the hands, get readings. For a screening exam the first mean
  // divides by 12: 1200 / 12 = 100, so the zeros are dropped. With 40 the zeros lie within 50 of
  // the mean and count in the second one: 480 / 24 = 20.
  std::vector<int> screenHundred(24, 0), screenForty(24, 0);
  for (int i = 0; i < 12; ++i) {
    screenHundred[i] = 100;
    screenForty[i] = 40;
  }
  const Case cases[] = {
      {"all 100", hundred, false, 100},
      {"one 200 dropped", oneHigh, false, 100},
      {"whole-number division", halfAndHalf, false, 100},
      {"none retained", extremes, false, 100},
      {"exactly 50 away dropped", exactlyFifty, false, 2296 / 23},
      {"screening, zeros dropped", screenHundred, true, 100},
      {"screening, zeros retained", screenForty, true, 20},
  };
  for (const auto& c : cases) {
    std::array<int, 12> l{}, r{};
    for (int i = 0; i < 12; ++i) {
      l[i] = c.values[2 * i];
      r[i] = c.values[2 * i + 1];
    }
    // calcMean works on the channel readings in `l` and `r`; the exam, whose own readings are 0,
    // supplies the screening flag.
    auto t = test::treatmentWith(l, r, test::examAll(0, c.screening));
    EXPECT_EQ(t->calcMean(), c.mean) << c.what;
    EXPECT_EQ(t->mean, c.mean) << c.what;
  }
}

TEST(SplitRangeAndNormalOffset, ProportionalAtTheListedMeans) {
  Treatment t;
  struct Case {
    int mean;
    int split;
    int offset;
  };
  // The offset does not grow smoothly: it falls from 8 at mean 24 to 7 at 25, and jumps from 18 at
  // 175 to 20 at 176. The split range stays the same across both steps.
  const Case cases[] = {{0, 10, 8},    {24, 14, 8},   {25, 14, 7},   {50, 18, 10}, {100, 24, 14},
                        {150, 29, 17}, {175, 31, 18}, {176, 31, 20}, {200, 33, 20}};
  for (const auto& c : cases) {
    t.mean = c.mean;
    EXPECT_EQ(t.calcSplitRangeSync("proportional", 25), c.split) << c.mean;
    EXPECT_EQ(t.calcNormalOffsetSync("proportional", 15), c.offset) << c.mean;
    // Anything but "fixed" uses the formulas.
    EXPECT_EQ(t.calcSplitRangeSync("Fixed", 25), c.split) << c.mean;
    EXPECT_EQ(t.calcSplitRangeSync("fixed", 25), 25) << c.mean;
    EXPECT_EQ(t.calcNormalOffsetSync("fixed", 15), 15) << c.mean;
  }
}

TEST(ChannelClassification, Rules) {
  struct Case {
    int left, right, splitRange, offset;
    const char* state;
  };
  // With mean 100 and offset 14 the band runs from 86 to 114, and both sides must lie beyond the
  // same edge: 85/80 is Low, 86/80 is not. A left-right difference equal to the split range
  // already counts as Split. With offset 60 the band is 40 to 160, so 151/140 is High only through
  // the fifty rule, 151 being 51 above the mean.
  const Case cases[] = {
      {130, 120, 24, 14, "High"},  // both above 114
      {130, 110, 24, 14, "Normal"},  // 110 is not above 114: both sides must be
      {100, 124, 24, 14, "Split"},  // difference exactly 24
      {124, 100, 24, 14, "Split"},  {160, 150, 24, 14, "High"},  // fifty rule
      {40, 30, 24, 14, "Low"},  // fifty rule
      {115, 114, 24, 14, "Normal"},  // R is not above 114
      {85, 80, 24, 14, "Low"},      {86, 80, 24, 14, "Normal"},
      {100, 100, 24, 14, "Normal"}, {151, 140, 25, 60, "High"},  // fifty rule although inside the band
      {140, 151, 25, 60, "Normal"},  // only the left reading is tested by the fifty rule
      {150, 140, 25, 60, "Normal"},  // exactly 50 is not "more than 50"
  };
  for (const auto& c : cases) {
    auto t = test::treatmentAll(100);
    t->meridians[HT]->left = c.left;
    t->meridians[HT]->right = c.right;
    SaveLog log;
    t->calcColor(100, "HT", c.splitRange, c.offset, std::nullopt, false, log.saver());
    EXPECT_EQ(t->meridians[HT]->state, c.state) << c.left << "/" << c.right;
    EXPECT_EQ(t->meridians[HT]->measuredState, c.state);
    EXPECT_FALSE(t->meridians[HT]->eamForced);
  }
}

TEST(ChannelClassification, EveryChannelNormalAtAllHundred) {
  SaveLog log;
  // A screening exam is not normalised, so its readings stay exactly 100.
  std::array<int, 6> hand = {100, 100, 100, 100, 100, 100};
  auto t = analyse(test::screeningExam(hand, hand), false, "traditional", log);
  EXPECT_EQ(t->mean, 100);
  EXPECT_EQ(t->calcSplitRangeSync("proportional", 25), 24);
  EXPECT_EQ(t->calcNormalOffsetSync("proportional", 15), 14);
  ASSERT_EQ(t->meridians.size(), 12u);
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(t->meridians[i]->name, channelOrder[i]);
    // The foot channels read 0 here, 100 below the mean: the fifty rule makes them "Low".
    EXPECT_EQ(t->meridians[i]->state, i < 6 ? "Normal" : "Low") << i;
  }
  EXPECT_FALSE(t->eamMode);
}

TEST(ChannelClassification, EamDecisionNeedsPhilosophyAndFlag) {
  struct Case {
    const char* philosophy;
    bool flag;
    bool eam;
  };
  // EAM mode needs the exact lowercase word "eam" and the flag together. It then shows Normal for
  // each channel, even the foot channels at 0, while measuredState keeps what the readings gave.
  const Case cases[] = {{"eam", false, false}, {"traditional", true, false}, {"EAM", true, false}, {"eam", true, true}};
  for (const auto& c : cases) {
    SaveLog log;
    auto t = analyse(screeningWithHighHeart(), c.flag, c.philosophy, log);
    EXPECT_EQ(t->eamMode, c.eam) << c.philosophy << c.flag;
    EXPECT_EQ(t->meridians[HT]->measuredState, "High") << c.philosophy << c.flag;
    EXPECT_EQ(t->meridians[HT]->state, c.eam ? "Normal" : "High") << c.philosophy << c.flag;
    for (const auto& m : t->meridians) {
      EXPECT_EQ(m->eamForced, c.eam);
      if (c.eam) {
        EXPECT_EQ(m->state, "Normal");
      }
    }
  }
}

TEST(ImbalanceOverrides, AppliedByStateOrEamState) {
  struct Case {
    std::optional<QString> state;
    std::optional<QString> eamState;
    bool eam;
    const char* heart;  // HT measures "High"
  };
  // State words match whatever their case and end up in their standard form, so "SPLIT" becomes
  // "Split". Without EAM the `state` field is applied; under EAM only `eamState` is.
  const Case cases[] = {
      {"low", std::nullopt, false, "Low"},
      {"low", std::nullopt, true, "Normal"},  // no EAM state: nothing under EAM
      {"low", "LOW", true, "Low"},
      {"SPLIT", std::nullopt, false, "Split"},
      {"normal", std::nullopt, false, "Normal"},
      {"weird", std::nullopt, false, "High"},  // not a state word: nothing changes
      {std::nullopt, std::nullopt, false, "High"},
  };
  for (const auto& c : cases) {
    auto exam = screeningWithHighHeart();
    addOverride(*exam, override("HT", c.state, "high", c.eamState));
    addOverride(*exam, override("LU", "low", "normal"));  // another channel's override
    SaveLog log;
    auto t = analyse(exam, c.eam, "eam", log);
    EXPECT_EQ(t->meridians[HT]->state, c.heart) << c.state.value_or("none").toStdString() << c.eam;
    EXPECT_EQ(t->meridians[HT]->measuredState, "High");
    EXPECT_EQ(t->meridians[LU]->state, c.eam ? "Normal" : "Low");
    EXPECT_TRUE(log.saved.empty());
  }
}

TEST(ImbalanceOverrides, LastApplicableOverrideOfAChannelWins) {
  auto exam = screeningWithHighHeart();
  addOverride(*exam, override("HT", "low"));
  addOverride(*exam, override("HT", "split"));
  // This word is no state and is skipped, so "split", the last usable entry, wins over "low".
  addOverride(*exam, override("HT", "bogus"));
  SaveLog log;
  auto t = analyse(exam, false, "traditional", log);
  EXPECT_EQ(t->meridians[HT]->state, "Split");
  EXPECT_TRUE(t->meridians[HT]->imbalanceOverriden());
}

TEST(ImbalanceOverrides, WaitingOverrideIsCompletedInMemoryAndSavedOnce) {
  auto exam = screeningWithHighHeart();
  // The word "treater_update" marks a value still to be filled in. HT has it in both fields, and
  // both take the classified state; PC has it only as the original, so its chosen "low" survives
  // and is applied.
  auto waiting = override("HT", "treater_update", "treater_update");
  auto waitingOriginalOnly = override("PC", "low", "treater_update");
  addOverride(*exam, waiting);
  addOverride(*exam, waitingOriginalOnly);
  SaveLog log;
  auto t = analyse(exam, false, "traditional", log);

  EXPECT_EQ(waiting->originalState, "High");
  EXPECT_EQ(waiting->state, "High");
  EXPECT_EQ(t->meridians[HT]->state, "High");  // no difference left to apply
  EXPECT_FALSE(t->meridians[HT]->imbalanceOverriden());
  EXPECT_EQ(waitingOriginalOnly->originalState, "Normal");
  EXPECT_EQ(waitingOriginalOnly->state, "low");
  EXPECT_EQ(t->meridians[PC]->state, "Low");

  ASSERT_EQ(log.saved.size(), 2u);
  // Saved as each channel is classified, in channel order (PC before HT).
  EXPECT_EQ(log.saved[0], *waitingOriginalOnly);
  EXPECT_EQ(log.saved[1], *waiting);

  // The same exam analysed again finds the overrides completed and saves nothing.
  auto again = analyse(exam, false, "traditional", log);
  EXPECT_EQ(log.saved.size(), 2u);
  EXPECT_EQ(again->meridians[PC]->state, "Low");
}

TEST(ImbalanceOverrides, UnderEamTheWaitingOverrideGetsNormal) {
  auto exam = screeningWithHighHeart();
  auto waiting = override("HT", "treater_update", "treater_update");
  addOverride(*exam, waiting);
  SaveLog log;
  auto t = analyse(exam, true, "eam", log);
  // Under EAM the value filled in is the forced Normal, not the High that HT measures.
  EXPECT_EQ(waiting->originalState, "Normal");
  EXPECT_EQ(waiting->state, "Normal");
  EXPECT_EQ(log.saved.size(), 1u);
  EXPECT_EQ(t->meridians[HT]->state, "Normal");
}

TEST(Population, NormalisesWithTheAgeAtTheExamAndTheEffectiveGender) {
  auto exam = test::examAll(100);
  SaveLog log;
  struct Case {
    double years;
    const char* gender;
    int lu;
  };
  // L-LU at level 100: f43 86, f52 84, m43 (0.21586 - 0.0462013) 83.
  const Case cases[] = {{43.9, "F", 86}, {44.0, "F", 84}, {43.5, "M", 83}};
  // Readings and gender being equal, 43.9 years still uses the f43 values and 44.0 the f52 ones,
  // so the step to the next age group comes at exactly 44.
  for (const auto& c : cases) {
    auto patient = test::patientAged(c.years, c.gender, *exam->createdAt);
    auto t = analyse(exam, false, "traditional", log, patient);
    EXPECT_EQ(t->meridians[LU]->left, c.lu) << c.years << c.gender;
    EXPECT_EQ(t->patient, patient);
    EXPECT_EQ(t->exam, exam);
  }
  // The exam's own readings are not changed.
  EXPECT_EQ(exam->llu, 100);
}

TEST(Population, ScreeningExamKeepsItsReadingsAsMeasured) {
  SaveLog log;
  std::array<int, 6> left = {90, 95, 100, 105, 110, 115};
  std::array<int, 6> right = {91, 96, 101, 106, 111, 116};
  auto t = analyse(test::screeningExam(left, right), false, "traditional", log);  // no patient needed
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(t->meridians[i]->left, left[i]);
    EXPECT_EQ(t->meridians[i]->right, right[i]);
  }
  for (int i = 6; i < 12; ++i) {
    EXPECT_EQ(t->meridians[i]->left, 0);
    EXPECT_EQ(t->meridians[i]->right, 0);
  }
}

TEST(Population, MissingInputsFail) {
  SaveLog log;
  EXPECT_THROW(analyse(nullptr, false, "traditional", log), MissingValueError);
  EXPECT_THROW(analyse(test::examAll(100), false, "traditional", log), MissingValueError);  // no patient
  // A screening exam needs no patient, so here the missing right BL reading alone makes the run
  // fail.
  auto gap = test::examAll(100, true);
  gap->rbl.reset();
  EXPECT_THROW(analyse(gap, false, "traditional", log), MissingValueError);
  auto patient = test::patientAged(30, "X", TimePoint{});
  EXPECT_THROW(analyse(test::examAll(100), false, "traditional", log, patient), MissingValueError);
}

TEST(AnalysisRecords, SplitsInHandThenFootOrder) {
  auto t = test::treatmentAll(100);
  EXPECT_TRUE(t->getSplits().empty());
  struct S {
    int channel, left, right;
  };
  // The state alone decides: ST reads 70 on both sides and is still listed. Hand channels come
  // before foot channels, yet LI precedes HT, so the result does not follow channelOrder, where LI
  // is the last hand channel.
  for (const S s : {S{LI, 80, 120}, S{HT, 130, 90}, S{KI, 60, 95}, S{ST, 70, 70}}) {
    t->meridians[s.channel]->left = s.left;
    t->meridians[s.channel]->right = s.right;
    t->meridians[s.channel]->state = state::Split;
  }
  t->meridians[SP]->state = "split";  // states are exact words
  std::vector<QString> names;
  for (const auto& m : t->getSplits()) names.push_back(m->name);
  EXPECT_EQ(names, (std::vector<QString>{"LI", "HT", "KI", "ST"}));
  EXPECT_EQ(t->getSplits()[0], t->meridians[LI]);  // the records themselves
}

TEST(AnalysisRecords, ExamType) {
  auto exam = std::make_shared<Exam>();
  Treatment t;
  t.exam = exam;
  EXPECT_EQ(t.examType(), "source");
  struct Case {
    const char* method;
    const char* type;
  };
  // The two display names map to short codes; codes and unknown words pass through unchanged.
  for (const Case c : {Case{"Jing-well Points", "jing_well"}, Case{"Source Points", "source"}, Case{"source", "source"},
                       Case{"jing_well", "jing_well"}, Case{"other", "other"}}) {
    exam->method = c.method;
    EXPECT_EQ(t.examType(), c.type) << c.method;
  }
}

TEST(AnalysisRecords, ImbalanceOverriden) {
  struct Case {
    const char* measured;
    const char* state;
    bool eamForced;
    bool overridden;
  };
  // The state is compared with measuredState, or with Normal once EAM has forced the channel.
  // Measured High and shown as Normal is therefore an override in the first case and none in the
  // second.
  const Case cases[] = {{"High", "High", false, false},  {"High", "Normal", false, true},
                        {"High", "Normal", true, false}, {"High", "Low", true, true},
                        {"Normal", "Low", true, true},   {"Normal", "Normal", true, false}};
  for (const auto& c : cases) {
    Meridian m;
    m.measuredState = c.measured;
    m.state = c.state;
    m.eamForced = c.eamForced;
    EXPECT_EQ(m.imbalanceOverriden(), c.overridden) << c.measured << c.state << c.eamForced;
    EXPECT_EQ(m.clone(), m);
  }
}

TEST(AnalysisRecords, ToString) {
  auto exam = test::examAll(100);
  exam->llu = 92;
  exam->rlu = 88;
  exam->rst.reset();
  auto t = test::treatmentAll(100);
  t->exam = exam;
  // The two blocks have different sources: LU prints 92/88 from the exam and 100/100 from the
  // channel records. A missing id or reading prints as null.
  const QString text = t->toString();
  EXPECT_TRUE(text.startsWith("Exam: null\nExam data:\nLU: L:92 R:88\n")) << text.toStdString();
  EXPECT_TRUE(text.contains("ST: L:100 R:null\nMeridians: \n\tLU: L:100 R:100\n\tPC: L:100 R:100"));
  EXPECT_TRUE(text.endsWith("\tST: L:100 R:100"));
  exam->id = "abc";
  EXPECT_TRUE(t->toString().startsWith("Exam: abc\n"));
}

TEST(TreatmentUtils, AveragesRoundHalfAwayFromZero) {
  EXPECT_EQ(avgOfTwo(1, 2), 2);
  // -1.5 becomes -2, where rounding halves up would give -1. Of the averages of four, 1.25 goes
  // down to 1 and 2.5 up to 3.
  EXPECT_EQ(avgOfTwo(-1, -2), -2);
  EXPECT_EQ(avgOfTwo(3, 4), 4);
  EXPECT_EQ(avgOfFour(1, 1, 1, 2), 1);
  EXPECT_EQ(avgOfFour(1, 2, 3, 4), 3);
}

TEST(AnalysisRecords, EmptyTreatmentHasSevenProtocolSlots) {
  Treatment t;
  EXPECT_EQ(t.mean, -1);
  ASSERT_EQ(t.treatmentProtocol.candidates.size(), 7u);
  for (const auto& slot : t.treatmentProtocol.candidates) {
    EXPECT_EQ(slot.priority, 0);
    ASSERT_EQ(slot.meridiansAndTreatments.meridians.size(), 12u);
    EXPECT_EQ(slot.meridiansAndTreatments.meridians[11]->name, "ST");
    EXPECT_TRUE(slot.meridiansAndTreatments.treatmentPoints.empty());
  }
}

TEST(ChannelOrder, IndexOfAnAbbreviationIsExact) {
  // An abbreviation is matched whole and with its case, so a prefix, added characters or other
  // spellings such as "TH" and "LV" give -1.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(channelIndexOf(channelOrder[i]), i) << i;
  for (const char* other : {"", "L", "lu", "LUX", " LU", "UL", "TH", "LV"})
    EXPECT_EQ(channelIndexOf(QString::fromLatin1(other)), -1) << other;
}
