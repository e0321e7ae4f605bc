/*
 * Exercises the expert treatment cascade from an exam to the suggested points. Most tests fill an
 * InMemoryExamHistoryQuery, whose earlier page answers the search for a previous exam and whose
 * window page answers the 60-day search, then call runExpert and look at the outcome and at the
 * queries recorded in asked. The order of the steps matters: a step that applies can end the
 * cascade before the second query is made. The remaining tests call the static helpers directly,
 * with channel states or points written by hand, and one checks that the shared exams have the
 * states the others count on.
 */
#include <gtest/gtest.h>

#include <date/date.h>

#include "core/analysis_errors.h"
#include "core/tenant_preferences/nimbrel_tenant_preferences.h"
#include "core/treatment_derivation/expert_tx.h"
#include "core/treatment_derivation/fakes/in_memory_exam_history_query.h"
#include "derivation_support.h"
#include "support/run_task.h"
#include "utils/manual_clock.h"

using namespace vx;
using test::labels;
using test::names;

namespace {

// This is 2023-11-14 22:13:20 UTC. The extra 123456 microseconds show up in the filters as .123,
// so the expected query texts below depend on this value.
const TimePoint kCreated = TimePoint(std::chrono::seconds(1700000000)) + std::chrono::microseconds(123456);

// Empty on purpose of the expectations below: the cascade then works with its fallback settings,
// for which an analysis derived once at scale 200 is a match.
TenantPreferences prefs() { return {}; }

std::shared_ptr<Patient> patient() {
  auto p = test::patientAged(40, "F", kCreated);
  // filters() expects this same id as patient_uuid.
  p->id = QStringLiteral("p-1");
  return p;
}

// An exam whose channels are all "Normal" once normalised for the patient (every reading 100,
// GB 95), at `created`, of the given method.
std::shared_ptr<Exam> balancedExam(std::optional<TimePoint> created = kCreated, const char* method = "source") {
  auto e = test::examAll(100);
  e->lgb = 95;
  e->rgb = 95;
  if (created) e->createdAt = Timestamp::utc(*created);
  else e->createdAt.reset();
  e->method = QString::fromLatin1(method);
  return e;
}

// An exam whose LU channel reads low on both sides.
std::shared_ptr<Exam> lowLungExam(TimePoint created) {
  auto e = balancedExam(created);
  // Both sides are lowered equally, so the channel reads Low and not Split; every other reading
  // stays as in the balanced exam.
  e->llu = 40;
  e->rlu = 40;
  return e;
}

using Outcome = test::TaskState<TreatmentRecommendation>;

// The default argument is evaluated at the call, so where names the test's line rather than a line
// in this helper.
Outcome runExpert(std::shared_ptr<const Exam> exam, std::shared_ptr<const InMemoryExamHistoryQuery> history,
                  const std::source_location where = std::source_location::current()) {
  // No protocols are derived on this analysis. It therefore does not qualify for reuse, and the
  // cascade makes its own analysis of the exam; the reuse test further down relies on that for its
  // fresh run.
  auto analysis = Treatment::createFromExamSync("proportional", false, exam, 15, patient(), 25, "traditional");
  return test::settleTask(analysis->getExpertTreatmentPoints(false, prefs(), history), test::wallClock(), where);
}

// The createdAt text holds the whole condition: "lt,<time>" for exams before a time, or
// "<from>,<to>" for a range.
std::vector<std::pair<QString, std::optional<QString>>> filters(const char* createdAt) {
  return {{"patient_uuid", QStringLiteral("p-1")},
          {"created_at", QString::fromLatin1(createdAt)},
          {"screening_mode", QStringLiteral("false")}};
}

}  // namespace

