/*
 * Checks what GraphDataBuilder makes of an exam and the preferences: the analysis with its
 * protocols in every case, and each kind of graph data only when its flag is set. The settings are
 * read during construction, so a bad preference appears as an exception from the constructor. Two
 * static helpers are covered as well: fromExam, which allows for a null exam, and the choice of
 * the exam that belongs to a treatment plan's date.
 */
#include <gtest/gtest.h>

#include <QTimeZone>

#include "support/zone_scope.h"
#include "analysis_support.h"
#include "core/analysis_errors.h"
#include "core/graph/graph_data_builder.h"
#include "core/tenant_preferences/nimbrel_tenant_preferences.h"

using namespace vx;

namespace {

using test::defaults;
using test::put;

// Makes the exam anew on each call, so a test may change its method without touching another test.
std::shared_ptr<Exam> exam() { return test::measuredExam(); }

// The age is counted from the exam's creation time, which must therefore be set: the optional is
// dereferenced unchecked.
std::shared_ptr<Patient> patientOf(const Exam& e) { return test::patientAged(35, "F", *e.createdAt); }

}  // namespace

TEST(GraphDataBuilder, WithoutFlagsOnlyTheAnalysisWithItsProtocols) {
  auto e = exam();
  const GraphDataBuilder b(false, e, patientOf(*e), defaults());
  ASSERT_TRUE(b.treatment);
  EXPECT_FALSE(b.baselineData || b.yinYangData || b.energyCycleData || b.horaryData || b.byElementData || b.orbData);
  // The protocols were derived: the slots hold the analysis's own channel records.
  EXPECT_EQ(b.treatment->treatmentProtocol.candidates[0].meridiansAndTreatments.meridians[0],
            b.treatment->meridians[0]);
  EXPECT_FALSE(b.treatment->getBasicTreatmentPoints().primaryPoints.empty());
}

TEST(GraphDataBuilder, OrbOnly) {
  auto e = exam();
  GraphDataFlags flags;
  flags.includeOrb = true;
  const GraphDataBuilder b(false, e, patientOf(*e), defaults(), flags);
  ASSERT_TRUE(b.orbData);
  EXPECT_FALSE(b.baselineData);
  EXPECT_EQ(b.orbData->treatment, b.treatment);
  EXPECT_EQ(b.orbData->rating, GetOrbGraphData::ratingOf(b.orbData->score));
}

TEST(GraphDataBuilder, EachBarFlagBuildsItsGraphType) {
  auto e = exam();
  GraphDataFlags flags;
  flags.includeBaseline = flags.includeYinYang = flags.includeEnergyCycle = flags.includeHorary =
      flags.includeByElement = true;
  const GraphDataBuilder b(false, e, patientOf(*e), defaults(), flags);
  ASSERT_TRUE(b.baselineData && b.yinYangData && b.energyCycleData && b.horaryData && b.byElementData);
  EXPECT_FALSE(b.orbData);
  EXPECT_EQ(b.horaryData->horaryBars.size(), 12u);
  EXPECT_EQ(b.byElementData->firstLeft.size(), 12u);
}

TEST(GraphDataBuilder, MissingMethodUsesTheSourceSettings) {
  auto prefs = defaults();
  // The unreadable number works as a probe: construction fails only if the jing-well settings are
  // really read.
  put(prefs, "jing_well_measurement_calculations_split_value", "not a number");
  auto e = exam();
  e->method.reset();
  // No exception means that the exam without a method never reached the broken setting; the same
  // preferences fail two lines later once the method is jing_well.
  EXPECT_NO_THROW(GraphDataBuilder(false, e, patientOf(*e), prefs));
  e->method = "jing_well";
  EXPECT_THROW(GraphDataBuilder(false, e, patientOf(*e), prefs), NumberFormatError);
}

