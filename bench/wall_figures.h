#pragma once

// Wall-clock samples of the benchmarks that run on a test fixture (each sample timed on its own):
// median, 99th percentile and maximum, and one printed line of them.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace vx::bench {

using Wall = std::chrono::steady_clock;

struct Figures {
  double median = 0;
  double p99 = 0;
  double max = 0;
};

inline Figures figuresOf(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 99 / 100)], ms.back()};
}

inline double msSince(Wall::time_point start) {
  return std::chrono::duration<double, std::milli>(Wall::now() - start).count();
}

// "what  median ... ms   p99 ... ms   max ... ms   (n samples)", the label padded to `width`.
inline void print(const char* what, const Figures& f, std::size_t samples, int width = 44) {
  std::printf("%-*s median %8.3f ms   p99 %8.3f ms   max %8.3f ms   (%zu samples)\n", width, what, f.median, f.p99,
              f.max, samples);
}

}  // namespace vx::bench
