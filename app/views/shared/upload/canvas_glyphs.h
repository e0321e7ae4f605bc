#pragma once

// The small line icons of the upload canvases, drawn with QPainter into any square, and the
// square icon button the image canvas lays over its photo (a black icon on white).

#include <QAbstractButton>
#include <QColor>
#include <QPainter>
#include <QRectF>

namespace vx::views {

enum class CanvasGlyph { upload, paperClip, remove, image, camera, crop, trash, window, cancel, apply };

void paintCanvasGlyph(QPainter& painter, CanvasGlyph glyph, const QRectF& box, const QColor& color);

class CanvasIconButton : public QAbstractButton {
  Q_OBJECT
public:
  // `side` is the icon's size; the button adds a white square around it.
  CanvasIconButton(CanvasGlyph glyph, double side, const QString& accessibleName, QWidget* parent = nullptr,
                   QColor color = Qt::black, bool whiteBackground = true);
  CanvasGlyph glyph() const { return glyph_; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent*) override;

private:
  CanvasGlyph glyph_;
  double side_;
  QColor color_;
  bool white_;
};

}  // namespace vx::views
