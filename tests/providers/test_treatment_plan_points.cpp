// The suggested points of an analysis and the chosen treatment option: the
// clinic's default option, its silent save, recomputing for another option or
// graph type, and the newest recompute winning.

#include <gtest/gtest.h>

#include <algorithm>

#include "core/graph/treatment.h"
#include "login_provider_test.h"
#include "providers/exam_history/json_api_exam_history_query.h"
#include "providers/treatment_plan_points_provider.h"
#include "support/hook_scope.h"
#include "support/zone_scope.h"

using vx::Exam;
using vx::ExamHistoryQuery;
using vx::Json;
using vx::JsonApiExamHistoryQuery;
using vx::Patient;
using vx::TimePoint;
using vx::Timestamp;
using vx::Treatment;
using namespace vx::test;
using vx::providers::treatmentPlanPointsProvider;
using vx::standin::FaultStep;

namespace {

class PointsTest : public LoginProviderTest {
protected:
  std::string preference(const char* name, Json value) {
    return standin->put("api/v1", "preferences", Json{{"name", name}, {"value", std::move(value)}});
  }
  // An analysis of an exam of p-1 taken on 2024-03-05, its lung channel low on
  // both sides.
  static std::shared_ptr<const Treatment> analysis() {
    // 1709632029 is 09:47:09 UTC and 10:47:09 in Berlin, so the exam falls on 2024-03-05 in both
    // zones.
    const TimePoint created = TimePoint(std::chrono::seconds(1709632029));
    auto exam = std::make_shared<Exam>();
    // The readings are member pointers, so the loops set them without naming them. They must run
    // before the two lung values are set, or 100 would overwrite the 40s.
    for (const auto reading : Exam::leftReadings()) (*exam).*reading = 100;
    for (const auto reading : Exam::rightReadings()) (*exam).*reading = 100;
    exam->llu = 40;
    exam->rlu = 40;
    exam->method = QStringLiteral("source");
    exam->createdAt = Timestamp::utc(created);
    auto patient = std::make_shared<Patient>();
    patient->id = QStringLiteral("p-1");
    patient->gender = QStringLiteral("F");
    // 24 * 365 * 40 hours are 14,600 days, ten leap days short of forty calendar years, so the
    // birth date is 1984-03-15 and the patient is 39 on the day of the exam.
    patient->dob = Timestamp::utc(created - std::chrono::hours(24 * 365 * 40));
    auto t = Treatment::createFromExamSync("proportional", false, exam, 15, patient, 25, "traditional");
    // The derivation runs here, before the object is handed out as const; the tests only read it
    // afterwards.
    t->deriveTreatmentSync(200, "anatomical");
    return t;
  }
  // The points the derivation itself gives for an option and graph type.
  static std::vector<QString> expected(const std::shared_ptr<const Treatment>& t, const char* option, int graphType) {
    // Filled by hand with the three inputs the tests vary or share, so the provider takes no part
    // in the expected value.
    vx::TreatmentPlanPoints v;
    v.treatment = t;
    v.selectedPlan = QString::fromLatin1(option);
    v.selectedGraphTypeIndex = graphType;
    auto derive = v.getTreatmentPlanPoints();
    // The derivation has to finish without waiting, because the labels are read straight after it.
    // This helper therefore suits only options that need no reply from the service.
    EXPECT_TRUE(derive.isReady());
    return labels(v);
  }
  // Whether the columns hold at least one point.
  static bool anyPoint(const std::vector<QString>& labels) {
    // Guards the label comparisons: two results without a single point would also be equal. An
    // empty list counts as no point.
    return std::any_of(labels.begin(), labels.end(), [](const QString& l) { return l != "-"; });
  }
  // Joins the four lists in a fixed order and writes "-" for a null entry. Gaps keep their place,
  // so a point that moves to another position makes the comparison fail.
  static std::vector<QString> labels(const vx::TreatmentPlanPoints& v) {
    std::vector<QString> out;
    for (const auto* list : {&v.primaryFirstHalf, &v.primarySecondHalf, &v.secondaryFirstHalf, &v.secondarySecondHalf})
      for (const auto& p : *list) out.push_back(p ? p->point : QStringLiteral("-"));
    return out;
  }

  // Built with the fixture, so the zone already applies when SetUp and the test body run.
  ZoneScope zone{"Europe/Berlin"};
};

class TreatmentPlanPoints : public PointsTest {};

}  // namespace

TEST_F(TreatmentPlanPoints, WithoutAStoredOptionTheBasicPointsOfGraphTypeZero) {
  const auto t = analysis();
  const auto member = treatmentPlanPointsProvider(t);
  // Held until the test ends, so the member has a listener throughout.
  const auto keep = container->listen(member, nullptr, [] {});
  const auto points = next(member);
  // Compares pointers: the value must carry the very analysis passed in, not an equal one.
  EXPECT_EQ(points->treatment, t);
  EXPECT_EQ(points->selectedPlan, "basic");
  EXPECT_EQ(points->selectedGraphTypeIndex, 0);
  EXPECT_EQ(points->eamEnabled, false);  // never stored on this machine: off
  EXPECT_EQ(labels(*points), expected(t, "basic", 0));
  EXPECT_TRUE(anyPoint(labels(*points)));
  // Another analysis object is another member.
  EXPECT_FALSE(member.sameProvider(treatmentPlanPointsProvider(analysis())));
}

