/*
 * Pins down a cache of fixed size that computes a value on a miss and drops the entry stored first
 * once it is full. Order of insertion alone decides what goes, and a computation that throws
 * leaves no trace.
 */
#include <gtest/gtest.h>

#include <QString>
#include <stdexcept>

#include "utils/sqlite/bounded_cache.h"

using vx::BoundedCache;

// With room for two, "a" and "b" are stored and "a" is read again. Storing "c" still removes "a",
// where a least-recently-used cache would have removed "b".
TEST(BoundedCache, ForgetsTheFirstStoredEvenWhenItWasJustRead) {
  BoundedCache<QString, int> cache(2);
  int computed = 0;
  auto value = [&](int v) {
    return [&computed, v] {
      ++computed;
      return v;
    };
  };
  EXPECT_EQ(cache.putIfAbsent("a", value(1)), 1);
  EXPECT_EQ(cache.putIfAbsent("b", value(2)), 2);
  EXPECT_EQ(cache.putIfAbsent("a", value(99)), 1);  // a hit keeps the stored value
  EXPECT_EQ(computed, 2);
  EXPECT_EQ(cache.putIfAbsent("c", value(3)), 3);
  EXPECT_FALSE(cache.contains("a"));
  EXPECT_TRUE(cache.contains("b"));
  EXPECT_TRUE(cache.contains("c"));
  // Fourth computation, after a, b and c; the hit on "a" above computed nothing.
  EXPECT_EQ(cache.putIfAbsent("a", value(4)), 4);  // computed anew
  EXPECT_EQ(computed, 4);
}

TEST(BoundedCache, TheEntryBeyondTheMaximumRemovesTheFirstKey) {
  BoundedCache<int, int> cache(200);
  // Keys 0 to 200 are 201 entries for 200 places, so exactly one, key 0, has to go.
  for (int key = 0; key < 201; ++key) cache.putIfAbsent(key, [key] { return key * 2; });
  EXPECT_EQ(cache.size(), 200u);
  EXPECT_FALSE(cache.contains(0));
  EXPECT_TRUE(cache.contains(1));
  EXPECT_TRUE(cache.contains(200));
}

TEST(BoundedCache, AFailingComputationStoresNothing) {
  BoundedCache<int, int> cache(2);
  EXPECT_THROW(cache.putIfAbsent(1, []() -> int { throw std::runtime_error("no"); }), std::runtime_error);
  EXPECT_FALSE(cache.contains(1));
  // The key is still free after the exception, so the next call computes and stores as usual.
  EXPECT_EQ(cache.putIfAbsent(1, [] { return 5; }), 5);
}
