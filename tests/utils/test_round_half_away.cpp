/*
 * Checks rounding to the nearest integer with halves going away from zero, so 2.5 gives 3 and -2.5
 * gives -3.
 */
#include <gtest/gtest.h>

#include "utils/round_half_away.h"

TEST(RoundHalfAwayFromZero, Table) {
  struct Case {
    double in;
    std::int64_t out;
  };
  const Case cases[] = {{2.5, 3},    {-2.5, -3},    {0.5, 1}, {-0.5, -1},
                        {2.4999, 2}, {-2.4999, -2}, {0.0, 0}, {1e9 + 0.5, 1000000001},
                        {-7.5, -8}};
  for (const auto& c : cases) EXPECT_EQ(vx::roundHalfAwayFromZero(c.in), c.out) << c.in;
}
