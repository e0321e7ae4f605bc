#pragma once

#include <cmath>
#include <cstdint>

namespace vx {

// Rounds to the nearest integer, halves away from zero (2.5 -> 3, -2.5 -> -3). The one rounding
// rule for integers in the application; qRound rounds -2.5 to -2.
inline std::int64_t roundHalfAwayFromZero(double value) { return static_cast<std::int64_t>(std::round(value)); }

}  // namespace vx
