#pragma once

#include <QColor>
#include <QRectF>
#include <QWidget>

#include "views/shared/icons/glyph_icon.h"

class QPainter;

namespace vx::views {

// The kit's own icon glyphs, drawn on a 24-unit grid scaled into any square.
enum class KitGlyph {
  info,  // a filled circle with an "i"
  warningRounded,  // a filled triangle with rounded corners and an exclamation mark
  warningOutlined,  // the outline of that triangle with the exclamation mark inside
  clear,  // a cross
};

void paintGlyph(QPainter& painter, KitGlyph glyph, const QRectF& box, const QColor& color);

// An icon view of a kit glyph, `size` logical pixels square, in one colour.
class KitIcon : public GlyphIconOf<KitGlyph, &paintGlyph> {
  Q_OBJECT
public:
  using GlyphIconOf<KitGlyph, &paintGlyph>::GlyphIconOf;
};

}  // namespace vx::views
