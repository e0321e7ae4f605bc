#pragma once

// Pictures for PDF pages: encoded pictures decoded already shrunk, and the rasters of captured
// content. A raster whose every pixel is opaque is RGB32, so a PDF embeds it without a soft mask;
// any other is ARGB32. Draw them with drawLosslessImage: without QPainter::LosslessImageRendering
// a QPdfWriter writes images as JPEG.

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <functional>

class QPainter;

namespace vx::pdf {

// Encoded pictures whose shorter side is longer than this many pixels are decoded shrunk to it.
inline constexpr int encodedImageShortSide = 180;

// The raster of an image: RGB32 when every pixel is opaque, else ARGB32 (straight alpha).
QImage pdfImageFromUiImage(const QImage& image);

// Decodes a PNG, JPEG or other picture the image readers know. When its shorter side m exceeds
// encodedImageShortSide the decoder scales it to (w x 180 / m) x (h x 180 / m), rounded; a smaller
// picture keeps its size. Throws std::runtime_error when the bytes cannot be decoded.
QImage pdfImageFromEncoded(const QByteArray& bytes);

// The raster of content `logicalSize` points large at `pixelRatio` pixels per point: an image of
// (width x ratio) x (height x ratio) pixels (rounded, at least 1), transparent at first, that
// `paint` draws into in points (the painter is already scaled). Its device pixel ratio is the
// ratio, so it measures `logicalSize` wherever it is drawn at its own size.
QImage buildCaptureImage(QSizeF logicalSize, double pixelRatio, const std::function<void(QPainter&)>& paint);

// Draws an image into `target` without lossy compression in a PDF.
void drawLosslessImage(QPainter& painter, const QRectF& target, const QImage& image);

}  // namespace vx::pdf
