// The open patient's newest exams and exam history: their requests, the patient filter, and no
// request without an open patient.

#include <gtest/gtest.h>

#include "exam_list_test.h"
#include "providers/exam_history_provider.h"
#include "providers/newest_exam_provider.h"
#include "providers/newest_exam_without_screening_mode_provider.h"

using namespace vx;
using namespace vx::test;
using providers::examHistoryProvider;
using providers::newestExamProvider;
using providers::newestExamWithoutScreeningModeProvider;

namespace {

// The tests here open a patient, wait for a list provider to settle and compare both the exams and
// the parameters of the last request. The shared fixture stores five exams of p-1 and returns
// their ids oldest first, so ids[4] is the newest. Each provider is watched before a patient is
// opened or its list awaited, and in the tests that start without a patient the same subscription
// then sees it rebuild for the new one.
class NewestExam : public ExamListTest {};
class NewestExamWithoutScreeningMode : public ExamListTest {};
class ExamHistory : public ExamListTest {
protected:
  std::vector<std::string> idsOf(const providers::SharedList<Exam>& exams) {
    std::vector<std::string> out;
    // An exam without an id becomes an empty string, so it shows up as a mismatch in the list
    // instead of being dropped.
    for (const auto& e : exams) out.push_back(e->id.value_or("").toStdString());
    return out;
  }
};

}  // namespace

TEST_F(NewestExam, TheOpenPatientsNewestAndNothingWithoutAPatient) {
  const auto ids = fiveExams();
  const auto keep = container->listen(newestExamProvider, nullptr, [] {});
  EXPECT_FALSE(next(newestExamProvider));
  // Storing the exams does not count as a request, so 0 means that the provider itself asked for
  // nothing.
  EXPECT_EQ(standin->requestCount(), 0u);

  openPatient("p-1");
  const auto newest = next(newestExamProvider);
  ASSERT_TRUE(newest);
  EXPECT_EQ(newest->id, QString::fromStdString(ids[4]));
  const auto request = standin->lastRequest();
  EXPECT_EQ(request->path, "/api/v1/exams");
  EXPECT_EQ(request->param("filter[patient_uuid]"), "p-1");
  EXPECT_FALSE(request->param("filter[screening_mode]"));
  EXPECT_EQ(request->param("sort"), "-created_at");
  EXPECT_EQ(request->param("page[number]"), "1");
  // One record per page is enough, since the sort puts the newest first.
  EXPECT_EQ(request->param("page[size]"), "1");
  EXPECT_EQ(request->param("include"), "imbalance-overrides,patient");

  openPatient("p-3");
  // p-3 has no exams: an empty page gives no exam rather than an error.
  EXPECT_FALSE(next(newestExamProvider));
}

TEST_F(NewestExamWithoutScreeningMode, ANewerScreeningExamIsSkipped) {
  const auto ids = fiveExams();
  // A day newer than needed to come first for p-1, and marked as screening; without the filter it
  // would be returned instead of ids[4].
  exam("p-1", "2024-03-06T10:00:00.000000Z", true);
  const auto keep = container->listen(newestExamWithoutScreeningModeProvider, nullptr, [] {});
  EXPECT_FALSE(next(newestExamWithoutScreeningModeProvider));
  EXPECT_EQ(standin->requestCount(), 0u);

  openPatient("p-1");
  const auto newest = next(newestExamWithoutScreeningModeProvider);
  ASSERT_TRUE(newest);
  EXPECT_EQ(newest->id, QString::fromStdString(ids[4]));
  const auto request = standin->lastRequest();
  EXPECT_EQ(request->param("filter[patient_uuid]"), "p-1");
  EXPECT_EQ(request->param("filter[screening_mode]"), "false");
  EXPECT_EQ(request->param("sort"), "-created_at");
  EXPECT_EQ(request->param("page[size]"), "1");
}

TEST_F(ExamHistory, UpToATimeOldestFirstIncludesTheExamOfExactlyThatTime) {
  const auto ids = fiveExams();
  openPatient("p-1");
  // The creation time of ids[2] to the microsecond. Cut to milliseconds, this bound and the one
  // further down would both be .123 and could not give different lists.
  const auto until = Timestamp::parse(std::string_view("2024-03-03T10:00:00.123456Z"));
  const auto member = examHistoryProvider(until, false);
  EXPECT_EQ(member.text(), "examHistoryProvider(2024-03-03T10:00:00.123456Z, false)");
  const auto keep = container->listen(member, nullptr, [] {});

  // The bound is inclusive ("le"), so ids[2] itself closes the list. The false in the key asks for
  // ascending order.
  EXPECT_EQ(idsOf(next(member)), (std::vector<std::string>{ids[0], ids[1], ids[2]}));
  const auto request = standin->lastRequest();
  EXPECT_EQ(request->param("filter[patient_uuid]"), "p-1");
  EXPECT_EQ(request->param("filter[created_at]"), "le,2024-03-03T10:00:00.123456Z");
  EXPECT_EQ(request->param("sort"), "created_at");
  EXPECT_EQ(request->param("page[number]"), "1");
  EXPECT_EQ(request->param("page[size]"), "999");
  EXPECT_EQ(request->param("include"), "imbalance-overrides,patient");

  // One microsecond earlier leaves that exam out.
  const auto earlier = examHistoryProvider(Timestamp::parse(std::string_view("2024-03-03T10:00:00.123455Z")), false);
  const auto keepEarlier = container->listen(earlier, nullptr, [] {});
  EXPECT_EQ(idsOf(next(earlier)), (std::vector<std::string>{ids[0], ids[1]}));
}

TEST_F(ExamHistory, AllNewestFirstAndAnEmptyListWithoutAPatient) {
  const auto ids = fiveExams();
  // No time means no upper bound, and true asks for the newest first.
  const auto member = examHistoryProvider(std::nullopt, true);
  // Equal arguments name the same member, so separate callers share one list.
  EXPECT_TRUE(member.sameProvider(examHistoryProvider(std::nullopt, true)));
  const auto keep = container->listen(member, nullptr, [] {});
  EXPECT_TRUE(next(member).isEmpty());
  EXPECT_EQ(standin->requestCount(), 0u);

  openPatient("p-1");
  // The same member, still watched, is built again for the opened patient; the key itself does not
  // contain the patient.
  EXPECT_EQ(idsOf(next(member)), (std::vector<std::string>{ids[4], ids[3], ids[2], ids[1], ids[0]}));
  const auto request = standin->lastRequest();
  EXPECT_FALSE(request->param("filter[created_at]"));
  EXPECT_EQ(request->param("sort"), "-created_at");
}
