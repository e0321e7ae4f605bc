#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <Qt>

class QPainter;
class QPaintDevice;

// How every graph painter is written, and the small drawing helpers they share.
//
// - A painter is a type with a nested `Inputs` (plain values: bar data, GraphSize, the scale
//   setting, the ScreenScale, decoded pictures, print styling; never providers or globals) and a
//   `static void paint(QPainter&, const QRectF& box, const Inputs&)` that draws into `box`.
//   Inputs compare with ==; a widget repaints whenever the new inputs differ (`needsRepaint`).
// - Layout is computed by pure functions of the inputs and the box, which hit-testing calls too.
// - Canvas y points down; angles are radians clockwise from the positive x axis (-pi/2 is straight
//   up); lengths are painter units: logical pixels on screen, points on a PDF page.
// - Text is Inter; a font size is given in painter units, whatever the device's resolution.
// - The named pictures are drawn as images (a PDF embeds them as images); everything else is
//   drawn with paths, so it stays vector in print.
namespace vx::graph {

template <class Inputs>
bool needsRepaint(const Inputs& previous, const Inputs& next) {
  return !(previous == next);
}

inline constexpr const char* graphFontFamily = "Inter";

// Inter at `size` painter units and a CSS weight (100 ... 900) for drawing on `device`.
QFont graphFont(double size, int weight, const QPaintDevice& device);
// Sets that font on the painter, for the painter's device.
void setGraphFont(QPainter& painter, double size, int weight);
// The advance width and line height of one line of text in painter units, independent of any
// device (glyphs unhinted, as they are drawn).
double textWidth(const QString& text, double size, int weight);
double textLineHeight(double size, int weight);
// Ascent of the font: the distance from a line's top to its baseline.
double textAscent(double size, int weight);
// The height of a text wrapped at word boundaries into lines of at most `width`.
double wrappedTextHeight(const QString& text, double size, int weight, double width);

// Draws one line of text aligned inside `box` (Qt alignment flags; never wraps).
void drawTextLine(QPainter& painter, const QRectF& box, Qt::Alignment alignment, const QString& text);

// A point at `radius` from `centre` at `angle` (radians clockwise from +x, y down).
QPointF polarPoint(QPointF centre, double radius, double angle);

// A colour mixed `amount` (0 ... 1) of the way toward white.
QColor mixedTowardWhite(const QColor& color, double amount);
// The colour at an opacity (0 ... 1).
QColor withOpacity(const QColor& color, double opacity);

// How a picture is placed into its box.
enum class PictureFit {
  contain,  // whole picture inside the box, aspect kept, centred
  cover,  // box filled, aspect kept, centred, overflow clipped
  fitHeight,  // as high as the box, aspect kept, centred horizontally (may overflow sideways)
};
// Draws a decoded picture; a null image draws nothing.
void drawPicture(QPainter& painter, const QImage& picture, const QRectF& box, PictureFit fit);
// The width a picture of aspect `picture` takes at `height`.
double pictureWidthAtHeight(const QImage& picture, double height);

// Decodes an asset picture ("assets/svg/hand.svg", "assets/images/x.png") of the application's
// asset folder; an SVG is rendered so that its longer side has `longSide` pixels. A null image
// when the file is missing or cannot be decoded.
QImage decodeAssetPicture(const QString& assetPath, int longSide = 256);
QImage decodePictureFile(const QString& file, int longSide = 256);

// Texts of a view on screen (dark navy) or on a printed page (black): report pages pass a report
// template, other views their own print flag.
struct PrintStyle {
  bool print = false;
  QColor textColor() const;
  bool operator==(const PrintStyle&) const = default;
};

}  // namespace vx::graph
