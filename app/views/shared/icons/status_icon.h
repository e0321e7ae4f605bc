#pragma once

#include <QColor>
#include <QWidget>

#include "views/shared/icons/glyph_icon.h"

class QPainter;

namespace vx::views {

// The icons of the placeholder and status views, drawn with the painter on a 24-unit grid: a
// picture frame, the Bluetooth rune crossed out, the rune with three dots under it (settings) and
// a ring with an exclamation mark (error outline).
enum class StatusGlyph { image, bluetoothDisabled, bluetoothSettings, errorOutline };

// Paints `glyph` in `color`, centred in `box` at the box's shorter side.
void paintStatusGlyph(QPainter& painter, StatusGlyph glyph, const QRectF& box, const QColor& color);

// A status icon as a view, `size` logical pixels square.
class StatusIcon : public GlyphIconOf<StatusGlyph, &paintStatusGlyph> {
  Q_OBJECT
public:
  using GlyphIconOf<StatusGlyph, &paintStatusGlyph>::GlyphIconOf;
};

}  // namespace vx::views
