#pragma once

#include <QColor>
#include <QWidget>

class QPainter;

namespace vx::views {

// The icons of the placeholder and status views, drawn with the painter on a 24-unit grid: a
// picture frame, the Bluetooth rune crossed out, the rune with three dots under it (settings) and
// a ring with an exclamation mark (error outline).
enum class StatusGlyph { image, bluetoothDisabled, bluetoothSettings, errorOutline };

// Paints `glyph` in `color`, centred in `box` at the box's shorter side.
void paintStatusGlyph(QPainter& painter, const QRectF& box, StatusGlyph glyph, const QColor& color);

// A status icon as a view, `size` logical pixels square.
class StatusIcon : public QWidget {
  Q_OBJECT
public:
  StatusIcon(StatusGlyph glyph, double size, QColor color, QWidget* parent = nullptr);
  StatusGlyph glyph() const { return glyph_; }
  QColor color() const { return color_; }
  double iconSize() const { return size_; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  StatusGlyph glyph_;
  double size_;
  QColor color_;
};

}  // namespace vx::views