TEST(ExpertTreatment, AsksForTheLatestEarlierExamAndTheLastSixtyDays) {
  auto history = std::make_shared<InMemoryExamHistoryQuery>();
  const auto exam = balancedExam();
  history->window = InMemoryExamHistoryQuery::pageOf({exam});
  const Outcome out = runExpert(exam, history);
  ASSERT_FALSE(out.error);
  ASSERT_EQ(history->asked.size(), 2u);
  // The first query wants exams strictly before this one; newest first with a page size of 1, it
  // returns just the latest of them.
  EXPECT_EQ(history->asked[0].filters, filters("lt,2023-11-14 22:13:20.123Z"));
  EXPECT_EQ(history->asked[0].sort, "-created_at");
  EXPECT_EQ(history->asked[0].page, 1);
  EXPECT_EQ(history->asked[0].pageSize, 1);
  // Sixty days back from 14 November: 14 days reach 31 October, 31 more reach 30 September, and
  // the last 15 give 15 September, at the same time of day. The page size of 10 below limits the
  // vote to the ten newest exams in that range.
  EXPECT_EQ(history->asked[1].filters, filters("2023-09-15 22:13:20.123Z,2023-11-14 22:13:20.123Z"));
  EXPECT_EQ(history->asked[1].sort, "-created_at");
  EXPECT_EQ(history->asked[1].page, 1);
  EXPECT_EQ(history->asked[1].pageSize, 10);
  // Balanced, no earlier exam, one exam in the window: nothing to suggest.
  EXPECT_TRUE(out.value->primaryPoints.empty() && out.value->secondaryPoints.empty() && out.value->groupPoints.empty());
}

TEST(ExpertTreatment, WithoutEarlierExamsOnlyTheProtocolIsSuggested) {
  auto history = std::make_shared<InMemoryExamHistoryQuery>();
  const auto exam = lowLungExam(kCreated);
  // An empty 60-day page (the service may not count the exam itself) gives no vote either.
  const Outcome out = runExpert(exam, history);
  ASSERT_FALSE(out.error);
  EXPECT_EQ(history->asked.size(), 2u);
  ASSERT_EQ(labels(out.value->primaryPoints), names({"LU 9"}));
  // Priority 0 and the plain reason mark the point as the protocol's own; the historical LU 9 in
  // the next test has priority 1 and another reason.
  EXPECT_EQ(out.value->primaryPoints[0]->priority, 0);
  EXPECT_EQ(out.value->primaryPoints[0]->pointReason, "LU Low");
}

TEST(ExpertTreatment, HistoryVoteAddsTheEnhancedProtocol) {
  auto history = std::make_shared<InMemoryExamHistoryQuery>();
  const auto exam = lowLungExam(kCreated);
  // The window contains the exam itself and two earlier ones, a week apart, all low on LU, so the
  // vote finds the channel low throughout.
  history->window = InMemoryExamHistoryQuery::pageOf(
      {exam, lowLungExam(kCreated - std::chrono::days(7)), lowLungExam(kCreated - std::chrono::days(14))});
  const Outcome out = runExpert(exam, history);
  ASSERT_FALSE(out.error);
  // "LU 6" (priority 3, LU Low) then "LU 9" (priority 1, LU Historically Low): the historical
  // point takes LU's first place; the protocol's "LU 9" is a duplicate and is skipped.
  ASSERT_EQ(labels(out.value->primaryPoints), names({"LU 9"}));
  EXPECT_EQ(out.value->primaryPoints[0]->pointReason, "LU Historically Low");
  EXPECT_EQ(out.value->primaryPoints[0]->priority, 1);
  ASSERT_EQ(labels(out.value->secondaryPoints), names({"LU 6"}));
  EXPECT_EQ(out.value->secondaryPoints[0]->pointReason, "LU Low");
}

