/*
 * Runs analyseExam on whole exams and checks the analysis, graph data and score that come back
 * together. A typical test takes an exam and a patient, may adjust the default preferences, and
 * passes log.saver(), which records in log.saved the overrides the analysis asks to have stored.
 * The bar graphs' data point at the one analysis in the result, so a bar can be compared with the
 * channel it was made from. Exams are shared objects: a change made between two calls, or an
 * override completed by the first call, is seen by the second.
 */
#include <gtest/gtest.h>

#include "analysis_support.h"
#include "core/analysis_errors.h"
#include "core/graph/exam_analysis.h"
#include "core/treatment_derivation/expert_tx.h"
#include "support/hook_scope.h"
#include "utils/spawn.h"

using namespace vx;
using vx::test::SaveLog;

namespace {

using test::defaults;
using test::measuredExam;
using test::put;

}  // namespace

TEST(ExamAnalysis, BuildsEveryGraphAndTheOrbDataWithoutChangingTheAnalysis) {
  auto exam = measuredExam();
  auto patient = test::patientAged(35, "F", *exam->createdAt);
  SaveLog log;
  const ExamAnalysis a = analyseExam(false, exam, patient, defaults(), log.saver());

  // A second analysis, built straight from the exam, serves as the reference. Its arguments
  // (proportional, normal range 15, split 25) have to agree with what defaults() holds, so
  // changing those defaults breaks the comparisons below.
  auto plain = Treatment::createFromExamSync("proportional", false, exam, 15, patient, 25, "traditional", log.saver());
  ASSERT_EQ(a.treatment->meridians.size(), 12u);
  for (int c = 0; c < 12; ++c) EXPECT_EQ(*a.treatment->meridians[c], *plain->meridians[c]) << c;
  EXPECT_EQ(a.treatment->mean, plain->calcMean());
  // The expected score is worked out again from the reference's own mean, split range and normal
  // offset, so it does not lean on figures from the result under test.
  EXPECT_EQ(a.orbData.score, plain->calcOrbNumber(plain->calcMean(), plain->calcSplitRangeSync("proportional", 25),
                                                  plain->calcNormalOffsetSync("proportional", 15)));
  EXPECT_EQ(a.orbData.rating, GetOrbGraphData::ratingOf(a.orbData.score));

  for (const GetBarData* data : {&a.baselineData, &a.yinYangData, &a.energyCycleData, &a.horaryData, &a.byElementData})
    EXPECT_EQ(data->treatment, a.treatment);
  EXPECT_EQ(a.baselineData.firstLeft.size(), 6u);
  EXPECT_EQ(a.horaryData.horaryBars.size(), 12u);
  EXPECT_EQ(a.byElementData.firstLeft.size(), 12u);
  EXPECT_TRUE(a.yinYangData.yinLevel.has_value());
  // The bar equals the channel's value only because the default measurement scale leaves readings
  // as they are; a scale of 100 would halve it.
  EXPECT_EQ(a.baselineData.firstLeft[0].value, a.treatment->meridians[LU]->left);
  EXPECT_EQ(exam->llu, 92);  // the exam's own readings are never changed
  EXPECT_TRUE(log.saved.empty());
}

TEST(ExamAnalysis, ScreeningExamMeasuresTheHandsOnly) {
  std::array<int, 6> hand = {100, 100, 100, 100, 100, 100};
  SaveLog log;
  // A screening exam needs no patient: it is not normalised.
  const ExamAnalysis a = analyseExam(false, test::screeningExam(hand, hand), nullptr, defaults(), log.saver());
  // The unmeasured feet read 0. Counted in, they would pull the mean down to 1200 / 24 = 50; 100
  // shows that zeros are left out.
  EXPECT_EQ(a.treatment->mean, 100);
  for (int c = 0; c < 6; ++c) {
    EXPECT_EQ(a.treatment->meridians[c]->left, 100);
    EXPECT_EQ(a.treatment->meridians[c]->state, "Normal");
  }
  for (const BarData& bar : a.baselineData.secondLeft) EXPECT_EQ(bar.value, 0);
  EXPECT_EQ(a.treatment->getUpperLevel(), 200.0);
  // Six hand channels at 100 on both sides: the score is 100.
  EXPECT_EQ(a.orbData.score, 100);
  EXPECT_EQ(a.orbData.rating, "VERY GOOD");
}

