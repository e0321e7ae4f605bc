/*
 * Waits for a condition on the wall clock or on a manual clock, and reports a timeout at the
 * caller's source line.
 */
#include "support/run_task.h"

#include <gtest/gtest.h>

#include "support/event_loop.h"

namespace vx::test {

bool waitUntil(const std::function<bool()>& done, const Watchdog& watchdog) {
  if (!watchdog.clock) return spinUntil(done, static_cast<int>(watchdog.limit.count()));
  // With a limit of 10 ms and a step of 4, time advances three times, to 12.
  for (std::chrono::milliseconds t{0}; !done() && t < watchdog.limit; t += watchdog.step)
    watchdog.clock->advance(watchdog.step);
  return done();
}

namespace detail {

void failWatchdog(const Watchdog& watchdog, const std::source_location& where) {
  ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
      << "watchdog: the task did not finish within " << watchdog.limit.count() << " ms of "
      << (watchdog.clock ? "virtual time" : "wall-clock time");
}

}  // namespace detail
}  // namespace vx::test