TEST(GraphDataBuilder, MeasurementScaleMustBeANumber) {
  auto e = exam();
  for (std::optional<QString> value : {std::optional<QString>(), std::optional<QString>("abc")}) {
    auto prefs = defaults();
    put(prefs, "measurement_scale", value);
    // No flags are passed, yet the scale is still needed, since the protocols are derived in every
    // case.
    EXPECT_THROW(GraphDataBuilder(false, e, patientOf(*e), prefs), NumberFormatError);
  }
  auto prefs = defaults();
  prefs.erase("measurement_scale");
  EXPECT_THROW(GraphDataBuilder(false, e, patientOf(*e), prefs), NumberFormatError);
  // Puts the erased preference back with a value other than the default, showing that the scale is
  // not limited to one fixed number.
  put(prefs, "measurement_scale", "210");
  EXPECT_NO_THROW(GraphDataBuilder(false, e, patientOf(*e), prefs));
}

TEST(GraphDataBuilder, EamNeedsBothTheFlagAndThePhilosophy) {
  auto e = exam();
  auto prefs = defaults();
  prefs.erase("treatment_philosophy");
  EXPECT_FALSE(GraphDataBuilder(true, e, patientOf(*e), prefs).treatment->eamMode);
  put(prefs, "treatment_philosophy", "eam");
  EXPECT_FALSE(GraphDataBuilder(false, e, patientOf(*e), prefs).treatment->eamMode);
  EXPECT_TRUE(GraphDataBuilder(true, e, patientOf(*e), prefs).treatment->eamMode);
}

TEST(GraphDataBuilder, FromExam) {
  // A null exam gives an empty optional instead of an exception, and the null patient beside it
  // does no harm.
  EXPECT_FALSE(GraphDataBuilder::fromExam(false, nullptr, nullptr, defaults()).has_value());
  auto e = exam();
  const auto b = GraphDataBuilder::fromExam(false, e, patientOf(*e), defaults());
  ASSERT_TRUE(b.has_value());
  EXPECT_TRUE(b->treatment);
  EXPECT_FALSE(b->baselineData || b->orbData);
}

TEST(GraphDataBuilder, ExamForATreatmentPlanDate) {
  // Must come before systemTimeZone() is read on the next line, so that at() builds its times in
  // the zone the code under test sees.
  const vx::test::ZoneScope tz("America/New_York");
  const QTimeZone zone = QTimeZone::systemTimeZone();
  const auto at = [&](int day, int hour) {
    const QDateTime local(QDate(2024, 3, day), QTime(hour, 0), zone);
    return TimePoint(std::chrono::milliseconds(local.toMSecsSinceEpoch()));
  };
  const auto examAt = [](TimePoint t) {
    auto e = std::make_shared<Exam>();
    e->createdAt = Timestamp::utc(t);
    return std::shared_ptr<const Exam>(e);
  };
  const auto nine = examAt(at(3, 9));
  const auto six = examAt(at(3, 18));
  const auto nextDay = examAt(at(4, 8));
  auto undated = std::make_shared<const Exam>();
  // Out of time order and with an undated exam in between, so neither the list's order nor a
  // missing date may decide the result.
  const std::vector<std::shared_ptr<const Exam>> exams = {nine, undated, nextDay, six};
  // The plan is at 10:00 and the chosen exam at 18:00: days are compared, not times, and the
  // latest exam of the day wins. The undated exam and the one on the 4th are passed over.
  EXPECT_EQ(GraphDataBuilder::mostRecentExamOnOrBeforeTreatmentPlanDate(at(3, 10), exams), six);
  EXPECT_EQ(GraphDataBuilder::mostRecentExamOnOrBeforeTreatmentPlanDate(at(2, 10), exams), nullptr);
  const auto twin = examAt(at(3, 18));
  // With equal times the exam listed first is kept; the comparison is by pointer, so twin would be
  // noticed.
  EXPECT_EQ(GraphDataBuilder::mostRecentExamOnOrBeforeTreatmentPlanDate(at(3, 10), {nine, six, twin}), six);
  EXPECT_EQ(GraphDataBuilder::mostRecentExamOnOrBeforeTreatmentPlanDate(at(3, 10), {}), nullptr);
  // 22:00 in New York is already the next day in UTC: the day is the local one.
  const auto late = examAt(at(3, 22));
  // 22:00 on 3 March is 03:00 UTC on the 4th. Days counted in UTC would rule late out and return
  // nine.
  EXPECT_EQ(GraphDataBuilder::mostRecentExamOnOrBeforeTreatmentPlanDate(at(3, 10), {nine, late}), late);
}
