#pragma once

#include "utils/round_half_away.h"

namespace vx {

// The mean of two readings, rounded to the nearest whole number, halves away from zero.
inline int avgOfTwo(int a, int b) { return static_cast<int>(roundHalfAwayFromZero((a + b) / 2.0)); }

// The mean of four readings, rounded the same way.
inline int avgOfFour(int a, int b, int c, int d) {
  return static_cast<int>(roundHalfAwayFromZero((static_cast<double>(a) + b + c + d) / 4.0));
}

}  // namespace vx
