/*
 * Drives timers, coroutine delays and spawned tasks from virtual time: a test builds a
 * ManualClock, schedules callbacks or spawns a task, then calls advance and checks what has run.
 * The delay and spawn tests first install the clock through a Scope, because vx::delay is given no
 * clock. The last test installs nothing and waits in real time on whatever vx::clock() returns.
 */
#include <gtest/gtest.h>

#include <QObject>
#include <stdexcept>

#include "support/event_loop.h"
#include "support/uncaught_errors.h"
#include "utils/manual_clock.h"
#include "utils/spawn.h"

using namespace std::chrono_literals;

TEST(ManualClock, FiresTimersInTimeOrderIncludingOnesScheduledWhileFiring) {
  vx::ManualClock clock;
  std::vector<std::string> fired;
  clock.schedule(300ms, nullptr, [&] { fired.push_back("300"); });
  const auto cancelled = clock.schedule(150ms, nullptr, [&] { fired.push_back("cancelled"); });
  clock.schedule(100ms, nullptr, [&] {
    fired.push_back("100");
    // Added at virtual 100 ms, so due at 150 ms. That is still inside the advance(299ms) below,
    // which has to pick up timers added by a callback it is running.
    clock.schedule(50ms, nullptr, [&] { fired.push_back("100+50"); });
  });
  clock.cancel(cancelled);
  const auto start = clock.now();
  clock.advance(299ms);
  EXPECT_EQ(fired, (std::vector<std::string>{"100", "100+50"}));
  clock.advance(1ms);
  EXPECT_EQ(fired.back(), "300");
  EXPECT_EQ(clock.elapsed(), 300ms);
  EXPECT_EQ(clock.now() - start, 300ms);
  EXPECT_EQ(clock.pendingTimers(), 0u);
}

TEST(ManualClock, SkipsTimerWhoseContextIsGone) {
  vx::ManualClock clock;
  int fired = 0;
  auto* owner = new QObject;
  clock.schedule(10ms, owner, [&] { ++fired; });
  clock.schedule(10ms, nullptr, [&] { ++fired; });
  // The first timer loses its context before it is due and must not run. The second has a null
  // context, so there is no owner to lose and it still counts, leaving fired at 1.
  delete owner;
  clock.advance(10ms);
  EXPECT_EQ(fired, 1);
}

TEST(ManualClock, ScopesNestAndPutBackTheClockInstalledBefore) {
  vx::ManualClock outer(vx::TimePoint(std::chrono::seconds(100)));
  vx::ManualClock inner(vx::TimePoint(std::chrono::seconds(200)));
  {
    vx::ManualClock::Scope outerScope(outer);
    {
      vx::ManualClock::Scope innerScope(inner);
      EXPECT_EQ(&vx::clock(), &inner);
    }
    EXPECT_EQ(&vx::clock(), &outer);
    EXPECT_EQ(vx::installedClock(), &outer);
  }
  EXPECT_EQ(vx::installedClock(), nullptr);
  EXPECT_NE(&vx::clock(), &outer);
}

namespace {
QCoro::Task<> waitThenMark(int* step) {
  co_await vx::delay(500ms);
  *step = 1;
  // This delay starts when the first one resumes at 500 ms, so step 2 comes at 1000 ms: 499 + 1 +
  // 500 in the test.
  co_await vx::delay(500ms);
  *step = 2;
}
QCoro::Task<> failLater() {
  co_await vx::delay(10ms);
  throw std::runtime_error("boom");
}
}  // namespace

TEST(Delay, ResumesOnVirtualTime) {
  vx::ManualClock clock;
  vx::ManualClock::Scope scope(clock);
  int step = 0;
  vx::spawn(waitThenMark(&step));
  clock.advance(499ms);
  EXPECT_EQ(step, 0);
  clock.advance(1ms);
  EXPECT_EQ(step, 1);
  clock.advance(500ms);
  EXPECT_EQ(step, 2);
}

TEST(Spawn, ForwardsEscapingExceptionToHandler) {
  vx::ManualClock clock;
  vx::ManualClock::Scope scope(clock);
  vx::test::CapturedErrors captured;
  vx::spawn(failLater());
  clock.advance(9ms);
  EXPECT_TRUE(captured.errors.empty());
  clock.advance(1ms);
  // Fatal on purpose of the next line, which indexes the first error.
  ASSERT_EQ(captured.errors.size(), 1u);
  EXPECT_EQ(vx::test::describe(captured.errors[0]), "boom");
}

TEST(SystemClock, RealTimerFires) {
  bool fired = false;
  vx::clock().schedule(5ms, nullptr, [&] { fired = true; });
  EXPECT_TRUE(vx::test::spinUntil([&] { return fired; }, 2000));
}