TEST(ExpertTreatment, SameDayJingWellGraphEndsTheCascadeAtStepTen) {
  auto history = std::make_shared<InMemoryExamHistoryQuery>();
  const auto exam = balancedExam();
  // The two things step 10 needs are both here: the earlier exam is from the same day, one hour
  // before, and its method differs from today's.
  history->earlier = InMemoryExamHistoryQuery::pageOf({balancedExam(kCreated - std::chrono::hours(1), "jing_well")});
  const Outcome out = runExpert(exam, history);
  ASSERT_FALSE(out.error);
  // Step 10 applies with all-normal combined states: no points, and no 60-day query.
  EXPECT_EQ(history->asked.size(), 1u);
  EXPECT_TRUE(out.value->primaryPoints.empty() && out.value->groupPoints.empty());

  // Both source exams: step 10 does not apply, and the cascade goes on to the 60-day vote.
  auto both = std::make_shared<InMemoryExamHistoryQuery>();
  // Only the method differs from the case above, so the second query shows that the method decides
  // whether step 10 applies.
  both->earlier = InMemoryExamHistoryQuery::pageOf({balancedExam(kCreated - std::chrono::hours(1))});
  EXPECT_FALSE(runExpert(exam, both).error);
  EXPECT_EQ(both->asked.size(), 2u);
}

TEST(ExpertTreatment, StepTenGroupsTreatTheirThreeChannels) {
  struct Case {
    // Only says which readings to raise. The point's channels are expected in the group's own
    // order, so raising SI, TE, LI still gives LI, TE, SI.
    std::array<int, 3> raised;
    const char* point;
    const char* reason;
    std::vector<QString> channels;
  };
  // The reason texts write TH and LV where the channel names are TE and LR, so the reason cannot
  // be built from the channels column.
  const Case cases[] = {
      {{LU, PC, HT}, "GB 22", "LU, PC, HT Group", names({"LU", "PC", "HT"})},
      {{SI, TE, LI}, "GB 13", "LI, TH, SI Group", names({"LI", "TE", "SI"})},
      {{BL, GB, ST}, "ST 3", "ST, GB, BL Group", names({"ST", "GB", "BL"})},
      {{SP, LR, KI}, "CV 3", "KI, SP, LV Group", names({"KI", "SP", "LR"})},
  };
  for (const Case& c : cases) {
    // Three channels high today (the others may read low beside them); a balanced jing-well graph
    // earlier the same day.
    auto exam = balancedExam();
    // Raising six of the 24 readings to 150 also lifts the average: in the first case the raw sum
    // goes from 2390 to 2690, about 100 to 112 per reading. That is why channels left at 100 may
    // seem low.
    for (int ch : c.raised) {
      (*exam).*Exam::leftReadings()[ch] = 150;
      (*exam).*Exam::rightReadings()[ch] = 150;
    }
    auto history = std::make_shared<InMemoryExamHistoryQuery>();
    history->earlier = InMemoryExamHistoryQuery::pageOf({balancedExam(kCreated - std::chrono::hours(1), "jing_well")});
    const Outcome out = runExpert(exam, history);
    ASSERT_FALSE(out.error) << c.point;
    // Exactly one group point: raising three channels must not set off any of the other groups.
    ASSERT_EQ(labels(out.value->groupPoints), names({c.point}));
    EXPECT_EQ(out.value->groupPoints[0]->pointReason, c.reason);
    EXPECT_EQ(out.value->groupPoints[0]->channels, c.channels) << c.point;
    EXPECT_EQ(out.value->groupPoints[0]->priority, 2) << c.point;
  }
}

TEST(ExpertTreatment, ExamWithoutCreationTimeAsksNothing) {
  // An undated exam is analysed as of now: keep the patient's age that of the dated exam.
  ManualClock clock(kCreated);
  // Has to stay in force through both runs, because the undated exam takes its time from this
  // clock.
  ManualClock::Scope scope(clock);
  auto history = std::make_shared<InMemoryExamHistoryQuery>();
  const Outcome out = runExpert(lowLungExam(kCreated), history);
  auto undated = lowLungExam(kCreated);
  undated->createdAt.reset();
  auto none = std::make_shared<InMemoryExamHistoryQuery>();
  const Outcome undatedOut = runExpert(undated, none);
  ASSERT_FALSE(undatedOut.error);
  // Both queries are bounded by the exam's creation time, so without one neither is sent, and the
  // result rests on the protocol alone.
  EXPECT_TRUE(none->asked.empty());
  EXPECT_EQ(labels(undatedOut.value->primaryPoints), labels(out.value->primaryPoints));
  EXPECT_EQ(labels(undatedOut.value->primaryPoints), names({"LU 9"}));
}

