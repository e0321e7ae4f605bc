// The graphing screen's exam and its stepper: the position counted from the newest exam, the
// requests that count it, stepping with next and prev, and the ends.

#include <gtest/gtest.h>

#include "exam_list_test.h"
#include "providers/paginated_current_exam_provider.h"
#include "providers/paginated_exams_direction_provider.h"
#include "data_layer/cloud/cloud_access.h"

using namespace vx;
using namespace vx::test;
using providers::ExamPageKey;
using providers::paginatedCurrentExamProvider;
using providers::paginatedExamsDirectionProvider;

namespace {

// The tests follow two providers that work together: one loads the exam to show, the other records
// its position, the total and the ids of the current and last exam. Positions count from the
// newest, while the fixture's ids run from the oldest, so with five exams ids[i] stands at 5 - i.
// The first load places the stepper; after that next lowers the position, prev raises it, and the
// exam is fetched as the page of that number with one exam per page. Both providers must be
// watched before the first exam is awaited. Closing or changing the patient sets the record back.
class ExamPagingTest : public ExamListTest {
protected:
  // Keeps both providers watched, as the graphing screen does.
  void watchBoth() {
    keepExam = container->listen(paginatedCurrentExamProvider, nullptr, [] {});
    keepDirection = container->listen(paginatedExamsDirectionProvider, nullptr, [] {});
  }
  providers::ExamRecord shownExam() { return next(paginatedCurrentExamProvider); }
  providers::PaginatedExamsDirectionState direction() { return container->read(paginatedExamsDirectionProvider); }
  providers::PaginatedExamsDirection& stepper() { return container->notifier(paginatedExamsDirectionProvider); }
  std::vector<standin::CapturedRequest> examLists() { return sent("GET", "/api/v1/exams"); }
  // Five exams of p-1 opened on the graphing screen, the exam at `current` (an index, oldest
  // first) or none as the current exam id; returns their ids once the first exam is shown.
  std::vector<std::string> showFiveExams(std::optional<int> current = std::nullopt) {
    // The order matters: the patient and the current exam are set before anything is watched, so
    // that the first build already sees them.
    const auto ids = fiveExams();
    openPatient("p-1");
    if (current) openExam(ids[size_t(*current)]);
    watchBoth();
    (void)shownExam();
    return ids;
  }

  SubscriptionPtr keepExam, keepDirection;
};

class PaginatedCurrentExam : public ExamPagingTest {};
class PaginatedExamsDirection : public ExamPagingTest {};

}  // namespace

TEST_F(PaginatedCurrentExam, TheThirdNewestOfFiveStandsAtThreeOfFive) {
  const auto ids = fiveExams();
  openPatient("p-1");
  openExam(ids[2]);
  watchBoth();

  const auto exam = shownExam();
  ASSERT_TRUE(exam);
  EXPECT_EQ(exam->id, QString::fromStdString(ids[2]));
  ASSERT_TRUE(exam->patient);
  EXPECT_EQ(exam->patient->firstName, "Ada");
  // Two exams are older than ids[2], and of five in total that leaves position 5 - 2 = 3.
  EXPECT_EQ(direction()->nthExam, 3);
  EXPECT_EQ(direction()->totalExamsCount, 5);
  EXPECT_EQ(direction()->lastTransitionDirection, 0);

  const auto byId = sent("GET", "/api/v1/exams/" + ids[2]);
  ASSERT_EQ(byId.size(), 1u);
  EXPECT_EQ(byId[0].param("include"), "imbalance-overrides,patient");
  const auto lists = examLists();
  ASSERT_EQ(lists.size(), 2u);
  // The count: the older exams, the creation time with the server's microseconds.
  EXPECT_EQ(lists[0].param("filter[patient_uuid]"), "p-1");
  EXPECT_EQ(lists[0].param("filter[created_at]"), "le,2024-03-03 10:00:00.123456Z");
  // The time bound is inclusive and would count the exam itself: 3 instead of 2, which would put
  // it at position 2.
  EXPECT_EQ(lists[0].param("filter[not-id]"), ids[2]);
  // The total.
  EXPECT_EQ(lists[1].param("filter[patient_uuid]"), "p-1");
  EXPECT_FALSE(lists[1].param("filter[created_at]"));
  // Both lists serve to count, so a page of one record is enough.
  for (const auto& list : lists) {
    EXPECT_EQ(list.param("sort"), "-created_at");
    EXPECT_EQ(list.param("page[size]"), "1");
    EXPECT_EQ(list.param("include"), "imbalance-overrides,patient");
  }
}