TEST(ExamAnalysis, ScreeningExamCountsHandDeductionsTwice) {
  SaveLog log;
  std::array<int, 6> left = {80, 100, 100, 100, 100, 100};
  std::array<int, 6> right = {100, 100, 100, 100, 100, 100};
  const ExamAnalysis a = analyseExam(false, test::screeningExam(left, right), nullptr, defaults(), log.saver());
  // The zeros are dropped from the mean: 1180 / 12 = 98; offset 14, band 84 to 112.
  EXPECT_EQ(a.treatment->mean, 98);
  // 15 percent of 98 is 14.7, and the fraction is dropped, which gives 14.
  EXPECT_EQ(a.orbData.normalOffset, 14);
  // LU's left reading of 80 is under the band, yet the channel stays Normal: one low side is not
  // enough here, nor does the difference of 20 between the sides make it Split. The deduction
  // below therefore comes from the side's reading, not from the channel's state.
  EXPECT_EQ(a.treatment->meridians[LU]->state, "Normal");
  // LU's left side 4 below the band deducts 1, counted twice; stability 65 (the feet read 0)
  // deducts 5; the upper/lower comparison (100 % with the feet at 0) deducts nothing.
  EXPECT_EQ(a.orbData.score, 100 - 2 * 1 - 5);
}

TEST(ExamAnalysis, EamForcedExam) {
  auto exam = measuredExam();
  auto patient = test::patientAged(35, "F", *exam->createdAt);
  auto marked = std::make_shared<ExamImbalanceOverride>();
  marked->meridian = "KI";
  marked->eamState = "low";
  // The mark is stored on the exam itself, so the later calls in this test see it too; they differ
  // only in the EAM flag and the philosophy.
  exam->imbalanceOverrides = QList{SharedRecord<ExamImbalanceOverride>(marked)};
  TenantPreferences prefs = defaults();
  put(prefs, "treatment_philosophy", "eam");
  SaveLog log;
  const ExamAnalysis a = analyseExam(true, exam, patient, prefs, log.saver());
  EXPECT_TRUE(a.treatment->eamMode);
  // Guards the loop below against proving nothing: if every channel also measured Normal, a forced
  // Normal could not be told from a measured one. At least one measuredState must differ from the
  // state forced over it.
  bool someImbalanceMeasured = false;
  for (const auto& m : a.treatment->meridians) {
    EXPECT_TRUE(m->eamForced);
    // The mark's lower-case "low" becomes the state "Low" on KI, and every unmarked channel is
    // forced to Normal whatever it measured.
    EXPECT_EQ(m->state, m->name == "KI" ? "Low" : "Normal");
    someImbalanceMeasured = someImbalanceMeasured || m->measuredState != "Normal";
  }
  EXPECT_TRUE(someImbalanceMeasured);
  // Only the practitioner's EAM mark shows as an override, in its own colour.
  for (const auto& bars : {a.baselineData.firstLeft, a.baselineData.secondLeft}) {
    for (const BarData& bar : bars) {
      EXPECT_EQ(bar.overridden, bar.channel == "KI") << bar.channel.toStdString();
      EXPECT_EQ(bar.colors[0].rgba(), bar.channel == "KI" ? 0xFF456EB5u : 0xFF5B8C5Eu);
    }
  }

  // The same exam without the EAM flag, or with the EAM flag but no philosophy, is not EAM.
  EXPECT_FALSE(analyseExam(false, exam, patient, prefs, log.saver()).treatment->eamMode);
  // The philosophy is removed altogether, not set to another value, so the flag alone has to fall
  // short when the preference is absent.
  TenantPreferences none = defaults();
  none.erase("treatment_philosophy");
  EXPECT_FALSE(analyseExam(true, exam, patient, none, log.saver()).treatment->eamMode);
}

