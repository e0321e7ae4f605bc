#pragma once

// The reference picture of the body-reference selection with its marker, drawn on any painter:
// the live canvas, the point information drawer and the reference PDF share it. No widget here.

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

#include "providers/data/body_reference_provider_data.h"

namespace vx::views::body_reference {

class BodyReferenceImagePainter {
public:
  // Whether `section` (the application's section word) shows the marker of the selection: the
  // point has a target, the anatomy is not shown, and the section is "Patient Records" or a point
  // or function is chosen (so the "ALL" and measuring-point rows of the reference show none).
  static bool showsMarker(const providers::BodyReferenceProviderData& referenceData, const QString& section);

  // The picture (already decoded) scaled to fit `area` from its top-left corner, its pixels
  // replacing what lies below, then the marker when showsMarker holds.
  static void paint(QPainter& painter, const QRectF& area, const QImage& image,
                    const providers::BodyReferenceProviderData& referenceData, const QString& section);
};

}  // namespace vx::views::body_reference
