// The imbalance override action against the stand-in, without widgets: the write the graph's
// long press and the channel popover send, when the exam shown reloads with it, and a failed
// write that reloads nothing and is answered rather than thrown.

#include <gtest/gtest.h>

#include <optional>

#include "data_layer/exceptions/custom_exception.h"
#include "exam_list_test.h"
#include "providers/imbalance_override_actions.h"
#include "providers/paginated_current_exam_provider.h"
#include "providers/paginated_exams_direction_provider.h"
#include "record_test_support.h"

using namespace vx;
using namespace vx::test;
using providers::ImbalanceOverrideChoice;
using providers::OverrideRefresh;

namespace {

class ImbalanceOverrideActions : public ExamListTest {
protected:
  // The newest of five exams of p-1 shown on the graphing screen; returns its id.
  std::string showNewestExam() {
    const auto ids = fiveExams();
    openPatient("p-1");
    keepExam = container->listen(providers::paginatedCurrentExamProvider, nullptr, [] {});
    keepDirection = container->listen(providers::paginatedExamsDirectionProvider, nullptr, [] {});
    (void)next(providers::paginatedCurrentExamProvider);
    return ids.back();
  }
  // The exam pages loaded since the requests were last cleared.
  std::size_t examReloads() const { return sent("GET", "/api/v1/exams").size(); }
  providers::ImbalanceOverrideOutcome write(const std::string& examId, ImbalanceOverrideChoice choice,
                                            OverrideRefresh refresh) {
    choice.examId = QString::fromStdString(examId);
    return run(providers::writeImbalanceOverride(container.get(), std::move(choice), refresh));
  }

  SubscriptionPtr keepExam, keepDirection;
};

TEST_F(ImbalanceOverrideActions, TheWriteSendsTheChoiceAndTheExamReloadsNowOrWhenAsked) {
  const std::string examId = showNewestExam();
  const struct {
    const char* name;
    ImbalanceOverrideChoice choice;
    OverrideRefresh refresh;
    Json attributes;  // what the PATCH carries
  } cases[] = {
      {"long press in EAM mode",
       {.channel = "LU", .originalState = QString("High"), .eamState = QString("low")},
       OverrideRefresh::now,
       {{"meridian", "LU"}, {"original_state", "High"}, {"eam_state", "low"}}},
      {"popover without EAM",
       {.channel = "KI", .originalState = std::nullopt, .state = QString("split")},
       OverrideRefresh::later,
       {{"meridian", "KI"}, {"original_state", "normal"}, {"state", "split"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    standin->clearRequests();
    const auto outcome = write(examId, c.choice, c.refresh);
    EXPECT_FALSE(outcome.failure);
    const auto patches = sent("PATCH", "/api/v1/exams/" + examId + "/vx-actions/override-imbalance");
    ASSERT_EQ(patches.size(), 1u);
    EXPECT_EQ(bodyOf(patches[0])["data"]["attributes"], c.attributes);
    if (c.refresh == OverrideRefresh::now) {
      EXPECT_EQ(examReloads(), 1u) << "the exam shown reloads once the override is written";
    } else {
      EXPECT_EQ(examReloads(), 0u);
      run(providers::refreshOverriddenExam(*container));
      EXPECT_EQ(examReloads(), 1u);
    }
  }
}

TEST_F(ImbalanceOverrideActions, AFailedWriteIsAnsweredAndReloadsNothing) {
  (void)showNewestExam();
  standin->clearRequests();
  const auto outcome = write("no-such-exam", {.channel = "LU", .eamState = QString("low")}, OverrideRefresh::now);
  EXPECT_NE(as<data::ServerLayerError>(outcome.failure), nullptr);
  EXPECT_EQ(examReloads(), 0u);
}

}  // namespace