TEST(ExamAnalysis, ExamWithoutMethodUsesTheSourceSettings) {
  auto exam = measuredExam();
  auto patient = test::patientAged(35, "F", *exam->createdAt);
  TenantPreferences prefs = defaults();
  put(prefs, "source_measurement_calculations", "fixed");
  put(prefs, "source_measurement_calculations_split_value", "30");
  put(prefs, "source_measurement_calculations_normal_range", "20");
  SaveLog log;
  const ExamAnalysis source = analyseExam(false, exam, patient, prefs, log.saver());
  // With "fixed" the two settings are used as they stand, 30 and 20, and are not taken as
  // percentages of the mean.
  EXPECT_EQ(source.orbData.splitRange, 30);
  EXPECT_EQ(source.orbData.normalOffset, 20);
  EXPECT_EQ(source.baselineData.normalOffset, 20);

  // Changes the same exam object after the first analysis is finished. The source settings are
  // still in prefs, so the proportional type and a split range other than 30 show that the method
  // now picks another group of settings.
  exam->method = "jing_well";
  const ExamAnalysis jingWell = analyseExam(false, exam, patient, prefs, log.saver());
  EXPECT_EQ(jingWell.settings.calcType, "proportional");
  EXPECT_NE(jingWell.orbData.splitRange, 30);
}

TEST(ExamAnalysis, MeasurementScale) {
  auto exam = measuredExam();
  auto patient = test::patientAged(35, "F", *exam->createdAt);
  SaveLog log;
  TenantPreferences prefs = defaults();
  put(prefs, "measurement_scale", "100");
  const ExamAnalysis halved = analyseExam(false, exam, patient, prefs, log.saver());
  const ExamAnalysis full = analyseExam(false, exam, patient, defaults(), log.saver());
  // Halving rounds up: a mean of 85 would show as (85 + 1) / 2 = 43, and 84 as 42. Only the
  // displayed figures are scaled.
  EXPECT_EQ(halved.baselineData.mean, (full.baselineData.mean + 1) / 2);
  EXPECT_EQ(halved.orbData.score, full.orbData.score);  // scores use the analysis's own readings

  // Covers a value that is no number and a preference that exists without a value. Both must fail
  // rather than fall back on a default scale.
  for (const std::optional<QString>& bad : {std::optional<QString>("abc"), std::optional<QString>()}) {
    put(prefs, "measurement_scale", bad);
    EXPECT_THROW(analyseExam(false, exam, patient, prefs, log.saver()), NumberFormatError);
  }
  prefs.erase("measurement_scale");
  EXPECT_THROW(analyseExam(false, exam, patient, prefs, log.saver()), NumberFormatError);
  // The preferences are valid here, so the error can only come from the null exam, and it has its
  // own type.
  EXPECT_THROW(analyseExam(false, nullptr, patient, defaults(), log.saver()), MissingValueError);
}

// Both readers of the setting, the analysis and the expert option's derivation, take a finite
// number as the number reader reads it, and nothing else.
TEST(ExamAnalysis, MeasurementScaleMustBeFinite) {
  // A leading blank and an exponent are accepted as the number reader takes them. "1e400" is
  // well-formed but too large for a double, so it must be refused instead of passing on as
  // infinity.
  struct Case {
    const char* text;
    std::optional<double> scale;  // none: refused
  } cases[] = {{"200", 200},     {"210", 210},  {"200.5", 200.5}, {" 200", 200}, {"1e3", 1000},
               {"nan", {}},      {"NaN", {}},   {"inf", {}},      {"-inf", {}},  {"+inf", {}},
               {"infinity", {}}, {"1e400", {}}, {"-1e400", {}},   {"abc", {}}};
  auto exam = measuredExam();
  auto patient = test::patientAged(35, "F", *exam->createdAt);
  for (const Case& c : cases) {
    TenantPreferences prefs = defaults();
    put(prefs, "measurement_scale", QString::fromLatin1(c.text));
    // Built outside the throw checks: a bad scale must not fail the constructor, only the
    // derivation that reads it.
    ExpertTx expert(exam, patient, prefs, false, nullptr);
    if (c.scale) {
      EXPECT_EQ(measurementScale(prefs), *c.scale) << c.text;
      EXPECT_NO_THROW(expert.expertTx50()) << c.text;
    } else {
      EXPECT_THROW(measurementScale(prefs), NumberFormatError) << c.text;
      EXPECT_THROW(expert.expertTx50(), NumberFormatError) << c.text;
    }
  }
}