TEST_F(PaginatedCurrentExam, WithoutAnExamIdTheNewestAtOneAskedNewestFirst) {
  const auto ids = fiveExams();
  openPatient("p-1");
  watchBoth();

  const auto exam = shownExam();
  ASSERT_TRUE(exam);
  EXPECT_EQ(exam->id, QString::fromStdString(ids[4]));
  EXPECT_EQ(direction()->nthExam, 1);
  EXPECT_EQ(direction()->totalExamsCount, 5);
  const auto lists = examLists();
  // A single request gives the exam and the total. The newest is at position 1 by definition, so
  // the older ones need no count.
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_EQ(lists[0].param("sort"), "-created_at");
  EXPECT_EQ(lists[0].param("page[number]"), "1");
  EXPECT_EQ(lists[0].param("page[size]"), "1");
}

TEST_F(PaginatedCurrentExam, APatientWithoutExamsIsNoneAtZeroOfZero) {
  fiveExams();
  // An exam of another patient, so that the empty result comes from the patient filter and not
  // from an empty server.
  exam("p-2", "2024-03-06T10:00:00Z");
  openPatient("p-3");
  watchBoth();
  EXPECT_FALSE(shownExam());
  EXPECT_EQ(direction()->nthExam, 0);
  EXPECT_EQ(direction()->totalExamsCount, 0);
  standin->clearRequests();
  // At 0 of 0 there is neither a newer nor an older exam, and both steps must return without
  // asking.
  run(stepper().next());
  run(stepper().prev());
  EXPECT_EQ(standin->requestCount(), 0u);
}

TEST_F(PaginatedCurrentExam, WithoutAnOpenPatientNoneAndTheStepperStartsAgain) {
  const auto ids = showFiveExams();
  // Steps once so that the record holds something to clear; ids[3] is the second newest.
  run(stepper().prev());
  ASSERT_EQ(direction()->currentExamId, QString::fromStdString(ids[3]));

  standin->clearRequests();
  openPatient(nullptr);
  EXPECT_FALSE(shownExam());
  // Equal to a default record: position, total, ids and keys are all back to their initial values.
  EXPECT_EQ(*direction(), providers::PaginatedExamsDirectionData{});
  EXPECT_EQ(standin->requestCount(), 0u);
}

TEST_F(PaginatedCurrentExam, AFailedFetchOfTheCurrentExamFailsTheBuild) {
  fiveExams();
  openPatient("p-1");
  // The id is not in the store. The build must fail rather than fall back to the newest exam.
  openExam("no-such-exam");
  watchBoth();
  EXPECT_TRUE(failure(container->future(paginatedCurrentExamProvider)));
  EXPECT_TRUE(container->read(paginatedCurrentExamProvider).hasError());
}

TEST_F(PaginatedExamsDirection, SteppingStopsAtTheEndsWithoutARequest) {
  const auto ids = showFiveExams(2);
  standin->clearRequests();

  // Toward the newest: 3 -> 2 -> 1, one page each, then nothing.
  run(stepper().next());
  EXPECT_EQ(direction()->nthExam, 2);
  EXPECT_EQ(direction()->lastTransitionDirection, -1);
  // Read without waiting: the step has finished its reload by the time run returns.
  EXPECT_EQ(container->read(paginatedCurrentExamProvider).value()->id, QString::fromStdString(ids[3]));
  run(stepper().next());
  EXPECT_EQ(direction()->nthExam, 1);
  EXPECT_EQ(container->read(paginatedCurrentExamProvider).value()->id, QString::fromStdString(ids[4]));
  // After two reloads the last id and key are those of the first.
  EXPECT_EQ(direction()->lastExamId, QString::fromStdString(ids[3]));
  EXPECT_EQ(direction()->lastExamKey, ExamPageKey{QString::fromStdString(ids[3])});
  EXPECT_EQ(direction()->currentExamId, QString::fromStdString(ids[4]));
  EXPECT_EQ(direction()->currentExamKey, ExamPageKey{QString::fromStdString(ids[4])});

  auto lists = examLists();
  ASSERT_EQ(lists.size(), 2u);
  // The page asked for is the new position, 2 after the first step and 1 after the second.
  EXPECT_EQ(lists[0].param("page[number]"), "2");
  EXPECT_EQ(lists[1].param("page[number]"), "1");
  for (const auto& list : lists) {
    EXPECT_EQ(list.param("sort"), "-created_at");
    EXPECT_EQ(list.param("page[size]"), "1");
    EXPECT_EQ(list.param("filter[patient_uuid]"), "p-1");
    EXPECT_EQ(list.param("include"), "imbalance-overrides,patient");
  }
  const auto newest = direction();
  run(stepper().next());
  // At position 1 the whole record stays as it was, including the direction of the last step.
  EXPECT_EQ(direction(), newest);
  EXPECT_EQ(examLists().size(), 2u);

  // Toward the oldest: to 5, then nothing.
  for (int i = 0; i < 4; ++i) run(stepper().prev());
  EXPECT_EQ(direction()->nthExam, 5);
  EXPECT_EQ(direction()->lastTransitionDirection, 1);
  EXPECT_EQ(container->read(paginatedCurrentExamProvider).value()->id, QString::fromStdString(ids[0]));
  standin->clearRequests();
  run(stepper().prev());
  EXPECT_EQ(direction()->nthExam, 5);
  EXPECT_EQ(standin->requestCount(), 0u);
}

