/*
 * Checks what listeners of a stream that holds its last value hear when they join, after they
 * cancel, after their context object is destroyed, and after the stream itself closes or is
 * destroyed. Each test records calls in containers or counters captured by reference and compares
 * the whole record, so a missing, doubled or misordered call fails. The handles returned by the
 * listen calls are kept in locals because some tests cancel through them later.
 */
#include <gtest/gtest.h>

#include <QObject>
#include <QString>
#include <memory>
#include <vector>

#include "utils/replaying_value.h"

using vx::ReplayingValue;

TEST(ReplayingValue, ANewListenerGetsTheLastValueAtOnceThenEveryLaterOne) {
  ReplayingValue<int> stream;
  EXPECT_FALSE(stream.hasValue());
  std::vector<int> early, late, changesOnly;
  auto a = stream.listen(nullptr, [&](const int& v) { early.push_back(v); });
  EXPECT_TRUE(early.empty());  // nothing to replay yet
  stream.set(1);
  stream.set(2);
  auto b = stream.listen(nullptr, [&](const int& v) { late.push_back(v); });
  // listenToChanges leaves out the replay: it joins while the value is 2 and records only the
  // later 3, while the listen call just above records 2 and 3.
  auto c = stream.listenToChanges(nullptr, [&](const int& v) { changesOnly.push_back(v); });
  stream.set(3);
  EXPECT_EQ(early, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(late, (std::vector<int>{2, 3}));
  EXPECT_EQ(changesOnly, (std::vector<int>{3}));
  ASSERT_TRUE(stream.hasValue());
  EXPECT_EQ(stream.value(), 3);

  ReplayingValue<QString> seeded(QStringLiteral("start"));
  QStringList seen;
  auto d = seeded.listen(nullptr, [&](const QString& v) { seen.append(v); });
  EXPECT_EQ(seen, QStringList{"start"});
}

TEST(ReplayingValue, CancelledOrContextlessListenersHearNoMore) {
  ReplayingValue<int> stream(0);
  std::vector<int> cancelled, withContext, other;
  auto context = std::make_unique<QObject>();
  auto a = stream.listen(nullptr, [&](const int& v) { cancelled.push_back(v); });
  auto b = stream.listen(context.get(), [&](const int& v) { withContext.push_back(v); });
  auto c = stream.listen(nullptr, [&](const int& v) { other.push_back(v); });
  a->cancel();
  a->cancel();
  EXPECT_TRUE(a->isCancelled());
  // Destroying the context ends its listener without a cancel, so withContext keeps only the 0
  // replayed on joining.
  context.reset();
  stream.set(1);
  EXPECT_EQ(cancelled, std::vector<int>{0});
  EXPECT_EQ(withContext, std::vector<int>{0});
  EXPECT_EQ(other, (std::vector<int>{0, 1}));
  b->cancel();  // its context is gone already
  stream.set(2);
  EXPECT_EQ(other, (std::vector<int>{0, 1, 2}));
}

TEST(ReplayingValue, SubscriptionsOutliveTheStreamHarmlessly) {
  auto stream = std::make_unique<ReplayingValue<int>>(5);
  QObject context;
  int calls = 0;
  int closes = 0;
  auto a = stream->listen(
      &context, [&](const int&) { ++calls; }, [&] { ++closes; });
  auto b = stream->listenToChanges(nullptr, [&](const int&) { ++calls; });
  stream.reset();
  a->cancel();
  b->cancel();
  // The one call is the replay of 5 to the first listener; the second asked for changes only and
  // no value was set after it joined.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(closes, 0);  // going away is not a close
}

TEST(ReplayingValue, AfterCloseValuesAreKeptButNoLongerTold) {
  ReplayingValue<int> stream(1);
  std::vector<int> seen;
  int closes = 0;
  auto a = stream.listen(
      nullptr, [&](const int& v) { seen.push_back(v); }, [&] { ++closes; });
  stream.close();
  stream.close();
  EXPECT_TRUE(stream.isClosed());
  EXPECT_EQ(closes, 1);
  stream.set(2);
  EXPECT_EQ(seen, std::vector<int>{1});
  EXPECT_EQ(stream.value(), 2);
  std::vector<int> late;
  int lateCloses = 0;
  auto b = stream.listen(
      nullptr, [&](const int& v) { late.push_back(v); }, [&] { ++lateCloses; });
  // Joining after the close still replays the value, here the 2 set while closed, but the close
  // callback stays silent.
  EXPECT_EQ(late, std::vector<int>{2});
  EXPECT_EQ(lateCloses, 0);
}
