/*
 * Paints the ring from back to front: body picture, slices with dividers, outline, names, then the
 * hub with the score. The order matters, as the slices are translucent and let the picture show
 * through, and the hub covers the inner ends of the dividers. OrbRingGeometry supplies the radii,
 * and slice i starts at i * a - pi / 2, which is straight up for the first.
 */
#include "painting/graph/orb_circle_painter.h"

#include <QPainterPath>
#include <cmath>

#include "utils/constants/colors.h"
#include "painting/graph/orb_circle_layout.h"
#include "painting/graph/painter_conventions.h"
#include "painting/graph/wrapped_text.h"

namespace vx::graph {
namespace {

constexpr double kDegrees = 180 / M_PI;

// Qt's arcs count degrees counter-clockwise on a y-up canvas; ours clockwise with y down.
void arcTo(QPainterPath& path, QPointF c, double radius, double start, double sweep) {
  // A quarter turn from straight up, start -pi / 2 and sweep pi / 2, becomes Qt's 90 and -90
  // degrees.
  path.arcTo(QRectF(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius), -start * kDegrees, -sweep * kDegrees);
}

// One character after another along the circle, each turned to its place (see arcedLabelGlyphs),
// as outlines (see fillTextOutline).
void drawArcedLabel(QPainter& p, const QString& text, QPointF centre, double size, double radius, double middle,
                    const QColor& color) {
  std::vector<QString> chars;
  std::vector<double> widths;
  for (const QChar ch : text) {
    chars.emplace_back(ch);
    widths.push_back(textWidth(chars.back(), size, 500));
  }
  const auto glyphs = arcedLabelGlyphs(widths, radius, middle);
  const double height = textLineHeight(size, 500);
  const double ascent = textAscent(size, 500);
  // Counts the glyphs, not the characters, because arcedLabelGlyphs returns an empty list when the
  // total width or the radius is not positive.
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    p.save();
    p.translate(polarPoint(centre, radius, glyphs[i].angle));
    p.rotate(glyphs[i].rotation * kDegrees);
    // The offset puts the middle of the character on the rotated origin, so it turns about its own
    // centre and the circle runs through mid-line.
    fillTextOutline(p, QPointF(-widths[i] / 2, -height / 2 + ascent), chars[i], size, 500, color);
    p.restore();
  }
}

// One line centred on a point.
void drawCentredText(QPainter& p, const QString& text, QPointF centre, double size, int weight, const QColor& color) {
  setGraphFont(p, size, weight);
  p.setPen(color);
  const double w = textWidth(text, size, weight), h = textLineHeight(size, weight);
  drawTextLine(p, QRectF(centre.x() - w / 2, centre.y() - h / 2, w, h), Qt::AlignCenter, text);
}

}  // namespace

void OrbCirclePainter::paint(QPainter& p, const QRectF& rect, const Inputs& in) {
  const OrbRingGeometry g = OrbRingGeometry::of(rect.size());
  const QPointF c = rect.topLeft() + g.centre;
  const double R = g.outerRadius;
  const double r0 = g.hubRadius;
  const int n = static_cast<int>(in.slices.size());
  // Without slices the angle stays 0 instead of dividing by zero; the outline and the hub are
  // still drawn.
  const double a = n > 0 ? 2 * M_PI / n : 0;

  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);

  if (!in.bodyImage.isNull()) {
    // The height follows the picture's own proportions; the null test above also keeps the divisor
    // from being 0.
    const QSizeF box(2.1 * R, 2.1 * R * in.bodyImage.width() / in.bodyImage.height());
    p.save();
    p.setOpacity(0.55);
    drawPicture(p, in.bodyImage, QRectF(c - QPointF(box.width() / 2, box.height() / 2), box), PictureFit::contain);
    p.restore();
  }

  const QPen divider(orbColor.line, g.dividerWidth);
  for (int i = 0; i < n; ++i) {
    const OrbSliceData& slice = in.slices[i];
    const double start = i * a - M_PI / 2;
    // The fill grows from the hub, not from the centre. On a 400 canvas the radii are 35.2 and
    // 160, so an expert value of 0.5 reaches 97.6.
    const double ro = r0 + orbFillFraction(in.expert, slice.value) * (R - r0);
    QColor fill = in.expert ? slice.stateColor : slice.color;
    fill.setAlphaF(0.7);
    // The outline runs out along the start edge, clockwise along the outer arc, back in, and
    // returns along the hub with a negative sweep.
    QPainterPath path(polarPoint(c, r0, start));
    path.lineTo(polarPoint(c, ro, start));
    arcTo(path, c, ro, start, a);
    path.lineTo(polarPoint(c, r0, start + a));
    arcTo(path, c, r0, start + a, -a);
    path.closeSubpath();
    p.fillPath(path, fill);
    p.setPen(divider);
    p.drawLine(polarPoint(c, r0, start), polarPoint(c, R, start));
  }
  p.setPen(divider);
  // Lies at the same angle as the first divider. The last slice's fill has since covered half of
  // that line, so it is drawn again.
  p.drawLine(polarPoint(c, r0, n * a - M_PI / 2), polarPoint(c, R, n * a - M_PI / 2));

  p.setPen(QPen(orbColor.line, g.outlineWidth));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(c, R, R);

  std::vector<QString> names;
  for (const auto& s : in.slices) names.push_back(s.name);
  // All names go in together, so the longest ones set one size for the whole ring.
  const double labelSize =
      resolveOrbLabelSize(g, names, [](const QString& t, double size) { return textWidth(t, size, 500); });
  for (int i = 0; i < n; ++i)
    drawArcedLabel(p, in.slices[i].name, c, labelSize, g.labelRadius, i * a - M_PI / 2 + a / 2, orbColor.text);

  p.setPen(Qt::NoPen);
  p.setBrush(orbColor.hub);
  p.drawEllipse(c, r0, r0);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(orbColor.hubOutline, g.hubOutlineWidth));
  p.drawEllipse(c, r0, r0);
  if (r0 > 0) {
    drawCentredText(p, QStringLiteral("O.R.B."), QPointF(c.x(), c.y() - 0.35 * r0), 0.35 * r0, 600, orbColor.text);
    drawCentredText(p, QString::number(in.score), QPointF(c.x(), c.y() + 0.25 * r0), 0.7 * r0, 700, Qt::black);
  }
  p.restore();
}

}  // namespace vx::graph
