// Grouping a report's records under their exams, the exams rebuilt from graph records, and the
// report's memoised analyses.
#include <gtest/gtest.h>

#include "report_fixture.h"
#include "support/log_capture.h"
#include "support/zone_scope.h"
#include "views/screens/patient/office_visit/office_visit_exam_utils.h"
#include "views/screens/reports/report_graph_data.h"
#include "views/screens/reports/report_sections.h"

using namespace vx;
using namespace vx::views;
using namespace vx::views::reports;
using namespace vx::test::reports;

namespace {

// The word "none" stands for a missing exam, so one string comparison covers both outcomes.
QString uuidOf(const std::optional<OfficeVisitItem>& item) { return item ? item->uuid : QStringLiteral("none"); }

}  // namespace

TEST(ReportSections, ExamOfARecord) {
  // Local days of New York (UTC-4 in October): 02:00Z is still the evening before.
  test::ZoneScope zone{"America/New_York"};
  // The exams are listed oldest first, with two on one local day to tell "the day's first" from
  // "the latest before the record".
  const std::vector<OfficeVisitItem> exams = {
      graphItem("monday-morning", "2025-10-06T13:00:00Z", imbalancedExam()),
      graphItem("monday-afternoon", "2025-10-06T19:00:00Z", imbalancedExam()),
      graphItem("wednesday", "2025-10-08T15:00:00Z", imbalancedExam()),
  };
  // Tracing the fourth case: 02:00Z on the 7th is 22:00 on Monday the 6th in New York, after both
  // Monday exams, so the afternoon one is chosen. Grouping by UTC day would make it a Tuesday
  // record.
  const std::vector<std::pair<QString, QString>> cases = {
      {"2025-10-06T12:00:00Z", "monday-morning"},  // earlier the same day: the day's first exam
      {"2025-10-06T16:00:00Z", "monday-morning"},  // between two exams of the day: the earlier
      {"2025-10-06T21:00:00Z", "monday-afternoon"},  // after both
      {"2025-10-07T02:00:00Z", "monday-afternoon"},  // Monday evening local time
      {"2025-10-07T15:00:00Z", "monday-afternoon"},  // a day without exam: the latest of an earlier day
      {"2025-10-09T15:00:00Z", "wednesday"},        {"2025-10-05T15:00:00Z", "none"},  // older than every exam
      {"2025-10-06T13:00:00Z", "monday-morning"},  // at the same time as the exam
  };
  for (const auto& [time, expected] : cases)
    EXPECT_EQ(uuidOf(_examFor(item("x", time), exams)), expected) << time.toStdString();
}

TEST(ReportSections, SectionsInTimeOrderWithTheUnassignedFirst) {
  // With UTC as the local zone, the days in the expectations are the ones written in the
  // timestamps.
  test::ZoneScope zone{"UTC"};
  std::vector<QString> skipped;
  // The input is deliberately out of order. "note-old" predates both exams and lands in the
  // leading section without an exam. The two notes follow "exam-a" on the 6th, and "plan-late"
  // follows "exam-b" on the 8th. "no-data" is a graph record without exam data, so it reaches the
  // callback and opens no section.
  const auto sections = buildReportSections(
      {item("plan-late", "2025-10-08T16:00:00Z", "treatment plan"),
       graphItem("exam-b", "2025-10-08T15:00:00Z", imbalancedExam()), item("note-old", "2025-10-01T10:00:00Z"),
       graphItem("no-data", "2025-10-07T10:00:00Z", std::nullopt),
       graphItem("exam-a", "2025-10-06T15:00:00Z", imbalancedExam()), item("note-b", "2025-10-06T16:00:00Z"),
       item("note-a", "2025-10-06T16:00:00Z")},
      [&](const OfficeVisitItem& record) { skipped.push_back(record.uuid); });
  // The checks below index three sections, so a different count has to end the test here.
  ASSERT_EQ(sections.size(), 3u);
  EXPECT_FALSE(sections[0].exam);
  ASSERT_EQ(sections[0].items.size(), 1u);
  EXPECT_EQ(sections[0].items[0].uuid, "note-old");
  EXPECT_EQ(uuidOf(sections[1].exam), "exam-a");
  ASSERT_EQ(sections[1].items.size(), 2u);
  EXPECT_EQ(sections[1].items[0].uuid, "note-a");  // equal times by uuid
  EXPECT_EQ(uuidOf(sections[2].exam), "exam-b");
  ASSERT_EQ(sections[2].treatmentPlans().size(), 1u);
  EXPECT_EQ(skipped, std::vector<QString>{"no-data"});

  // Merging keeps the first exam found, "exam-a", although the first section has none. The items
  // of all sections follow in time order, and the day range runs from "note-old" on the 1st to the
  // records of the 8th.
  const ReportSection whole = _wholeReport(sections);
  EXPECT_EQ(uuidOf(whole.exam), "exam-a");
  QStringList order;
  for (const auto& i : whole.items) order << i.uuid;
  EXPECT_EQ(order, QStringList({"note-old", "note-a", "note-b", "plan-late"}));
  EXPECT_EQ(whole.firstDay(), date::local_days(date::year(2025) / 10 / 1));
  EXPECT_EQ(whole.lastDay(), date::local_days(date::year(2025) / 10 / 8));
}