TEST_F(PaginatedExamsDirection, NegativeOrPastTheEndPositionsChangeNothing) {
  showFiveExams();
  const auto placed = direction();
  int changes = 0;
  const auto counting = count(paginatedExamsDirectionProvider, changes);
  // A negative position, a position above its total and a negative total are each turned down as a
  // whole, without telling the watchers.
  for (const auto& [position, total] : {std::pair{-1, 5}, {6, 5}, {1, -1}}) stepper().update(position, total);
  EXPECT_EQ(direction(), placed);
  EXPECT_EQ(changes, 0);

  stepper().update(4, 5);
  EXPECT_EQ(direction()->nthExam, 4);
  // update moves the position but loads nothing, so the last exam stays the one from the first
  // load.
  EXPECT_EQ(direction()->lastExamId, placed->lastExamId);

  // Position 0: nothing to reload.
  stepper().update(0, 5);
  standin->clearRequests();
  run(stepper().refreshExamData());
  // The 0 was accepted by update: had it been refused, the position would still be 4 and the
  // refresh would have asked for that page.
  EXPECT_EQ(standin->requestCount(), 0u);
}

TEST_F(PaginatedExamsDirection, AnEmptyPageLeavesTheExamLoadingAndTheRecordAsItWas) {
  const auto ids = showFiveExams();
  // Deleted after the total was read, so the stepper still believes in five exams and allows the
  // step to 5.
  standin->store().softDelete("api/v1", "exams", ids[0]);  // the oldest goes: page 5 is now empty
  for (int i = 0; i < 3; ++i) run(stepper().prev());
  const auto before = direction();
  ASSERT_EQ(before->currentExamId, QString::fromStdString(ids[1]));
  run(stepper().prev());
  // The position moves before the page is known to be empty, and it is not moved back.
  EXPECT_EQ(direction()->nthExam, 5);
  EXPECT_EQ(direction()->currentExamId, before->currentExamId);
  EXPECT_EQ(direction()->lastExamId, before->lastExamId);
  EXPECT_EQ(direction()->currentExamKey, before->currentExamKey);
  // The exam does not become none or an error; it stays in the loading state, while the ids and
  // keys still name the exam at position 4.
  EXPECT_TRUE(container->read(paginatedCurrentExamProvider).isLoading());
}

TEST_F(PaginatedExamsDirection, AnotherPatientAfterAReloadStartsTheStepperAgain) {
  const auto ids = showFiveExams();
  run(stepper().prev());
  ASSERT_EQ(direction()->currentExamId, QString::fromStdString(ids[3]));

  openPatient("p-2");
  // Checked before the new exam is awaited: the old patient's id must be gone as soon as the
  // patient changes.
  EXPECT_FALSE(direction()->currentExamId.has_value());
  const auto exam = shownExam();
  ASSERT_TRUE(exam);
  EXPECT_EQ(direction()->nthExam, 1);
  EXPECT_EQ(direction()->totalExamsCount, 1);
}

TEST_F(PaginatedExamsDirection, EqualRecordsAreEqualAndHashEqually) {
  // The values are given by member order, so moving a member in the struct changes what this
  // record means.
  providers::PaginatedExamsDirectionData a{5, 3, -1, "e-1", "e-2", ExamPageKey{"e-2"}, ExamPageKey{"e-1"}};
  providers::PaginatedExamsDirectionData b = a;
  EXPECT_EQ(a, b);
  EXPECT_EQ(qHash(a), qHash(b));
  // One member differs and the rest are equal. The hashes are not compared here, as unequal
  // records may still share one.
  b.currentExamKey = ExamPageKey{"e-3"};
  EXPECT_FALSE(a == b);
}
