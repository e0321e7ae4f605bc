/*
 * Decides whether the selection's marker is shown and draws the picture through PointImagePainter,
 * hiding the marker by passing on coordinates that have no target width.
 */
#include "views/screens/body_reference/body_reference_image_painter.h"

#include "views/screens/body_reference/body_reference_strings.h"
#include "views/screens/patient/graph/painting/point_image_painter.h"

namespace vx::views::body_reference {

bool BodyReferenceImagePainter::showsMarker(const providers::BodyReferenceProviderData& referenceData,
                                            const QString& section) {
  // This test comes first, so without coordinates or a target width the result is false in any
  // section.
  if (!referenceData.pointCoord || !referenceData.pointCoord->target_width) return false;
  if (referenceData.showingAnatomy) return false;
  return section == strings::patientRecords || referenceData.pointNumber > 0 || !referenceData.pointFunction.isEmpty();
}

void BodyReferenceImagePainter::paint(QPainter& painter, const QRectF& area, const QImage& image,
                                      const providers::BodyReferenceProviderData& referenceData,
                                      const QString& section) {
  const PointCoord* coord = referenceData.pointCoord.get();
  // Declared outside the branch because coord may point to it until the drawing is done. The
  // change is made on a copy, since the selection's own coordinates are shared with other users of
  // the record.
  PointCoord withoutMarker;
  if (coord && !showsMarker(referenceData, section)) {
    withoutMarker = *coord;
    withoutMarker.target_width.reset();
    coord = &withoutMarker;
  }
  painter.save();
  painter.translate(area.topLeft());
  PointImagePainter(&image, coord).paint(painter, area.size());
  painter.restore();
}

}  // namespace vx::views::body_reference