TEST(ExpertTreatment, FailuresReachTheCaller) {
  auto history = std::make_shared<InMemoryExamHistoryQuery>();
  // An error from the history query is not swallowed or taken for an empty history; it ends up in
  // the task with its type kept.
  history->failure = std::make_exception_ptr(std::runtime_error("request failed"));
  const Outcome out = runExpert(balancedExam(), history);
  ASSERT_TRUE(out.error);
  EXPECT_THROW(std::rethrow_exception(out.error), std::runtime_error);

  Treatment noExam;
  // The task is neither awaited nor settled here, so the missing exam has to be reported by the
  // call itself. FAIL is reached only when the call returns normally.
  try {
    auto task = noExam.getExpertTreatmentPoints(false, prefs(), history);
    FAIL() << "no error";
  } catch (const DerivationError& e) {
    EXPECT_STREQ(e.what(), "Exam not set on expert treatment derivation");
  }

  auto bad = std::make_shared<InMemoryExamHistoryQuery>();
  TenantPreferences scale;
  Preference p;
  p.name = "measurement_scale";
  p.value = "two hundred";
  scale["measurement_scale"] = p;
  // The analysis is built without the preferences, so the bad scale is first met when the expert
  // points are asked for.
  auto analysis =
      Treatment::createFromExamSync("proportional", false, balancedExam(), 15, patient(), 25, "traditional");
  const Outcome failed = test::settleTask(analysis->getExpertTreatmentPoints(false, scale, bad));
  // Unlike the missing exam, this error travels inside the task: the call returns normally and the
  // task finishes with the error stored.
  ASSERT_TRUE(failed.done);
  EXPECT_THROW(std::rethrow_exception(failed.error), NumberFormatError);
}

TEST(ExpertTreatment, FilterTimesAreZeroPaddedInUtc) {
  using namespace std::chrono;
  // 6999 microseconds are 6.999 milliseconds, and the expected .006 shows that they are cut, not
  // rounded to .007.
  const TimePoint early =
      date::sys_days{date::year{2024} / 1 / 2} + hours(3) + minutes(4) + seconds(5) + microseconds(6999);
  EXPECT_EQ(examFilterTime(early), "2024-01-02 03:04:05.006Z");
  const TimePoint ancient = date::sys_days{date::year{812} / 12 / 31} + hours(23) + minutes(59) + seconds(59);
  EXPECT_EQ(examFilterTime(ancient), "0812-12-31 23:59:59.000Z");
  // Times before 1970 have a negative count and must be rounded down. This one is -3599.999
  // seconds; down to -3600 leaves 1 ms and gives 23:00:00.001, while cutting towards zero would
  // give 23:00:01.
  const TimePoint beforeEpoch = date::sys_days{date::year{1969} / 12 / 31} + hours(23) + milliseconds(1);
  EXPECT_EQ(examFilterTime(beforeEpoch), "1969-12-31 23:00:00.001Z");
}

TEST(ExpertTreatment, CombinedStatesOfTwoGraphs) {
  struct Case {
    // Normal gives way to any other state, from either side, and equal states stay as they are.
    // High against Low cannot be merged and becomes the jing-well marker.
    const char *a, *b, *combined;
  } cases[] = {{"Normal", "Split", "Split"},     {"High", "Normal", "High"},     {"Normal", "Low", "Low"},
               {"High", "Low", "jingWellPoint"}, {"Normal", "Normal", "Normal"}, {"High", "High", "High"}};
  for (const Case& c : cases) EXPECT_EQ(ExpertTx::combinedState(c.a, c.b), c.combined) << c.a << "+" << c.b;
}

