/*
 * Runs the font loading function on a thread of its own and publishes its completion as a shared
 * future, which waiting callers copy under a mutex.
 */
#include "utils/bundled_fonts.h"

#include <future>
#include <mutex>

namespace vx {
namespace {

std::mutex& loadingMutex() {
  static std::mutex m;
  return m;
}

std::shared_future<void>& loading() {
  static std::shared_future<void> f;
  return f;
}

}  // namespace

void startLoadingBundledFonts(std::function<void()> load) {
  std::shared_future<void> started = std::async(std::launch::async, std::move(load)).share();
  std::lock_guard lock(loadingMutex());
  loading() = std::move(started);
}

void waitForBundledFonts() {
  std::shared_future<void> pending;
  {
    std::lock_guard lock(loadingMutex());
    pending = loading();
  }
  // Waits on the copy with the mutex released. An invalid future means no loading was started;
  // wait() does not rethrow an error from the loading function.
  if (pending.valid()) pending.wait();
}

}  // namespace vx
