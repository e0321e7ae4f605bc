#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>

#include "print/print_node.h"

namespace vx::pdf {

// Content that draws itself: a painter callback given the box it was laid out to (the graph
// painters, the location picture), drawn as vectors with real text on the page and the screen.
// Its size is asked of `sizeFor` with the room's width. A keyed one is exported under its key.
class PdfExportOverride : public PrintNode {
public:
  using Paint = std::function<void(QPainter&, const QRectF&)>;
  using SizeFor = std::function<QSizeF(double width)>;

  PdfExportOverride(SizeFor sizeFor, Paint paint, QString key = {})
      : sizeFor_(std::move(sizeFor)), paint_(std::move(paint)), key_(std::move(key)) {}
  PdfExportOverride(QSizeF size, Paint paint, QString key = {})
      : PdfExportOverride([size](double) { return size; }, std::move(paint), std::move(key)) {}

  const QString& key() const { return key_; }
  void paint(QPainter& painter, QPointF at, const PaintContext&) const override;

protected:
  QSizeF doLayout(Room room) override { return sizeFor_ ? sizeFor_(room.width) : QSizeF(0, 0); }

private:
  SizeFor sizeFor_;
  Paint paint_;
  QString key_;
};

inline NodePtr painted(QSizeF size, PdfExportOverride::Paint paint, QString key = {}) {
  return std::make_shared<PdfExportOverride>(size, std::move(paint), std::move(key));
}

}  // namespace vx::pdf
