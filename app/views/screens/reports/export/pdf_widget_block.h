#pragma once

#include <QString>
#include <QWidget>
#include <memory>

#include "print/print_node.h"

namespace vx::pdf {

// Printed content made of widgets (frames built from the screens' own widgets): the widget laid
// out offscreen at the room's width and drawn with QWidget::render, so its text stays text and
// its drawing vectors. A child marked as a picture capture is drawn as a raster at its ratio in
// print (as itself on screen). The block splits between the items of the widget's layout.
class PdfWidgetBlock : public PrintNode {
public:
  explicit PdfWidgetBlock(std::shared_ptr<QWidget> widget);

  // Marks `child` to be printed as a picture captured under `key` at `ratio` pixels per point.
  static void markCapture(QWidget* child, const QString& key, double ratio = 4);
  // The capture key of a marked child; empty for any other widget.
  static QString captureKey(const QWidget* child);

  void paint(QPainter& painter, QPointF at, const PaintContext& context) const override;
  std::optional<Split> split(double height) const override;

protected:
  QSizeF doLayout(Room room) override;

private:
  PdfWidgetBlock(std::shared_ptr<QWidget> widget, int top, int bottom);

  std::shared_ptr<QWidget> widget_;
  int top_ = 0;
  int bottom_ = -1;  // -1: the whole widget
  bool fragment_ = false;
};

}  // namespace vx::pdf
