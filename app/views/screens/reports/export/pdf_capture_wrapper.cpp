/*
 * Draws a child node directly on screen and, in print, through a raster of it. Layout goes to the
 * child unchanged, so the raster covers just the size the child took and needs layout to have run
 * first. A printing paint asks the run's capture store for the raster under this node's address
 * and builds one only when there is none.
 */
#include "views/screens/reports/export/pdf_capture_wrapper.h"

#include <QPainter>
#include <cmath>

#include "print/pdf_images.h"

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
  if (size().isEmpty() || !child_) return {};
  return pdfImageFromUiImage(buildCaptureImage(size(), ratio_, [this](QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Print is off here, so a capture nested in the child paints straight into this raster and
    // builds none of its own.
    child_->paint(painter, QPointF(0, 0), PaintContext{false, nullptr});
  }));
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
    // With a store, `image` points at the stored raster; without one, the raster lasts for this
    // paint only.
    image = context.captures ? &context.captures->put(this, std::move(built)) : &built;
  }
  if (!image->isNull()) drawLosslessImage(painter, QRectF(at, size()), *image);
}

}  // namespace vx::pdf
