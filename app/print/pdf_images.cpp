/*
 * Turns pictures and painted content into rasters and draws them into a page. Decoded pictures and
 * captures both end in pdfImageFromUiImage, which chooses the format by looking at the pixels, so
 * an alpha channel that hides nothing is dropped. No state is kept between calls.
 */
#include "print/pdf_images.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <stdexcept>

#include "utils/round_half_away.h"

namespace vx::pdf {

namespace {

bool everyPixelOpaque(const QImage& argb) {
  for (int y = 0; y < argb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    if (!std::all_of(line, line + argb.width(), [](QRgb pixel) { return qAlpha(pixel) == 255; })) return false;
  }
  return true;
}

// The minimum matters for tiny captures: 0.2 points at ratio 2 is 0.4 pixels, which rounds to 0
// and is raised to 1, so the image still has a size to paint on.
int pixels(double length) { return std::max(1, static_cast<int>(roundHalfAwayFromZero(length))); }

}  // namespace

QImage pdfImageFromUiImage(const QImage& image) {
  if (image.isNull()) return {};
  if (!image.hasAlphaChannel()) return image.convertToFormat(QImage::Format_RGB32);
  QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  if (everyPixelOpaque(argb)) return argb.convertToFormat(QImage::Format_RGB32);
  return argb;
}

QImage pdfImageFromEncoded(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  const QSize size = reader.size();
  if (size.isValid()) {
    const int shorter = std::min(size.width(), size.height());
    if (shorter > encodedImageShortSide) {
      // A 1200 x 720 picture gives 180 / 720 = 0.25 and is read at 300 x 180. The size has to be
      // set before read(), which applies it.
      const double scale = static_cast<double>(encodedImageShortSide) / shorter;
      reader.setScaledSize(QSize(pixels(size.width() * scale), pixels(size.height() * scale)));
    }
  }
  const QImage decoded = reader.read();
  if (decoded.isNull())
    throw std::runtime_error("The image could not be decoded: " + reader.errorString().toStdString());
  return pdfImageFromUiImage(decoded);
}

QImage buildCaptureImage(QSizeF logicalSize, double pixelRatio, const std::function<void(QPainter&)>& paint) {
  QImage image(pixels(logicalSize.width() * pixelRatio), pixels(logicalSize.height() * pixelRatio),
               QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  // Set before the painter is made, because the painter takes its scale from points to pixels from
  // the image.
  image.setDevicePixelRatio(pixelRatio);
  {
    // The inner scope ends the painter before the image is converted.
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    if (paint) paint(painter);
  }
  QImage raster = pdfImageFromUiImage(image);
  raster.setDevicePixelRatio(pixelRatio);
  return raster;
}

void drawLosslessImage(QPainter& painter, const QRectF& target, const QImage& image) {
  painter.save();
  painter.setRenderHint(QPainter::LosslessImageRendering);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(target, image);
  painter.restore();
}

}  // namespace vx::pdf
