#pragma once

namespace vx::views {

// The standard easing curves of the kit's animations, each mapping progress 0..1 to 0..1.

// The cubic Bézier curve from (0, 0) to (1, 1) through the control points (x1, y1) and (x2, y2),
// as CSS's cubic-bezier: the y of the point whose x is `t`. `t` is clamped into 0..1.
double cubicBezier(double x1, double y1, double x2, double y2, double t);

// cubic-bezier(0.42, 0, 1, 1): slow start.
double easeIn(double t);
// cubic-bezier(0, 0, 0.58, 1): slow end.
double easeOut(double t);
// cubic-bezier(0.175, 0.885, 0.32, 1.275): an ease-out that overshoots a little above 1 before
// settling at 1.
double easeOutBack(double t);

double clampUnit(double v);

}  // namespace vx::views
