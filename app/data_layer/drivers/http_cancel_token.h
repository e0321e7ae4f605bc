#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace vx::data {

// The cancellation handle of one record or client instance. Once cancelled it stays cancelled:
// every attempt running with it is aborted and every later request with it fails at once with
// RequestCancelledException.
class HttpCancelToken {
public:
  using AbortId = std::uint64_t;

  bool isCancelled() const { return cancelled_; }
  void cancel();

  // For the transport: registers the abort of a running attempt; removing an id that has fired
  // or was removed does nothing.
  AbortId addPending(std::function<void()> abort);
  void removePending(AbortId id);
  std::size_t pendingCount() const { return pending_.size(); }

private:
  bool cancelled_ = false;
  AbortId next_ = 0;
  std::map<AbortId, std::function<void()>> pending_;
};

using HttpCancelTokenPtr = std::shared_ptr<HttpCancelToken>;

}  // namespace vx::data
