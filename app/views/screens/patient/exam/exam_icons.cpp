/*
 * Draws two filled or outlined marks with plain painter calls and shows either one in a fixed-size
 * widget. The widget keeps the glyph and colour and hands them to the free function on each paint,
 * and that function can equally draw into any rectangle of another painter.
 */
#include "views/screens/patient/exam/exam_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace vx::views {

void paintExamGlyph(QPainter& painter, ExamGlyph glyph, const QRectF& box, const QColor& color) {
  // Paired with the restore at the end, so the caller's transform, pen, brush and render hints
  // come back unchanged.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // The shorter side sets the scale and the square is centred: a 30 by 20 box gives side 20, a
  // shift of 5 to the right and a scale of 20/24.
  const double side = std::min(box.width(), box.height());
  painter.translate(box.center().x() - side / 2, box.center().y() - side / 2);
  painter.scale(side / 24, side / 24);
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  switch (glyph) {
    case ExamGlyph::bolt: {
      QPainterPath bolt;
      bolt.moveTo(14, 1.5);
      bolt.lineTo(4.5, 13.5);
      bolt.lineTo(11, 13.5);
      bolt.lineTo(9.5, 22.5);
      bolt.lineTo(19.5, 9.5);
      bolt.lineTo(13, 9.5);
      bolt.closeSubpath();
      painter.drawPath(bolt);
      break;
    }
    case ExamGlyph::weakSignal: {
      // Four rising bars: the first filled, the others outlined; a small cross at the top left.
      const double bars[4][2] = {{2, 17}, {7, 13}, {12, 9}, {17, 5}};
      for (int i = 0; i < 4; ++i) {
        const QRectF bar(bars[i][0], bars[i][1], 4, 21 - bars[i][1]);
        if (i == 0) {
          painter.drawRoundedRect(bar, 1, 1);
        } else {
          painter.setBrush(Qt::NoBrush);
          painter.setPen(QPen(color, 1.4));
          painter.drawRoundedRect(bar.adjusted(0.7, 0.7, -0.7, -0.7), 1, 1);
          painter.setPen(Qt::NoPen);
          painter.setBrush(color);
        }
      }
      painter.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap));
      painter.drawLine(QPointF(2.5, 3), QPointF(8.5, 9));
      painter.drawLine(QPointF(8.5, 3), QPointF(2.5, 9));
      break;
    }
  }
  painter.restore();
}

ExamIcon::ExamIcon(ExamGlyph glyph, int size, QColor color, QWidget* parent)
    : QWidget(parent), glyph_(glyph), size_(size), color_(color) {
  // Fixing both dimensions stops a layout from stretching the icon.
  setFixedSize(size, size);
}

void ExamIcon::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintExamGlyph(painter, glyph_, QRectF(rect()), color_);
}

}  // namespace vx::views