TEST(ExamAnalysis, WaitingOverrideIsSavedOnceAcrossAnalysesOfTheSameExam) {
  auto exam = measuredExam();
  auto patient = test::patientAged(35, "F", *exam->createdAt);
  auto waiting = std::make_shared<ExamImbalanceOverride>();
  waiting->id = "ov-1";
  waiting->meridian = "LU";
  waiting->state = "treater_update";
  // The marker in originalState is what makes an override wait for its measured state; a later
  // test sets that field alone and still sees it completed.
  waiting->originalState = "treater_update";
  exam->imbalanceOverrides = QList{SharedRecord<ExamImbalanceOverride>(waiting)};
  // The screens hold the exam as a shared constant value; the override inside is completed.
  std::shared_ptr<const Exam> held = exam;

  SaveLog log;
  const ExamAnalysis first = analyseExam(false, held, patient, defaults(), log.saver());
  ASSERT_EQ(log.saved.size(), 1u);
  EXPECT_EQ(log.saved[0].id, "ov-1");
  EXPECT_EQ(log.saved[0].originalState, first.treatment->meridians[LU]->measuredState);
  EXPECT_EQ(log.saved[0].state, first.treatment->meridians[LU]->measuredState);
  // The record inside the exam equals the saved one, so the analysis filled it in place. That is
  // what keeps the next analysis from saving it again.
  EXPECT_EQ(*(*held->imbalanceOverrides)[0], log.saved[0]);

  const ExamAnalysis second = analyseExam(false, held, patient, defaults(), log.saver());
  // The count is still 1: the marker is gone after the first run, so nothing is waiting any more.
  EXPECT_EQ(log.saved.size(), 1u);
  EXPECT_EQ(second.treatment->meridians[LU]->state, first.treatment->meridians[LU]->state);
}

TEST(ExamAnalysis, SaveThatFailsIsReportedToTheErrorHandlerNotTheAnalysis) {
  auto exam = measuredExam();
  auto patient = test::patientAged(35, "F", *exam->createdAt);
  auto waiting = std::make_shared<ExamImbalanceOverride>();
  waiting->meridian = "HT";
  waiting->originalState = "treater_update";
  exam->imbalanceOverrides = QList{SharedRecord<ExamImbalanceOverride>(waiting)};

  // Captured by reference in the handler below, so it must be declared first and thereby outlive
  // the scope.
  int reported = 0;
  test::HookScope handler(
      &setUncaughtHandler, [&](std::exception_ptr) { ++reported; }, uncaughtHandler());
  // The co_return after the throw is never reached, but it makes the lambda a coroutine. Without
  // it the exception would leave the call directly instead of being carried by the returned task,
  // and another path would be tested.
  const ImbalanceOverrideSaver failing = [](std::shared_ptr<ExamImbalanceOverride>) -> QCoro::Task<> {
    throw std::runtime_error("no identifier");
    co_return;
  };
  const ExamAnalysis a = analyseExam(false, exam, patient, defaults(), failing);
  // Checked straight after the call, so the failure has to be reported, exactly once, by the time
  // the analysis returns.
  EXPECT_EQ(reported, 1);
  // The override is completed in memory even though storing it failed.
  EXPECT_EQ(waiting->originalState, a.treatment->meridians[HT]->measuredState);
}
