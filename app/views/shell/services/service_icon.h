#pragma once

#include <QColor>
#include <QRectF>
#include <QWidget>

#include "views/shared/icons/glyph_icon.h"

class QPainter;

namespace vx::views {

// The icons of the application services' alerts and buttons, drawn on a 24-unit grid: a filled
// circle with a check, an outlined cloud with a down arrow, a cloud with a check and a circular
// refresh arrow.
enum class ServiceGlyph { checkCircle, cloudDownload, cloudDone, refresh };

// Paints `glyph` in `color`, centred in `box` at the box's shorter side.
void paintServiceGlyph(QPainter& painter, ServiceGlyph glyph, const QRectF& box, const QColor& color);

// A service icon as a view, `size` logical pixels square.
class ServiceIcon : public GlyphIconOf<ServiceGlyph, &paintServiceGlyph> {
  Q_OBJECT
public:
  using GlyphIconOf<ServiceGlyph, &paintServiceGlyph>::GlyphIconOf;
};

}  // namespace vx::views
