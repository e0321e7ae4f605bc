#include "views/screens/patient/graph/painting/orb_circle_painter.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <cmath>

#include "utils/constants/colors.h"
#include "views/screens/patient/graph/painting/orb_circle_layout.h"
#include "views/screens/patient/graph/painting/round_graph_text.h"

namespace vx {
namespace {

constexpr double kDegrees = 180 / M_PI;

QPointF polar(QPointF centre, double radius, double angle) {
  return centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
}

// The whole picture fitted into `box`, proportions kept, centred.
QRectF fitted(const QSizeF& picture, const QRectF& box) {
  if (picture.isEmpty()) return {};
  const QSizeF size = picture.scaled(box.size(), Qt::KeepAspectRatio);
  return {box.center().x() - size.width() / 2, box.center().y() - size.height() / 2, size.width(), size.height()};
}

// Qt's arcs count degrees counter-clockwise on a y-up canvas; ours clockwise with y down.
void arcTo(QPainterPath& path, QPointF c, double radius, double start, double sweep) {
  path.arcTo(QRectF(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius), -start * kDegrees, -sweep * kDegrees);
}

void drawArcedLabel(QPainter& p, const QString& text, QPointF centre, const QFont& font, const QColor& color,
                    double radius, double middle) {
  const QFontMetricsF m(font, p.device());
  std::vector<QString> chars;
  std::vector<double> widths;
  for (const QChar ch : text) {
    chars.emplace_back(ch);
    widths.push_back(m.horizontalAdvance(ch));
  }
  const auto glyphs = arcedLabelGlyphs(widths, radius, middle);
  p.save();
  p.setFont(font);
  p.setPen(color);
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    p.save();
    p.translate(polar(centre, radius, glyphs[i].angle));
    p.rotate(glyphs[i].rotation * kDegrees);
    p.drawText(QPointF(-widths[i] / 2, -m.height() / 2 + m.ascent()), chars[i]);
    p.restore();
  }
  p.restore();
}

}  // namespace

void OrbCirclePainter::paint(QPainter& p, const QRectF& rect, const Inputs& in) {
  const OrbRingGeometry g = OrbRingGeometry::of(rect.size());
  const QPointF c = rect.topLeft() + g.centre;
  const double R = g.outerRadius;
  const double r0 = g.hubRadius;
  const int n = static_cast<int>(in.slices.size());
  const double a = n > 0 ? 2 * M_PI / n : 0;

  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);

  if (!in.bodyImage.isNull()) {
    const QSizeF box(2.1 * R, 2.1 * R * in.bodyImage.width() / in.bodyImage.height());
    const QRectF target = fitted(in.bodyImage.size(), QRectF(c - QPointF(box.width() / 2, box.height() / 2), box));
    p.save();
    p.setOpacity(0.55);
    p.drawImage(target, in.bodyImage);
    p.restore();
  }

  const QPen divider(orbColor.line, g.dividerWidth);
  for (int i = 0; i < n; ++i) {
    const OrbSliceData& slice = in.slices[i];
    const double start = i * a - M_PI / 2;
    const double ro = r0 + orbFillFraction(in.expert, slice.value) * (R - r0);
    QColor fill = in.expert ? slice.stateColor : slice.color;
    fill.setAlphaF(0.7);
    QPainterPath path(polar(c, r0, start));
    path.lineTo(polar(c, ro, start));
    arcTo(path, c, ro, start, a);
    path.lineTo(polar(c, r0, start + a));
    arcTo(path, c, r0, start + a, -a);
    path.closeSubpath();
    p.fillPath(path, fill);
    p.setPen(divider);
    p.drawLine(polar(c, r0, start), polar(c, R, start));
  }
  p.setPen(divider);
  p.drawLine(polar(c, r0, n * a - M_PI / 2), polar(c, R, n * a - M_PI / 2));

  p.setPen(QPen(orbColor.line, g.outlineWidth));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(c, R, R);

  std::vector<QString> names;
  for (const auto& s : in.slices) names.push_back(s.name);
  const QPaintDevice* device = p.device();
  const double labelSize = resolveOrbLabelSize(
      g, names, [device](const QString& t, double size) { return roundGraphTextWidth(device, t, size, 500); });
  const QFont labelFont = roundGraphFont(device, labelSize, 500);
  for (int i = 0; i < n; ++i)
    drawArcedLabel(p, in.slices[i].name, c, labelFont, orbColor.text, g.labelRadius, i * a - M_PI / 2 + a / 2);

  p.setPen(Qt::NoPen);
  p.setBrush(orbColor.hub);
  p.drawEllipse(c, r0, r0);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(orbColor.hubOutline, g.hubOutlineWidth));
  p.drawEllipse(c, r0, r0);
  if (r0 > 0) {
    drawCenteredLine(p, QStringLiteral("O.R.B."), QPointF(c.x(), c.y() - 0.35 * r0),
                     roundGraphFont(device, 0.35 * r0, 600), orbColor.text);
    drawCenteredLine(p, QString::number(in.score), QPointF(c.x(), c.y() + 0.25 * r0),
                     roundGraphFont(device, 0.7 * r0, 700), Qt::black);
  }
  p.restore();
}

}  // namespace

