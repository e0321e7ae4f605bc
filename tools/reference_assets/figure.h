#pragma once

// The schematic body of the charts: front, back and side outlines of a male and a female figure,
// and where a channel's course and points lie on them. Figure units: x from the centre line
// (0.2 is about the reach of the hanging arms), y from the top of the head (0) to the soles (1).
// Chart pixels are those of a 2048 x 2048 chart of the right side; the left side's chart is its
// mirror image, so a point at x there sits at 2048 - x.

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QPointF>

#include "catalogue.h"

class QPainter;

namespace vx::reference_assets {

enum class Gender { male, female };
enum class Skin { light, dark };

inline constexpr int chartSize = 2048;

QColor skinColour(Skin skin);
QColor outlineColour();
QColor channelColour(const QString& channel);

// Chart pixels of a figure point on the right side's chart.
QPointF chartPoint(View view, Gender gender, QPointF unit);
// The figure's outline (head included) in chart pixels, and its arm on the side view (empty for
// the other views), drawn over the outline.
QPainterPath bodyOutline(View view, Gender gender);
QPainterPath sideArm(Gender gender);
// The course of a channel and its points, evenly spaced along it (point 1 first), in chart
// pixels of the right side.
QList<QPointF> channelCourse(const Channel& channel, Gender gender);
QList<QPointF> channelPoints(const Channel& channel, Gender gender);

// Paints the figure of `view` in `skin` (with `mirrored` for the left side).
void paintBody(QPainter& painter, View view, Gender gender, Skin skin, bool mirrored);
// x of the left side's chart for an x of the right side's.
inline QPointF mirror(QPointF p) { return QPointF(chartSize - p.x(), p.y()); }

}  // namespace vx::reference_assets
