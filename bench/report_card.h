#pragma once

// A report card of printed content for the PDF benchmarks: a bold title over three sentences of
// body text, padded in a rounded 1 pt border.

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include "print/print_node.h"
#include "print/print_text.h"

namespace vx::bench {

inline vx::pdf::NodePtr card(int index) {
  vx::print::PrintTextStyle title;
  title.size = 13;
  title.weight = 700;
  vx::print::PrintTextStyle body;
  body.size = 10;
  body.lineHeight = 1.25;
  vx::pdf::BoxStyle style;
  style.padding = QMarginsF(12, 12, 12, 12);
  style.borderColor = QColor(0xC8, 0xC7, 0xCC);
  style.borderWidth = 1;
  style.radius = 8;
  const QString words = QStringLiteral(
                            "Channel %1 reads high on the left and low on the right; the split shows in the ratios and "
                            "in the energy cycle. "
                            "Treatment points follow the clearest imbalance first, then the element it feeds. ")
                            .arg(index);
  using namespace vx::pdf;
  return box(style, column({text(QStringLiteral("Card %1").arg(index), title), text(words + words + words, body)}, 6));
}

// A two-page cover: navy Letter pages with a white line of text.
inline QByteArray coverPdf() {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(72);
  writer.setPageSize(QPageSize(QPageSize::Letter));
  writer.setPageMargins(QMarginsF());
  QPainter painter(&writer);
  for (int i = 1; i <= 2; ++i) {
    if (i > 1) writer.newPage();
    painter.fillRect(QRectF(0, 0, 612, 792), QColor(0x0F, 0x29, 0x55));
    painter.setPen(Qt::white);
    painter.drawText(QPointF(72, 120), QStringLiteral("Cover page %1").arg(i));
  }
  painter.end();
  return bytes;
}

}  // namespace vx::bench
