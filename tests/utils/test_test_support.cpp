// The shared test support: the task runner and its watchdog, hook scopes and the handler that
// fails a test when background work throws.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "support/hook_scope.h"
#include "support/json_keys.h"
#include "support/run_task.h"
#include "support/uncaught_errors.h"
#include "utils/manual_clock.h"
#include "utils/spawn.h"

using namespace std::chrono_literals;
using namespace vx::test;

namespace {

QCoro::Task<int> answerAfter(std::chrono::milliseconds wait, int value) {
  co_await vx::delay(wait);
  co_return value;
}
// The error arises after a suspension, so the runner has to carry it out of a resumed task.
QCoro::Task<> failAfter(std::chrono::milliseconds wait) {
  co_await vx::delay(wait);
  throw std::runtime_error("broken");
}

TEST(RunTask, ReturnsTheValueOrRethrowsTheErrorOnEitherClock) {
  EXPECT_EQ(runTask(answerAfter(5ms, 7)), 7);
  EXPECT_THROW(runTask(failAfter(5ms)), std::runtime_error);

  vx::ManualClock clock;
  // From here on the delays wait on the manual clock; the two runs above waited 5 ms of real time.
  vx::ManualClock::Scope scope(clock);
  EXPECT_EQ(runTask(answerAfter(30s, 8), virtualTime(clock)), 8);
  EXPECT_EQ(clock.elapsed(), 30s);
  EXPECT_EQ(runTask(answerAfter(1s, 9), virtualTime(clock, 2s, 250ms)), 9);
  // Virtual time stops when the task ends, so 30 s plus 1 s gives 31 s.
  EXPECT_EQ(clock.elapsed(), 31s);
  const auto failed = settleTask(failAfter(1ms), virtualTime(clock));
  ASSERT_TRUE(failed.done);
  EXPECT_EQ(describe(failed.error), "broken");
}

TEST(RunTask, TheWatchdogFailsTheTestInsteadOfWaiting) {
  vx::ManualClock clock;
  vx::ManualClock::Scope scope(clock);
  // The watchdog both records a test failure and throws. The inner macro takes the exception and
  // the outer one the failure, which would otherwise fail this test.
  EXPECT_NONFATAL_FAILURE(EXPECT_THROW(runTask(answerAfter(61s, 1), virtualTime(clock)), WatchdogFired),
                          "watchdog: the task did not finish within 60000 ms of virtual time");
  EXPECT_EQ(clock.elapsed(), 60s);
  // The delay still hangs on the manual clock, which nobody advances here, so only the 20 ms of
  // real time can end the wait.
  EXPECT_NONFATAL_FAILURE(EXPECT_THROW(runTask(answerAfter(1h, 1), wallClock(20ms)), WatchdogFired),
                          "within 20 ms of wall-clock time");
  // The clock stands at 60 s and the waits fall due at 61 s and at 1 h 60 s, so two hours pass
  // both.
  clock.advance(2h);  // the abandoned tasks end
}

TEST(UncaughtErrors, FailTheTestUnlessCaptured) {
  EXPECT_NONFATAL_FAILURE(vx::reportUncaught(std::make_exception_ptr(std::runtime_error("lost"))),
                          "an error reached the error handler: lost");
  {
    CapturedErrors captured;
    vx::reportUncaught(std::make_exception_ptr(std::logic_error("expected")));
    ASSERT_EQ(captured.errors.size(), 1u);
    EXPECT_EQ(describe(captured.errors[0]), "expected");
  }
  // Checks that the end of the capture brings the failing handler back.
  EXPECT_NONFATAL_FAILURE(vx::reportUncaught(std::make_exception_ptr(std::runtime_error("again"))), "again");
}

TEST(HookScope, PutsBackTheHookInstalledBefore) {
  std::vector<int> calls;
  const vx::UncaughtHandler outer = [&](std::exception_ptr) { calls.push_back(1); };
  {
    HookScope first(&vx::setUncaughtHandler, outer, vx::uncaughtHandler());
    {
      // The last argument is what the scope puts back, so it is read while the outer hook is still
      // installed. The inner scope thus restores the outer hook, and the outer scope the handler
      // that fails the test.
      HookScope second(
          &vx::setUncaughtHandler, [&](std::exception_ptr) { calls.push_back(2); }, vx::uncaughtHandler());
      vx::reportUncaught({});
    }
    vx::reportUncaught({});
  }
  EXPECT_EQ(calls, (std::vector<int>{2, 1}));
  EXPECT_NONFATAL_FAILURE(vx::reportUncaught(std::make_exception_ptr(std::runtime_error("x"))), "x");
}

TEST(JsonKeys, ListsTheKeysInWrittenOrder) {
  // The ordered type is needed because plain nlohmann::json sorts its keys. The nested "z" is not
  // listed.
  const auto object = nlohmann::ordered_json::parse(R"({"b": 1, "a": {"z": 0}, "c": null})");
  EXPECT_EQ(keysOf(object), (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_TRUE(keysOf(nlohmann::ordered_json::object()).empty());
}

TEST(PrintTo, QtTextsReadAsTextInFailureMessages) {
  EXPECT_EQ(::testing::PrintToString(QStringLiteral("Room 3")), "\"Room 3\"");
  EXPECT_EQ(::testing::PrintToString(QStringList{"a", "b"}), "[\"a\", \"b\"]");
  // Shows that the printer is also found for elements inside a standard container.
  EXPECT_EQ(::testing::PrintToString(std::vector<QString>{"c"}), "{ \"c\" }");
}

}  // namespace
