/*
 * Runs the painter callback on the laid-out box, between save and restore so that its pen, clip
 * and transform end with it.
 */
#include "views/screens/reports/export/pdf_export_override.h"

#include <QPainter>

namespace vx::pdf {

void PdfExportOverride::paint(QPainter& painter, QPointF at, const PaintContext&) const {
  if (!paint_) return;
  painter.save();
  paint_(painter, QRectF(at, size()));
  painter.restore();
}

}  // namespace vx::pdf