TEST_F(TreatmentPlanPoints, AnotherGraphTypeWithoutLoadingKeepsTheOldPointsMeanwhile) {
  const auto t = analysis();
  const auto member = treatmentPlanPointsProvider(t);
  int loadings = 0;
  // Counts only the loading states; data states pass uncounted.
  const auto keep = container->listen(member, nullptr, [&loadings](const auto&, const auto& next) {
    if (next.isLoading()) ++loadings;
  });
  const auto first = next(member);
  // The first build may have passed through loading, so counting starts again just before the call
  // under test.
  loadings = 0;
  run(container->notifier(member).selectGraphTypeIndex(3, false));
  EXPECT_EQ(loadings, 0);
  const auto byElement = container->read(member).value();
  EXPECT_EQ(byElement->selectedGraphTypeIndex, 3);
  EXPECT_EQ(byElement->selectedPlan, "basic");
  EXPECT_EQ(labels(*byElement), expected(t, "basic", 3));
  // Shows that types 0 and 3 differ for this analysis. Without it, points left over from type 0
  // could satisfy the check above.
  EXPECT_NE(labels(*byElement), labels(*first));

  // With loading, the state passes through it on the way.
  run(container->notifier(member).selectGraphTypeIndex(1, true));
  // The counter was still 0 after the silent change, so 1 means exactly one loading state for this
  // call.
  EXPECT_EQ(loadings, 1);
  EXPECT_EQ(labels(*container->read(member).value()), expected(t, "basic", 1));
}

TEST_F(TreatmentPlanPoints, TheStoredOptionAndThisMachinesEamFlagAreReadOnce) {
  // Both settings are stored before the member is first listened to, so its first build already
  // finds them.
  standin->put("api/v1", "preferences", Json{{"name", "default_treatment_method"}, {"value", "back shu"}});
  store().values.insert(QStringLiteral("preference_eam_enabled"), true);
  const auto t = analysis();
  const auto member = treatmentPlanPointsProvider(t);
  const auto keep = container->listen(member, nullptr, [] {});
  const auto points = next(member);
  EXPECT_EQ(points->selectedPlan, "back shu");
  EXPECT_EQ(points->eamEnabled, true);
  EXPECT_EQ(labels(*points), expected(t, "back shu", 0));
  EXPECT_TRUE(anyPoint(labels(*points)));
}

TEST_F(TreatmentPlanPoints, OfTwoOverlappingSelectPlanCallsOnlyTheSecondPublishes) {
  HookScope<std::shared_ptr<const ExamHistoryQuery>> history(
      &vx::installExamHistoryQuery, std::make_shared<JsonApiExamHistoryQuery>(), vx::installedExamHistoryQuery());
  standin->defineRelation("exams", "patient", {"patients", "belongsTo", "patient_uuid"});
  const auto t = analysis();
  const auto member = treatmentPlanPointsProvider(t);
  std::vector<QString> published;
  // Records the option of each published value; loading states are left out.
  const auto keep = container->listen(member, nullptr, [&published](const auto&, const auto& next) {
    if (next.isData()) published.push_back(next.value()->selectedPlan);
  });
  (void)next(member);
  // Drops the value of the first build, so the list holds only what the two calls publish.
  published.clear();

  // The expert option waits for the patient's earlier exams; the stand-in holds
  // that reply.
  standin->scriptFaults("GET", "/api/v1/exams", {FaultStep::stallBeforeHeaders()});
  auto& points = container->notifier(member);
  // Started but not awaited: it cannot finish while its reply is held.
  const auto expert = start(points.selectPlan("expert"));
  EXPECT_TRUE(container->read(member).isLoading());
  // The second call may start only once the first request is really being held; otherwise the two
  // might not overlap.
  ASSERT_TRUE(vx::test::spinUntil([&] { return standin->stalledCount() == 1; }, 10000));
  // The variable basic holds the call that selects "advanced". It completes while the expert call
  // is still waiting.
  const auto basic = start(points.selectPlan("advanced"));
  waitFor(basic);
  ASSERT_FALSE(basic->error);
  EXPECT_EQ(container->read(member).value()->selectedPlan, "advanced");

  // The older call now gets its reply last. If it still published, "expert" would follow
  // "advanced" in the list.
  standin->releaseStalls();
  waitFor(expert);
  // The overtaken call ends normally; losing to a newer one is not reported as an error.
  ASSERT_FALSE(expert->error);
  EXPECT_EQ(published, std::vector<QString>{"advanced"});
  EXPECT_EQ(container->read(member).value()->selectedPlan, "advanced");
  EXPECT_EQ(labels(*container->read(member).value()), expected(t, "advanced", 0));
}

TEST_F(TreatmentPlanPoints, BeforeTheFirstValueSelectingDoesNothing) {
  // Holding the preference reply keeps the first build unfinished, so the member has no value yet.
  standin->scriptFaults("GET", "/api/v1/preferences", {FaultStep::stallBeforeHeaders()});
  const auto member = treatmentPlanPointsProvider(analysis());
  const auto keep = container->listen(member, nullptr, [] {});
  ASSERT_TRUE(vx::test::spinUntil([&] { return standin->stalledCount() == 1; }, 10000));
  // Both calls must return while the reply is still held, so they cannot be waiting for the first
  // value. They are not kept for later either: the build ends with "basic" and 0.
  run(container->notifier(member).selectPlan("back shu"));
  run(container->notifier(member).selectGraphTypeIndex(2, true));
  standin->releaseStalls();
  const auto points = next(member);
  EXPECT_EQ(points->selectedPlan, "basic");
  EXPECT_EQ(points->selectedGraphTypeIndex, 0);
}
