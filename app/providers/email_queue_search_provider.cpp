/*
 * Fetches one page of the queue after a debounce and feeds the reply's page size back to its
 * provider.
 */
#include "providers/email_queue_search_provider.h"

#include "providers/email_queue_search_state_providers.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::providers {

QCoro::Task<EmailQueuePage> EmailQueueSearch::build(state::Ref ref) {
  const qint64 page = ref.watch(emailQueueSearchPageProvider);
  const QString sort = ref.watch(emailQueueSearchSortColumnProvider);
  auto queue = std::make_shared<EmailQueue>();
  // The callback shares ownership of the queue, so cancelling stays valid however long the
  // callback is kept.
  auto debounce = state::prepareDebounceAndClosingHttpRequest(ref, [queue] { queue->cancelHttpRequests(); });
  co_await debounce;
  auto request = queue->fetchMany(page, sort.isEmpty() ? defaultSort : sort);
  auto found = co_await request;
  auto result = std::make_shared<const data::SearchResult<EmailQueue>>(std::move(found));
  // A build released during the request must not overwrite the page size.
  if (!ref.alive()) co_return result;
  ref.notifier(emailQueueSearchPageSizeProvider).set(result->perPage);
  co_return result;
}

}  // namespace vx::providers
