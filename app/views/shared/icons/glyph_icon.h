#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>
#include <QWidget>
#include <functional>
#include <initializer_list>

class QPainter;

namespace vx::views {

// An icon view: one glyph in one colour, painted into a square of `size` logical pixels. The glyph
// is its painter; the glyph sets (the kit's, the status views', the services', the exam's) give
// their glyphs one through GlyphIconOf.
class GlyphIcon : public QWidget {
  Q_OBJECT
public:
  // Paints the glyph into `box` in `color`.
  using Painter = std::function<void(QPainter&, const QRectF& box, const QColor& color)>;

  GlyphIcon(Painter painter, double size, QColor color, QWidget* parent = nullptr);
  QColor color() const { return color_; }
  double iconSize() const { return size_; }
  QSize sizeHint() const override;

protected:
  // Another glyph in the same square and colour.
  void setPainter(Painter painter);
  void paintEvent(QPaintEvent* event) override;

private:
  Painter painter_;
  double size_;
  QColor color_;
};

// The icon of a glyph of one set, whose glyphs `paintGlyphOf` paints into a box in a colour.
template <typename Glyph, void (*paintGlyphOf)(QPainter&, Glyph, const QRectF&, const QColor&)>
class GlyphIconOf : public GlyphIcon {
public:
  GlyphIconOf(Glyph glyph, double size, QColor color, QWidget* parent = nullptr)
      : GlyphIcon(painterOf(glyph), size, std::move(color), parent), glyph_(glyph) {}

  Glyph glyph() const { return glyph_; }
  void setGlyph(Glyph glyph) {
    if (glyph == glyph_) return;
    glyph_ = glyph;
    setPainter(painterOf(glyph));
  }

private:
  static Painter painterOf(Glyph glyph) {
    return [glyph](QPainter& p, const QRectF& box, const QColor& color) { paintGlyphOf(p, glyph, box, color); };
  }

  Glyph glyph_;
};

// The grid of 24 units a side that the glyph sets draw on, laid over the square of the box's
// shorter side centred in the box, antialiased. The painter's state comes back when it goes.
class GlyphGrid {
public:
  GlyphGrid(QPainter& painter, const QRectF& box);
  ~GlyphGrid();
  GlyphGrid(const GlyphGrid&) = delete;
  GlyphGrid& operator=(const GlyphGrid&) = delete;

private:
  QPainter& painter_;
};

// The outline through `corners` in order, closed back to the first.
QPainterPath closedPath(std::initializer_list<QPointF> corners);
// The line through `points` in order, left open.
QPainterPath openPath(std::initializer_list<QPointF> points);

}  // namespace vx::views
