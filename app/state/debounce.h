#pragma once

#include <chrono>
#include <functional>

#include <qcoro/qcorotask.h>

#include "state/ref.h"

namespace vx::state {

// How long a typed query must stay unchanged before its request goes out.
inline constexpr std::chrono::milliseconds debounceDelay{500};

// Called at the start of a build that sends a request on every change of a watched query:
//
//   QCoro::Task<Results> Search::build(Ref ref) {
//     const QString text = ref.watch(searchQueryProvider);
//     auto client = ref.read(searchClientProvider);
//     co_await prepareDebounceAndClosingHttpRequest(ref, [client] { client->cancelHttpRequests(); });
//     co_return co_await client->search(text);
//   }
//
// Waits 500 ms on the application clock. When the build ended meanwhile (the query changed again,
// or the provider was released) it fails with CancelledError ("Cancelled"), which the container
// drops with the superseded build. Otherwise it registers `cancel` with onDispose, so that the
// next rebuild or the release aborts the request about to be sent, and returns. So a request goes
// out only once the query stayed unchanged for 500 ms, and at most one is in flight.
QCoro::Task<> prepareDebounceAndClosingHttpRequest(Ref ref, std::function<void()> cancel);

}  // namespace vx::state