void OrbCirclePainter::paint(QPainter& p, const QRectF& rect, const Inputs& in) {
  const OrbRingGeometry g = OrbRingGeometry::of(rect.size());
  const QPointF c = rect.topLeft() + g.centre;
  const double R = g.outerRadius;
  const double r0 = g.hubRadius;
  const int n = static_cast<int>(in.slices.size());
  const double a = n > 0 ? 2 * M_PI / n : 0;

  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);

  if (!in.bodyImage.isNull()) {
    const QSizeF box(2.1 * R, 2.1 * R * in.bodyImage.width() / in.bodyImage.height());
    const QRectF target = fitted(in.bodyImage.size(), QRectF(c - QPointF(box.width() / 2, box.height() / 2), box));
    p.save();
    p.setOpacity(0.55);
    p.drawImage(target, in.bodyImage);
    p.restore();
  }

  const QPen divider(orbColor.line, g.dividerWidth);
  for (int i = 0; i < n; ++i) {
    const OrbSliceData& slice = in.slices[i];
    const double start = i * a - M_PI / 2;
    const double ro = r0 + orbFillFraction(in.expert, slice.value) * (R - r0);
    QColor fill = in.expert ? slice.stateColor : slice.color;
    fill.setAlphaF(0.7);
    QPainterPath path(polar(c, r0, start));
    path.lineTo(polar(c, ro, start));
    arcTo(path, c, ro, start, a);
    path.lineTo(polar(c, r0, start + a));
    arcTo(path, c, r0, start + a, -a);
    path.closeSubpath();
    p.fillPath(path, fill);
    p.setPen(divider);
    p.drawLine(polar(c, r0, start), polar(c, R, start));
  }
  p.setPen(divider);
  p.drawLine(polar(c, r0, n * a - M_PI / 2), polar(c, R, n * a - M_PI / 2));

  p.setPen(QPen(orbColor.line, g.outlineWidth));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(c, R, R);

  std::vector<QString> names;
  for (const auto& s : in.slices) names.push_back(s.name);
  const QPaintDevice* device = p.device();
  const double labelSize = resolveOrbLabelSize(
      g, names, [device](const QString& t, double size) { return roundGraphTextWidth(device, t, size, 500); });
  const QFont labelFont = roundGraphFont(device, labelSize, 500);
  for (int i = 0; i < n; ++i)
    drawArcedLabel(p, in.slices[i].name, c, labelFont, orbColor.text, g.labelRadius, i * a - M_PI / 2 + a / 2);

  p.setPen(Qt::NoPen);
  p.setBrush(orbColor.hub);
  p.drawEllipse(c, r0, r0);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(orbColor.hubOutline, g.hubOutlineWidth));
  p.drawEllipse(c, r0, r0);
  if (r0 > 0) {
    drawCenteredLine(p, QStringLiteral("O.R.B."), QPointF(c.x(), c.y() - 0.35 * r0),
                     roundGraphFont(device, 0.35 * r0, 600), orbColor.text);
    drawCenteredLine(p, QString::number(in.score), QPointF(c.x(), c.y() + 0.25 * r0),
                     roundGraphFont(device, 0.7 * r0, 700), Qt::black);
  }
  p.restore();
}

}  // namespace vx
