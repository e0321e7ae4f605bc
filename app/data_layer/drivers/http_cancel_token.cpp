#include "data_layer/drivers/http_cancel_token.h"

namespace vx::data {

void HttpCancelToken::cancel() {
  cancelled_ = true;
  // An abort may end its attempt synchronously, which removes it from the map: take them out
  // first.
  auto firing = std::move(pending_);
  pending_.clear();
  for (auto& [id, abort] : firing)
    if (abort) abort();
}

HttpCancelToken::AbortId HttpCancelToken::addPending(std::function<void()> abort) {
  const AbortId id = ++next_;
  pending_.emplace(id, std::move(abort));
  return id;
}

void HttpCancelToken::removePending(AbortId id) { pending_.erase(id); }

}  // namespace vx::data
