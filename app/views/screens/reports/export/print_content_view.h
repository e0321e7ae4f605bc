#pragma once

#include <QPicture>
#include <QWidget>

#include "print/print_node.h"

namespace vx::pdf {

// Printed content on screen: the whole tree as one continuous sheet (page breaks show nothing) of
// the given width, at a zoom. The tree is laid out and recorded once when it is set; scrolling
// and zooming replay the recording and lay nothing out.
class PrintContentView : public QWidget {
  Q_OBJECT
public:
  explicit PrintContentView(QWidget* parent = nullptr);

  // Shows `content` on a sheet `sheetWidth` points wide, on `background`.
  void setContent(NodePtr content, double sheetWidth, QColor background = Qt::white);
  void setZoom(double zoom);
  double zoom() const { return zoom_; }
  // The sheet's size in points (at zoom 1).
  QSizeF sheetSize() const { return sheet_; }
  // How many times the content was laid out and recorded.
  int recordings() const { return recordings_; }

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  NodePtr content_;
  QPicture picture_;
  QSizeF sheet_;
  QColor background_ = Qt::white;
  double zoom_ = 1;
  int recordings_ = 0;
};

}  // namespace vx::pdf
