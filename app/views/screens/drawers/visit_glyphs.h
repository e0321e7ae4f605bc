#pragma once

// The icons of the visit and patient information drawers, drawn on a 24-unit grid, and a flat
// icon button that shows one of them.

#include <QAbstractButton>
#include <QColor>

#include "views/shared/icons/glyph_icon.h"

namespace vx::views {

enum class VisitGlyph {
  addCircle,  // a ring with a plus
  flagFilled,
  flagOutlined,
  pencil,
  editNote,  // lines of text with a pencil
  trash,
};

void paintVisitGlyph(QPainter& painter, VisitGlyph glyph, const QRectF& box, const QColor& color);

class VisitIcon : public GlyphIconOf<VisitGlyph, &paintVisitGlyph> {
  Q_OBJECT
public:
  using GlyphIconOf<VisitGlyph, &paintVisitGlyph>::GlyphIconOf;
};

// A flat button of one glyph under the hand cursor; its accessible name is given.
class VisitIconButton : public QAbstractButton {
  Q_OBJECT
public:
  VisitIconButton(VisitGlyph glyph, double size, QColor color, const QString& name, QWidget* parent = nullptr);
  void setGlyph(VisitGlyph glyph, QColor color);
  VisitGlyph glyph() const { return glyph_; }
  QColor color() const { return color_; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  VisitGlyph glyph_;
  double size_;
  QColor color_;
};

}  // namespace vx::views
