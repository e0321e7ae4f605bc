#include "views/shared/animation/easing.h"

#include <algorithm>
#include <cmath>

namespace vx::views {
namespace {

// One coordinate of the curve at parameter u, for control values a and b.
double bezier(double a, double b, double u) {
  const double v = 1 - u;
  return 3 * v * v * u * a + 3 * v * u * u * b + u * u * u;
}

double bezierSlope(double a, double b, double u) {
  const double v = 1 - u;
  return 3 * v * v * a + 6 * v * u * (b - a) + 3 * u * u * (1 - b);
}

}  // namespace

double clampUnit(double v) { return std::clamp(v, 0.0, 1.0); }

double cubicBezier(double x1, double y1, double x2, double y2, double t) {
  t = clampUnit(t);
  if (t == 0 || t == 1) return t;
  // x(u) rises monotonically from 0 to 1 for control x inside 0..1: Newton steps from u = t,
  // falling back to bisection when a step leaves the bracket or the slope vanishes.
  double lo = 0, hi = 1, u = t;
  for (int i = 0; i < 40; ++i) {
    const double x = bezier(x1, x2, u) - t;
    if (std::abs(x) < 1e-9) break;
    if (x > 0) hi = u;
    else lo = u;
    const double slope = bezierSlope(x1, x2, u);
    double next = slope > 1e-9 ? u - x / slope : -1;
    if (next <= lo || next >= hi) next = (lo + hi) / 2;
    u = next;
  }
  return bezier(y1, y2, u);
}

double easeIn(double t) { return cubicBezier(0.42, 0, 1, 1, t); }
double easeOut(double t) { return cubicBezier(0, 0, 0.58, 1, t); }
double easeOutBack(double t) { return cubicBezier(0.175, 0.885, 0.32, 1.275, t); }

}  // namespace vx::views