TEST(ExpertTreatment, ShengKoLuoChoiceTakesTheFewestPoints) {
  std::array<QString, 12> states;
  states.fill(state::Normal);
  states[KI] = state::Low;
  states[LU] = state::High;
  // This marker stands for a channel that was high in one graph and low in the other, hence the
  // reason "HT High or Low" below.
  states[HT] = ExpertTx::kJingWellPoint;
  const auto chosen = ExpertTx::doShenKoLuoTonifySedate(states);
  // The priority of the choice as a whole, separate from that of its points: KI 7 below has
  // priority 2.
  EXPECT_EQ(chosen.priority, 6);
  // Two points cover three channels, because KI 7 raises the low KI and lowers the high LU at
  // once; HT is left with a point of its own.
  ASSERT_EQ(labels(chosen.treatmentPoints), names({"KI 7", "HT 9"}));
  EXPECT_EQ(chosen.treatmentPoints[0]->pointReason, "-KI,+LU");
  EXPECT_EQ(chosen.treatmentPoints[0]->priority, 2);
  EXPECT_EQ(chosen.treatmentPoints[1]->pointReason, "HT High or Low");
}

TEST(ExpertTreatment, ShengTriesTripleEnergizerBeforeSmallIntestineAgainstGallBladder) {
  // TE/GB comes first and takes GB; SI is left to its tonification point.
  std::array<QString, 12> states;
  states.fill(state::Normal);
  // SI and TE are both low and could each be paired with the high GB, but GB can be used only
  // once. Trying SI first would change both the points and their reasons.
  states[SI] = state::Low;
  states[TE] = state::Low;
  states[GB] = state::High;
  const auto chosen = ExpertTx::doShenKoLuoTonifySedate(states);
  EXPECT_EQ(labels(chosen.treatmentPoints), names({"TE 3", "SI 3"}));
  EXPECT_EQ(test::reasons(chosen.treatmentPoints), names({"-TE,+GB", "SI Low"}));
}

TEST(ExpertTreatment, DistributionByPriority) {
  auto make = [](const char* label, std::vector<QString> channels, int priority) {
    auto p = std::make_shared<TreatmentPoint>();
    p->point = label;
    p->channels = std::move(channels);
    p->priority = priority;
    return TreatmentPointPtr(p);
  };
  const auto lu6 = make("LU 6", {"LU"}, 3);
  const auto lu9 = make("LU 9", {"LU"}, 1);
  const auto lu5 = make("LU 5", {"LU"}, 0);
  const auto combo = make("KI 7", {"KI", "ST"}, 2);
  const auto belt = make("TE 5", test::allTwelve(), 0);
  const auto sp21 = make("SP 21", {"LU", "KI"}, 0);
  const auto st = make("ST 40", {"ST"}, 5);
  // LU 9, with priority 1, takes LU's first place from LU 6, which had come in with 3 and moves to
  // the secondary list. LU 5 and KI 7 are expected in none of the three lists, and ST goes to ST
  // 40 although KI 7 names that channel earlier.
  const auto r = distributeExpertPoints({lu6, lu9, lu5, combo, belt, sp21, st});
  EXPECT_EQ(r.primaryPoints, (TreatmentPointList{lu9, st}));
  EXPECT_EQ(r.secondaryPoints, (TreatmentPointList{lu6}));
  EXPECT_EQ(r.groupPoints, (TreatmentPointList{belt, sp21}));
}
// If classification or the readings change, this test shows whether the exams are at fault before
// the cascade tests are blamed: balanced must be Normal in all channels with an upper/lower
// difference under 35 percent, and the other exam must be Low on LU.
TEST(ExpertTreatment, FixturesClassifyAsIntended) {
  auto balanced =
      Treatment::createFromExamSync("proportional", false, balancedExam(), 15, patient(), 25, "traditional");
  for (const auto& m : balanced->meridians) EXPECT_EQ(m->state, "Normal") << m->name.toStdString();
  EXPECT_LT(balanced->getUpperLowerLevel().percent, 35);
  auto low =
      Treatment::createFromExamSync("proportional", false, lowLungExam(kCreated), 15, patient(), 25, "traditional");
  EXPECT_EQ(low->meridians[LU]->state, "Low");
}

