#pragma once

#include <QColor>
#include <QRectF>
#include <QWidget>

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

// An icon view: one glyph, `size` logical pixels square, in one colour.
class KitIcon : public QWidget {
  Q_OBJECT
public:
  KitIcon(KitGlyph glyph, double size, QColor color, QWidget* parent = nullptr);

  KitGlyph glyph() const { return glyph_; }
  QColor color() const { return color_; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  KitGlyph glyph_;
  double size_;
  QColor color_;
};

}  // namespace vx::views
