#pragma once

// A pan-and-zoom viewer over a drawing: the drawing is painted through the matrix of a
// TransformController (scale and translation), which a drag moves and the wheel scales about the
// pointer, within the viewer's zoom limits. Taps do nothing.

#include <QPointF>
#include <QSizeF>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "providers/extensions/transform_controller.h"

namespace vx::views {

class PanZoomView : public QWidget {
  Q_OBJECT
public:
  using Paint = std::function<void(QPainter&, QSizeF)>;
  struct Options {
    bool pan = true;
    bool zoom = true;
    double minScale = 1;
    double maxScale = 5;
    std::optional<QSizeF> drawingSize{};  // none: the viewer's own size
  };

  PanZoomView(std::shared_ptr<providers::TransformController> controller, Paint paint, Options options,
              QWidget* parent = nullptr);

  providers::TransformController* controller() const { return controller_.get(); }
  QSizeF drawingSize() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

private:
  std::shared_ptr<providers::TransformController> controller_;
  Paint paint_;
  Options options_;
  std::optional<QPointF> dragFrom_;
};

}  // namespace vx::views
