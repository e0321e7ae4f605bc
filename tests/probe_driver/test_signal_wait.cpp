/*
 * Exercises SignalWait, which turns a Qt signal into an awaitable result with a time limit, using
 * the renaming of a QObject as the signal. watch() connects a slot that resolves or fails the
 * wait, while record() awaits it in a spawned coroutine and stores the ending in a shared Outcome.
 * The tests then rename the sender or advance the manual clock, and count in `seen` whether the
 * slot is still connected.
 */
#include <gtest/gtest.h>

#include <QObject>
#include <memory>

#include "probe_driver/signal_wait.h"
#include "utils/manual_clock.h"
#include "utils/spawn.h"

namespace vx::probe {
namespace {

using namespace std::chrono_literals;

struct Outcome {
  bool finished = false;
  QString value;
  QString error;
};

// Awaits the wait and records how it ended.
QCoro::Task<> record(SignalWait<QString>* wait, milliseconds limit, std::shared_ptr<Outcome> out) {
  try {
    auto waiting = wait->within(limit, QStringLiteral("Renaming"));
    out->value = co_await std::move(waiting);
  } catch (const BleError& e) {
    // Joins type and message into one text, such as "BleGattError: broken", so one comparison
    // covers both.
    out->error = e.typeName() + QStringLiteral(": ") + e.text();
  }
  // Set last, so a finished outcome already holds its value or error. An exception other than
  // BleError would skip this line and leave the outcome unfinished.
  out->finished = true;
}

// A wait for an object to be renamed "ready", failed by a rename to "broken"; `seen` counts the
// emissions that reached the slot.
class SignalWaitTest : public ::testing::Test {
protected:
  void watch(SignalWait<QString>& wait, QObject* sender) {
    auto done = wait.completion();
    wait.on(sender, &QObject::objectNameChanged, &context, [done, this](const QString& name) {
      // Counted before the name is looked at, so names that do not end the wait count too.
      ++seen;
      if (name == QStringLiteral("ready")) done->resolve(name);
      if (name == QStringLiteral("broken"))
        done->fail(std::make_exception_ptr(BleError(ble_error::gatt, QStringLiteral("broken"))));
    });
  }

  vx::ManualClock clock;
  // Declared after the clock it refers to, and therefore destroyed before it.
  vx::ManualClock::Scope scope{clock};
  QObject context;
  QObject sender;
  int seen = 0;
};

TEST_F(SignalWaitTest, EndsOnTheAwaitedEmissionOrAnErrorAndThenHearsNoMore) {
  struct Case {
    QString name;
    QString value;
    QString error;
  };
  const Case cases[] = {
      {"ready", "ready", ""},
      {"broken", "", "BleGattError: broken"},
  };
  for (const auto& c : cases) {
    seen = 0;
    // Qt emits the signal only when the name really changes. Resetting it before the new wait is
    // connected gives both cases the same start without adding to `seen`.
    sender.setObjectName(QString());
    SignalWait<QString> wait;
    watch(wait, &sender);
    auto out = std::make_shared<Outcome>();
    vx::spawn(record(&wait, 100ms, out));
    sender.setObjectName(QStringLiteral("other"));  // not the awaited one: the wait goes on
    clock.advance(50ms);
    EXPECT_FALSE(out->finished) << c.name.toStdString();
    sender.setObjectName(c.name);
    ASSERT_TRUE(out->finished) << c.name.toStdString();
    EXPECT_EQ(out->value, c.value);
    EXPECT_EQ(out->error, c.error);
    EXPECT_EQ(clock.pendingTimers(), 0u);  // the time limit went with the wait
    sender.setObjectName(QStringLiteral("later"));
    // The two are "other" and the awaited name; "later" arrives after the connection has gone.
    EXPECT_EQ(seen, 2) << c.name.toStdString();
  }
}

TEST_F(SignalWaitTest, FailsAtTheLimitAndDisconnects) {
  SignalWait<QString> wait;
  watch(wait, &sender);
  auto out = std::make_shared<Outcome>();
  vx::spawn(record(&wait, 100ms, out));
  // One millisecond short of the limit the wait is still open; it fails at exactly 100 ms.
  clock.advance(99ms);
  EXPECT_FALSE(out->finished);
  clock.advance(1ms);
  ASSERT_TRUE(out->finished);
  EXPECT_EQ(out->error, QStringLiteral("BleTimeoutError: Renaming timed out after 100 ms"));
  sender.setObjectName(QStringLiteral("ready"));
  EXPECT_EQ(seen, 0);
}

TEST_F(SignalWaitTest, ASenderThatGoesLeavesTheWaitToItsLimit) {
  SignalWait<QString> wait;
  auto doomed = std::make_unique<QObject>();
  watch(wait, doomed.get());
  auto out = std::make_shared<Outcome>();
  vx::spawn(record(&wait, 100ms, out));
  // Destroying the sender removes its connections but neither resolves nor fails the wait, so the
  // timeout is what ends it.
  doomed.reset();
  clock.advance(100ms);
  ASSERT_TRUE(out->finished);
  EXPECT_EQ(out->error, QStringLiteral("BleTimeoutError: Renaming timed out after 100 ms"));
}

TEST_F(SignalWaitTest, AWaitNeverAwaitedDisconnectsWhenItGoes) {
  {
    // The inner scope destroys the wait without within() having been called. If its connection
    // outlived it, the rename below would raise `seen` to 1.
    SignalWait<QString> wait;
    watch(wait, &sender);
  }
  sender.setObjectName(QStringLiteral("ready"));
  EXPECT_EQ(seen, 0);
}

}  // namespace
}  // namespace vx::probe
