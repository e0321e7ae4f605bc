/*
 * Lets a build wait before its request, using a flag that its own dispose callback sets.
 */
#include "state/debounce.h"

#include <memory>

#include "state/provider_error.h"
#include "utils/clock.h"

namespace vx::state {

QCoro::Task<> prepareDebounceAndClosingHttpRequest(Ref ref, std::function<void()> cancel) {
  auto disposed = std::make_shared<bool>(false);
  ref.onDispose([disposed] { *disposed = true; });
  co_await vx::delay(debounceDelay);
  // Must precede the second onDispose, because the Ref belongs to an ended build by then.
  if (*disposed) throw CancelledError();
  ref.onDispose(std::move(cancel));
}

}  // namespace vx::state
