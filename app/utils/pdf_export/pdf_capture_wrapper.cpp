/*
 * Paints its child directly on screen, but in print as an image of ratio_ pixels per layout unit.
 * The image is kept in the context's captures under this node's address, so a later paint with the
 * same captures can reuse it. Layout must come first, because size() decides the pixel count.
 */
#include "utils/pdf_export/pdf_capture_wrapper.h"

#include <QPainter>
#include <cmath>

namespace vx::pdf {

PdfCaptureWrapper::PdfCaptureWrapper(QString key, NodePtr child, double ratio)
    : key_(std::move(key)), child_(std::move(child)), ratio_(ratio) {}

NodePtr PdfCaptureWrapper::plain(QString key, NodePtr child) {
  return std::make_shared<PdfCaptureWrapper>(std::move(key), std::move(child), plainRatio);
}

std::vector<NodePtr> PdfCaptureWrapper::children() const {
  if (!child_) return {};
  return {child_};
}

QSizeF PdfCaptureWrapper::doLayout(Room room) { return child_ ? child_->layout(room) : QSizeF(0, 0); }

QImage PdfCaptureWrapper::raster() const {
  // Rounded to whole pixels: 100.3 x 50 at ratio 2 gives 201 x 100.
  const QSize pixels(int(std::lround(size().width() * ratio_)), int(std::lround(size().height() * ratio_)));
  if (pixels.isEmpty() || !child_) return {};
  QImage image(pixels, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  {
    // The inner block ends the painter before the image is read.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(ratio_, ratio_);
    // With print off, a wrapper nested in the child paints straight into this image.
    child_->paint(painter, QPointF(0, 0), PaintContext{false, nullptr});
  }
  return opaqueOrAlpha(image);
}

void PdfCaptureWrapper::paint(QPainter& painter, QPointF at, const PaintContext& context) const {
  if (!context.print) {
    if (child_) child_->paint(painter, at, context);
    return;
  }
  const QImage* image = context.captures ? context.captures->find(this) : nullptr;
  QImage built;
  if (!image) {
    built = raster();
    // Without captures the image lives in built, which must last until it is drawn.
    image = context.captures ? &context.captures->put(this, std::move(built)) : &built;
  }
  if (!image->isNull()) drawLossless(painter, QRectF(at, size()), *image);
}

QImage opaqueOrAlpha(const QImage& image) {
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < argb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    for (int x = 0; x < argb.width(); ++x)
      if (qAlpha(line[x]) != 255) return argb;
  }
  return argb.convertToFormat(QImage::Format_RGB32);
}

}  // namespace vx::pdf
