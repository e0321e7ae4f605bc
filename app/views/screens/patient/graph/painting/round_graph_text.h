#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPainter;
class QPaintDevice;

namespace vx {

// Text of the round graphs, the ratios graph and the musculoskeletal graph, in the application's
// Inter faces. Sizes are in the painter's own units (logical pixels on screen, points on a PDF
// page) and keep their fractions.
QFont roundGraphFont(const QPaintDevice* device, double size, int weight = 400);
// The width of a text on one line.
double roundGraphTextWidth(const QPaintDevice* device, const QString& text, double size, int weight = 400);

// Paints one line of text with its middle (of its width and of the font's line height) at
// `centre`.
void drawCenteredLine(QPainter& p, const QString& text, QPointF centre, const QFont& font, const QColor& color);

}  // namespace vx
