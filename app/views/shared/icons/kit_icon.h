#pragma once

#include <QColor>
#include <QWidget>

class QPainter;

namespace vx::views {

// The kit's own icons, drawn with the painter on a 24-unit grid: a picture frame, the Bluetooth
// rune crossed out, the rune with three dots under it (settings), a ring with an exclamation mark
// (error outline) and a rounded warning triangle with the mark cut out.
enum class KitIcon { image, bluetoothDisabled, bluetoothSettings, errorOutline, warning };

// Paints `icon` in `color`, centred in `box` at the box's shorter side.
void paintKitIcon(QPainter& painter, const QRectF& box, KitIcon icon, const QColor& color);

// An icon as a view, `size` logical pixels square.
class IconView : public QWidget {
  Q_OBJECT
public:
  IconView(KitIcon icon, double size, QColor color, QWidget* parent = nullptr);
  KitIcon icon() const { return icon_; }
  QColor color() const { return color_; }
  double iconSize() const { return size_; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  KitIcon icon_;
  double size_;
  QColor color_;
};

}  // namespace vx::views
