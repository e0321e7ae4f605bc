#pragma once

#include <QColor>
#include <QRectF>
#include <QWidget>

class QPainter;

// The small glyphs of the form fields, drawn with the painter into a square (Material-like
// shapes on a 24-unit grid).
namespace vx::views::formIcons {

enum class Glyph { arrowDropDown, arrowDropUp, calendar, chevronLeft, chevronRight };

void paint(QPainter& painter, const QRectF& box, Glyph glyph, const QColor& color);
// The white tick of a checked checkbox inside `box`.
void paintCheckMark(QPainter& painter, const QRectF& box, const QColor& color, double strokeWidth);

// A glyph as a widget of its own: it lets the mouse through to what lies beneath.
class GlyphView : public QWidget {
public:
  GlyphView(Glyph glyph, QColor color, QWidget* parent);
  void setGlyph(Glyph glyph);
  Glyph glyph() const { return glyph_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  Glyph glyph_;
  QColor color_;
};

}  // namespace vx::views::formIcons
