#pragma once

#include <QImage>
#include <QString>

#include "print/print_node.h"

namespace vx::pdf {

// A picture in printed content: on screen its child as it is; on a PDF page the child painted
// into a raster of (width x ratio) x (height x ratio) pixels and drawn at the child's size. A
// capture is exported under its key (required, unique in a frame): `PdfCaptureWrapper` at ratio
// 4, the plain capture at ratio 2.
class PdfCaptureWrapper : public PrintNode {
public:
  static constexpr double pictureRatio = 4;
  static constexpr double plainRatio = 2;

  PdfCaptureWrapper(QString key, NodePtr child, double ratio = pictureRatio);
  // The plain capture: ratio 2.
  static NodePtr plain(QString key, NodePtr child);

  const QString& key() const { return key_; }
  double ratio() const { return ratio_; }
  // The child painted at the ratio, RGB when every pixel is opaque (built anew on each call).
  QImage raster() const;

  void paint(QPainter& painter, QPointF at, const PaintContext& context) const override;
  std::vector<NodePtr> children() const override;

protected:
  QSizeF doLayout(Room room) override;

private:
  QString key_;
  NodePtr child_;
  double ratio_;
};

inline NodePtr capture(QString key, NodePtr child, double ratio = PdfCaptureWrapper::pictureRatio) {
  return std::make_shared<PdfCaptureWrapper>(std::move(key), std::move(child), ratio);
}

}  // namespace vx::pdf
