/*
 * Sends one override record to the service and, when asked, reloads the exam shown. The write sits
 * inside the try block, so its exception becomes the outcome; the reload sits outside, so its
 * exception leaves through the awaited task.
 */
#include "providers/imbalance_override_actions.h"

#include <utility>

#include "data_layer/cloud/cloud_access.h"
#include "providers/paginated_exams_direction_provider.h"

namespace vx::providers {

QCoro::Task<ImbalanceOverrideOutcome> writeImbalanceOverride(state::ProviderContainer* container,
                                                             ImbalanceOverrideChoice choice, OverrideRefresh refresh) {
  try {
    ExamImbalanceOverride record;
    auto request =
        record.overrideImbalance(std::move(choice.eamState), std::move(choice.examId), std::move(choice.channel),
                                 std::move(choice.originalState), std::move(choice.state));
    (void)co_await std::move(request);
  } catch (...) {
    co_return ImbalanceOverrideOutcome{std::current_exception()};
  }
  // Reached only after a successful write. A null container skips the reload even with `now`, and
  // the outcome still reports success.
  if (refresh == OverrideRefresh::now && container) {
    auto reloading = refreshOverriddenExam(*container);
    co_await std::move(reloading);
  }
  co_return ImbalanceOverrideOutcome{};
}

// Not a coroutine itself: it looks up the notifier at the call and hands back that notifier's
// task.
QCoro::Task<> refreshOverriddenExam(state::ProviderContainer& container) {
  return container.notifier(paginatedExamsDirectionProvider).refreshExamData();
}

QCoro::Task<> saveCompletedImbalanceOverride(std::shared_ptr<ExamImbalanceOverride> record) {
  return ExamImbalanceOverride::saveCompleted(std::move(record));
}

}  // namespace vx::providers
