#pragma once

#include <QString>
#include <optional>

#include "print/print_node.h"

namespace vx::pdf {

// A page break: the next block starts a new page unless at least `freeSpace` points are left on
// this one; without `freeSpace` it always breaks. It takes no room and draws nothing (on the
// screen's continuous sheet it shows nothing either). A break at the top of a page adds no page.
class PdfPageBreak : public PrintNode {
public:
  explicit PdfPageBreak(std::optional<double> freeSpace = std::nullopt, QString key = {})
      : freeSpace_(freeSpace), key_(std::move(key)) {}
  void paint(QPainter&, QPointF, const PaintContext&) const override {}
  std::optional<double> freeSpace() const { return freeSpace_; }
  const QString& key() const { return key_; }
  // Whether the break starts a new page with `left` points left on a page that holds something.
  bool breaksWith(double left) const { return !freeSpace_ || left < *freeSpace_; }

protected:
  QSizeF doLayout(Room) override { return {0, 0}; }

private:
  std::optional<double> freeSpace_;
  QString key_;
};

inline NodePtr pageBreak(std::optional<double> freeSpace = std::nullopt, QString key = {}) {
  return std::make_shared<PdfPageBreak>(freeSpace, std::move(key));
}

}  // namespace vx::pdf