TEST(OfficeVisitExamUtils, ExamsOfAGraphRecord) {
  // The fourth argument supplies the previous exam, which is stored inside the same record. One
  // record can therefore yield two exams.
  auto record = graphItem("exam-1", "2025-10-06T15:00:00Z", imbalancedExam(), earlierExam());
  record.updatedBy = QStringLiteral("grace");
  record.data["imbalance_overrides"] = Json::array({Json{{"meridian_abbrev", "LI"}, {"imbalance", "Low"}}});
  const Exam exam = OfficeVisitExamUtils::examFromGraphItem(record);
  EXPECT_EQ(exam.id, "exam-1");
  EXPECT_EQ(exam.createdAt, record.createdAt);
  EXPECT_EQ(exam.lastEditedBy, "grace");
  EXPECT_EQ(exam.llu, 92);
  ASSERT_TRUE(exam.imbalanceOverrides);
  EXPECT_EQ(exam.imbalanceOverrides->size(), 1);

  // The previous exam carries no overrides of its own: it has none.
  const Exam previous = OfficeVisitExamUtils::examFromGraphItem(record, true);
  // The previous exam has no record of its own, so its id is the record's id with a suffix. Its
  // time and readings are its own: llu is 100 here against 92 for the current exam.
  EXPECT_EQ(previous.id, "exam-1-previous");
  EXPECT_EQ(previous.createdAt, Timestamp::parse(QStringLiteral("2025-09-01T15:00:00Z")));
  EXPECT_EQ(previous.llu, 100);
  EXPECT_FALSE(previous.imbalanceOverrides);
  EXPECT_TRUE(OfficeVisitExamUtils::hasPreviousExam(record));

  // A previous_exam value of the wrong type counts as no previous exam, just like a missing one.
  record.data["previous_exam"] = "not a map";
  EXPECT_FALSE(OfficeVisitExamUtils::hasPreviousExam(record));
  EXPECT_FALSE(OfficeVisitExamUtils::hasPreviousExam(graphItem("exam-2", "2025-10-06T15:00:00Z", imbalancedExam())));
  // A record without exam data gives an exam without readings.
  EXPECT_FALSE(OfficeVisitExamUtils::examFromGraphItem(item("x", "2025-10-06T15:00:00Z", "graph")).llu);
}

TEST(ReportGraphData, EachExamIsAnalysedOnce) {
  const auto record = graphItem("exam-1", "2025-10-06T15:00:00Z", imbalancedExam(), earlierExam());
  ReportGraphData data(false, patient(), tenantDefaults());
  const auto first = data.of(record);
  // The results are pointers, so equality here means the same analysis object came back, not
  // merely one with equal contents.
  EXPECT_EQ(data.of(record), first);
  EXPECT_TRUE(first->baselineData && first->yinYangData && first->energyCycleData && first->horaryData &&
              first->byElementData && first->orbData);
  const auto previous = data.previousOf(record);
  EXPECT_NE(previous, first);
  EXPECT_EQ(data.previousOf(record), previous);
  // Four lookups lead to two builds, one for the current exam and one for the previous. The two
  // are kept apart although they come from the same record.
  EXPECT_EQ(data.builds(), 2);
}

TEST(ReportGraphData, AFailedAnalysisIsNotKept) {
  auto preferences = tenantDefaults();
  // The unreadable scale makes the analysis throw.
  preferences[QStringLiteral("measurement_scale")]->value = QStringLiteral("not a number");
  ReportGraphData data(false, patient(), preferences);
  const auto record = graphItem("exam-1", "2025-10-06T15:00:00Z", imbalancedExam());
  EXPECT_ANY_THROW(data.of(record));
  EXPECT_ANY_THROW(data.of(record));
  // The counter includes failed attempts. Two throwing calls give 2, which shows that the second
  // call tried again instead of returning something stored by the first.
  EXPECT_EQ(data.builds(), 2);
}
