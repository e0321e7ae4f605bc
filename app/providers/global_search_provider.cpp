/*
 * Watches the query text, so a change of it builds again; an empty text returns before a client or
 * a debounce exists.
 */
#include "providers/global_search_provider.h"

#include "providers/global_search_query_provider.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::providers {

QCoro::Task<std::shared_ptr<const vx::GlobalSearch>> GlobalSearch::build(state::Ref ref) {
  const QString text = ref.watch(globalSearchQueryProvider);
  if (text.isEmpty()) co_return std::make_shared<const vx::GlobalSearch>();
  auto client = std::make_shared<vx::GlobalSearch>();
  // The closure shares ownership of the client, so the client is still there whenever the
  // cancellation runs.
  auto debounce = state::prepareDebounceAndClosingHttpRequest(ref, [client] { client->cancelHttpRequests(); });
  co_await debounce;
  auto request = client->search(text);
  auto found = co_await request;
  co_return std::make_shared<const vx::GlobalSearch>(std::move(found));
}

}  // namespace vx::providers
