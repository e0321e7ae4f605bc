#pragma once

// The reference picture of the body-reference selection, fitted to the canvas, zoomed and panned
// onto the point, with its marker. The live form follows the selection and the shared pan and
// zoom (the wheel zooms between 1 and 5 times, a drag pans; neither for the measuring-point
// pictures of "KI" and "PC", which show mirrored on the left side). The export form draws a given
// selection with a fixed matrix clamped so the picture never moves right or down of its origin.

#include <QImage>
#include <QPointF>
#include <QTransform>
#include <QWidget>
#include <memory>
#include <optional>

#include "providers/data/body_reference_provider_data.h"
#include "state/provider_watcher.h"
#include "views/shared/context/screen_context.h"

namespace vx::views {
class LoadIndicator;
}

namespace vx::views::body_reference {

class BodyReferenceImageCanvas : public QWidget {
  Q_OBJECT
public:
  static constexpr double minZoom = 1.0;
  static constexpr double maxZoom = 5.0;

  // The live form, `width` x `height` logical pixels.
  BodyReferenceImageCanvas(ScreenContext context, double width, double height, QWidget* parent = nullptr);
  // The export form (imageCanvasExportPdf) of `exportData`.
  BodyReferenceImageCanvas(ScreenContext context, double width, double height, providers::BodyReferenceState exportData,
                           QWidget* parent = nullptr);

  // The decoded picture of `image`: decoded once and kept for the next callers (the canvases of
  // the screen, the drawer and the export share it); a null image when the bytes do not decode.
  static QImage decoded(const ReferenceImage& image);
  // What a repaint of the live form draws on a `size` canvas: the picture and marker under
  // `transform`, mirrored left to right when asked, clipped to the canvas.
  static void paintView(QPainter& painter, QSizeF size, const QImage& image,
                        const providers::BodyReferenceProviderData& data, const QString& section,
                        const QTransform& transform, bool mirrored);
  // The fixed matrix of the export form for a `size` canvas.
  static QTransform exportTransform(const providers::BodyReferenceProviderData& data, QSizeF size);
  // The export form drawn into an image of `size` at `pixelRatio`; a transparent image until the
  // selection has a picture.
  static QImage renderExport(const providers::BodyReferenceProviderData& data, QSizeF size, double pixelRatio);

  // The painted area from now on (the points content gives its canvas the room it has).
  void setCanvasSize(QSize size);

  bool isExport() const { return exportData_ != nullptr; }
  // The live view's transform (the shared controller's scale and translation); the export's fixed
  // matrix in the export form.
  QTransform viewTransform() const;
  bool mirrored() const;
  bool interactive() const;
  bool hasPicture() const { return !image_.isNull(); }

  QSize sizeHint() const override { return size_; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void rebuild();
  void useRecord(const providers::BodyReferenceState& record);
  void zoomAt(QPointF at, double factor);

  ScreenContext context_;
  QSize size_;
  providers::BodyReferenceState exportData_;
  std::unique_ptr<state::ProviderWatcher> watcher_;
  providers::BodyReferenceState record_;
  QString section_;
  bool loading_ = false;
  std::shared_ptr<providers::TransformController> controller_;
  QMetaObject::Connection controllerConnection_;
  const void* decodedFrom_ = nullptr;
  QImage image_;
  LoadIndicator* spinner_ = nullptr;
  std::optional<QPointF> dragFrom_;
};

}  // namespace vx::views::body_reference
