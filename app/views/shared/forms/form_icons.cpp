/*
 * Draws the form glyphs as vector shapes in coordinates of a 24 by 24 grid, which at scales to the
 * given rectangle, so one set of numbers serves every size. GlyphView fits the largest centred
 * square into its own area and hands it to paint. Both painting functions save and restore the
 * painter, so the caller's pen, brush and hints survive.
 */
#include "views/shared/forms/form_icons.h"

#include <QPainter>
#include <QPainterPath>

namespace vx::views::formIcons {
namespace {

// Maps the 24-unit grid onto `box`.
QPointF at(const QRectF& box, double x, double y) {
  // In a box 48 wide that starts at 10, grid x 12 lands at 10 + 12 * 48 / 24 = 34. The axes scale
  // separately, so a box that is not square stretches the glyph.
  return QPointF(box.left() + x * box.width() / 24.0, box.top() + y * box.height() / 24.0);
}

}  // namespace

void paint(QPainter& painter, const QRectF& box, Glyph glyph, const QColor& color) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // One grid unit in painter units, taken from the width, so strokes grow with the glyph: 2 units
  // are 4 wide in a box of 48.
  const double unit = box.width() / 24.0;
  switch (glyph) {
    case Glyph::arrowDropDown:
    case Glyph::arrowDropUp: {
      QPainterPath path;
      // The two triangles mirror each other about the grid's middle row: rows 10 and 15 become 14
      // and 9.
      if (glyph == Glyph::arrowDropDown) {
        path.moveTo(at(box, 7, 10));
        path.lineTo(at(box, 17, 10));
        path.lineTo(at(box, 12, 15));
      } else {
        path.moveTo(at(box, 7, 14));
        path.lineTo(at(box, 17, 14));
        path.lineTo(at(box, 12, 9));
      }
      path.closeSubpath();
      painter.fillPath(path, color);
      break;
    }
    case Glyph::calendar: {
      painter.setPen(QPen(color, 2 * unit, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(QRectF(at(box, 4, 5), at(box, 20, 20)));
      painter.fillRect(QRectF(at(box, 4, 5), at(box, 20, 9)), color);
      painter.drawLine(at(box, 8, 2.5), at(box, 8, 6));
      painter.drawLine(at(box, 16, 2.5), at(box, 16, 6));
      painter.fillRect(QRectF(at(box, 7, 12), at(box, 11, 16)), color);
      break;
    }
    case Glyph::chevronLeft:
    case Glyph::chevronRight: {
      painter.setPen(QPen(color, 2 * unit, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
      const bool left = glyph == Glyph::chevronLeft;
      // The right chevron is the left one mirrored about x 12, which swaps 15 and 9.
      painter.drawPolyline(
          QList<QPointF>{at(box, left ? 15 : 9, 6), at(box, left ? 9 : 15, 12), at(box, left ? 15 : 9, 18)});
      break;
    }
  }
  painter.restore();
}

void paintCheckMark(QPainter& painter, const QRectF& box, const QColor& color, double strokeWidth) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(color, strokeWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  // Positions here are fractions of the box, while strokeWidth is used as given and does not scale
  // with it.
  const auto p = [&](double x, double y) {
    return QPointF(box.left() + x * box.width(), box.top() + y * box.height());
  };
  painter.drawPolyline(QList<QPointF>{p(0.2, 0.52), p(0.42, 0.72), p(0.8, 0.3)});
  painter.restore();
}

GlyphView::GlyphView(Glyph glyph, QColor color, QWidget* parent) : QWidget(parent), glyph_(glyph), color_(color) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

void GlyphView::setGlyph(Glyph glyph) {
  if (glyph_ == glyph) return;
  glyph_ = glyph;
  update();
}

void GlyphView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // A widget of 30 by 20 gets a glyph square of 20 that starts 5 from the left.
  const double side = std::min(width(), height());
  paint(p, QRectF((width() - side) / 2, (height() - side) / 2, side, side), glyph_, color_);
}

}  // namespace vx::views::formIcons
