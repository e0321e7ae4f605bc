/*
 * Does the arithmetic of the circular view without painting: it divides the box, sizes the ring,
 * fits and bends the labels and places the caret. fromBox has to run first, since size, scaleRect
 * and chartRect read the fields it fills. Angles are radians that grow clockwise, because y points
 * down.
 */
#include "painting/graph/orb_circle_layout.h"

#include <algorithm>
#include <cmath>

namespace vx::graph {

OrbCircleLayout OrbCircleLayout::fromBox(std::optional<double> width, std::optional<double> height) {
  OrbCircleLayout l;
  l.boxWidth = width;
  const double w = width.value_or(700);
  const double h = height.value_or(520);
  l.width = w;
  l.compact = w < 400;
  l.scaleWidth = l.compact ? 82 : 142;
  l.gap = l.compact ? 4 : 48;
  // Only a known height scales the wide layout. A 1000 by 610 box gives min(610, 810) / 610 = 1,
  // so the scale is 142 wide, the gap 48 and the circle 610.
  if (!l.compact && height) {
    l.k = std::clamp(std::min(h, std::max(w - 142 - 48, 0.0)) / 610, 0.75, 2.2);
    l.scaleWidth = 142 * l.k;
    l.gap = 48 * l.k;
  }
  l.circleSide = std::min(h, std::max(w - l.scaleWidth - l.gap, 0.0));
  // This minimum can make the row wider than the box. chartRect therefore ignores circleSide when
  // the width is bounded and uses the space really left.
  if (!l.compact) l.circleSide = std::max(l.circleSide, 280.0);
  l.height = height ? h : l.circleSide;
  l.scaleHeight = std::max(0.92 * (l.compact ? l.height : l.circleSide), 0.0);
  return l;
}

QSizeF OrbCircleLayout::size() const { return {boxWidth.value_or(scaleWidth + gap + circleSide), height}; }

QRectF OrbCircleLayout::scaleRect(const QRectF& box) const {
  const double rowWidth = scaleWidth + gap + circleSide;
  const double left = boxWidth ? box.left() : box.left() + (box.width() - rowWidth) / 2;
  return {left, box.top() + (box.height() - scaleHeight) / 2, scaleWidth, scaleHeight};
}

QRectF OrbCircleLayout::chartRect(const QRectF& box) const {
  const double start = scaleRect(box).right() + gap;
  if (!boxWidth) return {start, box.top() + (box.height() - circleSide) / 2, circleSide, circleSide};
  const double rest = std::max(box.right() - start, 0.0);
  const double side = std::min(rest, box.height());
  return {start + (rest - side) / 2, box.top() + (box.height() - side) / 2, side, side};
}

OrbRingGeometry OrbRingGeometry::of(const QSizeF& canvas) {
  OrbRingGeometry g;
  g.centre = {canvas.width() / 2, canvas.height() / 2};
  g.side = std::min(canvas.width(), canvas.height());
  g.small = g.side < 220;
  g.outerRadius = (g.small ? 0.36 : 0.40) * g.side;
  g.hubRadius = (g.small ? 0.26 : 0.22) * g.outerRadius;
  g.labelRadius = (g.small ? 1.14 : 1.08) * g.outerRadius;
  g.dividerWidth = g.small ? 0.8 : 1.25;
  g.outlineWidth = g.small ? 1.5 : 3;
  g.hubOutlineWidth = g.small ? 1 : 2;
  return g;
}

double orbFillFraction(bool expert, double value) { return expert ? std::clamp(value, 0.08, 1.0) : 1.0; }

double resolveOrbLabelSize(const OrbRingGeometry& ring, const std::vector<QString>& names,
                           const std::function<double(const QString&, double)>& measure) {
  double size = ring.small ? std::clamp(0.044 * ring.side, 5.0, 7.5) : std::clamp(0.025 * ring.side, 9.0, 26.0);
  if (names.empty()) return size;
  // The last factor leaves 8 % of each name's arc free. Twelve names at a label radius of 172.8
  // get about 83.2 each, so a name 100 wide at size 10 brings the size down to about 8.3.
  const double arc = ring.labelRadius * (2 * M_PI / static_cast<double>(names.size())) * 0.92;
  for (const QString& name : names) {
    if (size < 6.5) break;  // already below the floor: it stays
    const double w = measure(name, size);
    // The size only ever shrinks, and later names are measured at the size already reduced.
    if (w > arc && w > 0) size = std::max(std::min(size * arc / w, size), 6.5);
  }
  return size;
}

std::vector<ArcedGlyph> arcedLabelGlyphs(const std::vector<double>& widths, double radius, double middleAngle) {
  double total = 0;
  for (double w : widths) total += w;
  if (total <= 0 || radius <= 0) return {};
  // With y down, a positive sine means the lower half, where d reverses the direction of travel.
  const bool lower = std::sin(middleAngle) > 0;
  const double d = lower ? -1 : 1;
  // Starts half the total width before the middle. Two widths of 10 at radius 100 start 0.1 before
  // it and land 0.05 to either side.
  double running = middleAngle - (total / 2) * d / radius;
  std::vector<ArcedGlyph> glyphs;
  glyphs.reserve(widths.size());
  for (double w : widths) {
    const double phi = running + (w / 2) * d / radius;
    glyphs.push_back({phi, phi + M_PI / 2 + (lower ? M_PI : 0)});
    running += w * d / radius;
  }
  return glyphs;
}

double orbCaretTop(double score, double height, double caretHeight) {
  const double v = std::clamp(score, 0.0, 100.0);
  // Returns the top edge, so the tip lies half a caret lower: score 70 on a height of 200 with a
  // 20-high caret gives 50, tip at 60. At score 100 the result is negative.
  return (1 - v / 100) * height - caretHeight / 2;
}

}  // namespace vx::graph
