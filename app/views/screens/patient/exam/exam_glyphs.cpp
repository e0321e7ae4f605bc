/*
 * Turns a glyph value into painter calls on a 24-unit grid and wraps that drawing in a small
 * widget. An outline pen and an empty brush are set before the switch, and a branch that needs a
 * filled shape changes them for itself. ExamIcon gets its painting from the GlyphIconOf template,
 * which takes paintExamGlyph as an argument, so a new glyph needs an enum value and a case here.
 */
#include "views/screens/patient/exam/exam_glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace vx::exam {

namespace {

using views::closedPath;

// The speaker every volume glyph starts from.
QPainterPath speaker() { return closedPath({{3, 9}, {7, 9}, {12, 4}, {12, 20}, {7, 15}, {3, 15}}); }

}  // namespace

void paintExamGlyph(QPainter& painter, ExamGlyph glyph, const QRectF& box, const QColor& color) {
  // A named local, so it lives until the function returns and outlasts the draw calls below, whose
  // coordinates are grid units and not pixels.
  const views::GlyphGrid grid(painter, box);
  QPen pen(color, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  switch (glyph) {
    case ExamGlyph::arrowBack:
      painter.drawLine(QPointF(20, 12), QPointF(4.5, 12));
      painter.drawPolyline(QPolygonF{{11, 5}, {4, 12}, {11, 19}});
      break;
    case ExamGlyph::history: {
      // An arc turning back (counter-clockwise) with its arrow head, and the hands of a clock.
      painter.drawArc(QRectF(4, 3, 18, 18), 200 * 16, -310 * 16);
      // The arc starts at 200 degrees, which on its circle of radius 9 around (13, 12) is about
      // (4.5, 15.1). The head's tip lies there, so the arc seems to run counter-clockwise into it
      // although its span is negative.
      painter.setPen(Qt::NoPen);
      painter.setBrush(color);
      painter.drawPolygon(QPolygonF{{1.5, 10.5}, {8, 10.5}, {4.8, 15}});
      painter.setPen(pen);
      painter.setBrush(Qt::NoBrush);
      painter.drawPolyline(QPolygonF{{13, 7.5}, {13, 12.5}, {16.5, 14.5}});
      break;
    }
    case ExamGlyph::save: {
      painter.drawPath(closedPath({{4, 4}, {17, 4}, {20, 7}, {20, 20}, {4, 20}}));
      painter.drawRect(QRectF(7.5, 4, 8, 5));
      painter.drawEllipse(QPointF(12, 14.5), 2.5, 2.5);
      break;
    }
    case ExamGlyph::checkCircle:
      painter.setPen(Qt::NoPen);
      painter.setBrush(color);
      painter.drawEllipse(QRectF(2, 2, 20, 20));
      // The check is white whatever colour is passed, so it shows up only against a circle of
      // another colour.
      painter.setPen(QPen(QColor(Qt::white), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      painter.setBrush(Qt::NoBrush);
      painter.drawPolyline(QPolygonF{{7, 12.5}, {10.5, 16}, {17, 8.5}});
      break;
    case ExamGlyph::bolt: {
      painter.setPen(Qt::NoPen);
      painter.setBrush(color);
      painter.drawPath(closedPath({{14, 1.5}, {4.5, 13.5}, {11, 13.5}, {9.5, 22.5}, {19.5, 9.5}, {13, 9.5}}));
      break;
    }
    case ExamGlyph::weakSignal: {
      // Four rising bars, the first filled and the others outlined; a small cross at the top left.
      const double bars[4][2] = {{2, 17}, {7, 13}, {12, 9}, {17, 5}};
      for (int i = 0; i < 4; ++i) {
        // The height is counted from a common base at 21: the first bar is 21 - 17 = 4 units high,
        // the last 21 - 5 = 16.
        const QRectF bar(bars[i][0], bars[i][1], 4, 21 - bars[i][1]);
        if (i == 0) {
          painter.setPen(Qt::NoPen);
          painter.setBrush(color);
          painter.drawRoundedRect(bar, 1, 1);
        } else {
          painter.setPen(QPen(color, 1.4));
          painter.setBrush(Qt::NoBrush);
          // The inset is half the 1.4 pen, which keeps the outline's outer edge on the same 4-unit
          // width as the filled bar.
          painter.drawRoundedRect(bar.adjusted(0.7, 0.7, -0.7, -0.7), 1, 1);
        }
      }
      painter.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap));
      painter.drawLine(QPointF(2.5, 3), QPointF(8.5, 9));
      painter.drawLine(QPointF(8.5, 3), QPointF(2.5, 9));
      break;
    }
    case ExamGlyph::volumeOff:
    case ExamGlyph::volumeDown:
    case ExamGlyph::volumeUp: {
      painter.setBrush(color);
      painter.setPen(Qt::NoPen);
      painter.drawPath(speaker());
      painter.setPen(pen);
      painter.setBrush(Qt::NoBrush);
      if (glyph == ExamGlyph::volumeOff) {
        painter.drawLine(QPointF(15, 9), QPointF(21, 15));
        painter.drawLine(QPointF(21, 9), QPointF(15, 15));
      } else {
        // Qt counts arc angles in sixteenths of a degree from three o'clock, so -55 with a span of
        // 110 opens the wave symmetrically to the right.
        painter.drawArc(QRectF(9, 8, 8, 8), -55 * 16, 110 * 16);
        if (glyph == ExamGlyph::volumeUp) painter.drawArc(QRectF(7, 4, 15, 16), -60 * 16, 120 * 16);
      }
      break;
    }
  }
}

ExamIcon::ExamIcon(ExamGlyph glyph, double size, QColor color, QWidget* parent)
    : GlyphIconOf(glyph, size, std::move(color), parent) {
  // Clicks pass through to the widget underneath, so an icon placed on a button doesn't swallow
  // its taps.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

}  // namespace vx::exam