// The caller's analysis stands in for the cascade's own analysis of the exam only when it is
// exactly what the cascade would make of it; either way the suggestion is the same.
TEST(ExpertTreatment, ReadsTheCallersAnalysisOnlyWhenTheCascadeWouldMakeTheSame) {
  const auto exam = lowLungExam(kCreated);
  // Read with the same empty preferences and the exam's method, "source", so that the analysis
  // made below has the settings the cascade would choose.
  const MeasurementCalcSettings s = NimbrelTenantPreferences::measurementCalcSettings(prefs(), "source");
  // Each entry of derivations runs one derivation at that scale: an empty list leaves the analysis
  // without protocols, and {200, 200} derives them twice.
  const auto made = [&](bool eam, std::vector<double> derivations) {
    auto t = Treatment::createFromExamSync(s.calcType, eam, exam, s.normalRangeValue, patient(), s.splitValue,
                                           "traditional");
    for (double scale : derivations) t->deriveTreatmentSync(scale, "anatomical");
    return t;
  };
  const auto same = made(false, {200});
  EXPECT_EQ(ExpertTx::reusableAnalysis(*same, prefs(), false), same);
  EXPECT_EQ(ExpertTx::reusableAnalysis(*same, prefs(), true), nullptr) << "another EAM flag";
  EXPECT_EQ(ExpertTx::reusableAnalysis(*made(false, {}), prefs(), false), nullptr) << "not derived";
  EXPECT_EQ(ExpertTx::reusableAnalysis(*made(false, {210}), prefs(), false), nullptr) << "another scale";
  EXPECT_EQ(ExpertTx::reusableAnalysis(*made(false, {200, 200}), prefs(), false), nullptr) << "derived twice";
  // A local object with no shared owner. Its settings and single derivation match, so ownership is
  // the only reason left to turn it down.
  Treatment unowned;
  unowned.populateSync(s.calcType, false, s.normalRangeValue, patient(), s.splitValue, exam, "traditional");
  unowned.deriveTreatmentSync(200, "anatomical");
  EXPECT_EQ(ExpertTx::reusableAnalysis(unowned, prefs(), false), nullptr) << "not held by a shared pointer";

  auto freshHistory = std::make_shared<InMemoryExamHistoryQuery>();
  freshHistory->window = InMemoryExamHistoryQuery::pageOf(
      {exam, lowLungExam(kCreated - std::chrono::days(7)), lowLungExam(kCreated - std::chrono::days(14))});
  // Copied before either run, so both start with the same pages and an empty asked list and record
  // their queries separately.
  auto reusedHistory = std::make_shared<InMemoryExamHistoryQuery>(*freshHistory);
  const Outcome fresh = runExpert(exam, freshHistory);
  // Calls the method on the derived analysis itself, which meets the conditions for reuse, where
  // runExpert above goes through an underived one.
  const Outcome reused = test::settleTask(same->getExpertTreatmentPoints(false, prefs(), reusedHistory));
  ASSERT_TRUE(reused.done);
  ASSERT_FALSE(fresh.error);
  ASSERT_FALSE(reused.error);
  // Walks the three lists through pointers to members, so one loop body compares each list of the
  // two outcomes.
  for (auto list : {&TreatmentRecommendation::primaryPoints, &TreatmentRecommendation::secondaryPoints,
                    &TreatmentRecommendation::groupPoints}) {
    EXPECT_EQ(labels((*reused.value).*list), labels((*fresh.value).*list));
    EXPECT_EQ(test::reasons((*reused.value).*list), test::reasons((*fresh.value).*list));
  }
  // Without this, two empty suggestions would also count as equal.
  EXPECT_EQ(labels(reused.value->primaryPoints), names({"LU 9"}));
  EXPECT_EQ(reusedHistory->asked.size(), freshHistory->asked.size());
}
