#pragma once

// The crop component of the image canvas: the photo fitted into the view with a selection
// rectangle the user drags (a drag outside the selection draws a new one, inside it moves it).
// crop() gives the selected part as PNG bytes.

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QWidget>

namespace vx::views {

class CropArea : public QWidget {
  Q_OBJECT
public:
  explicit CropArea(QImage image, QWidget* parent = nullptr);
  // The selection in the photo's own pixels.
  QRect selection() const { return selection_; }
  void setSelection(const QRect& r);
  // The PNG of the selected part. Throws std::runtime_error when the photo or the selection is
  // empty or the encoding fails.
  QByteArray crop() const;

protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

private:
  QRectF imageRect() const;  // where the photo is drawn
  QPointF toImage(QPointF p) const;
  QImage image_;
  QRect selection_;
  QPointF pressAt_;
  QRect pressSelection_;
  bool moving_ = false;
};

}  // namespace vx::views
