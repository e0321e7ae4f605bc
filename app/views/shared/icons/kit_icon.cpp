#include "views/shared/icons/kit_icon.h"

#include <QPainter>
#include <QPainterPath>

namespace vx::views {
namespace {

QPainterPath infoPath() {
  QPainterPath path;
  path.setFillRule(Qt::OddEvenFill);
  path.addEllipse(QPointF(12, 12), 10, 10);
  path.addRect(QRectF(11, 11, 2, 6));
  path.addRect(QRectF(11, 7, 2, 2));
  return path;
}

QPainterPath warningPath() {
  // A triangle whose corners are rounded with arcs of radius 1.6, the exclamation cut out.
  const QPainterPath triangle = closedPath({{12, 2.6}, {22.4, 20.6}, {1.6, 20.6}});
  QPainterPathStroker rounder;
  rounder.setWidth(2.4);
  rounder.setJoinStyle(Qt::RoundJoin);
  QPainterPath shape = triangle.united(rounder.createStroke(triangle)).simplified();
  QPainterPath mark;
  mark.addRoundedRect(QRectF(11, 8.5, 2, 6), 1, 1);
  mark.addEllipse(QPointF(12, 17), 1.1, 1.1);
  return shape.subtracted(mark);
}

QPainterPath warningOutlinePath() {
  const QPainterPath triangle = closedPath({{12, 3.2}, {21.6, 20}, {2.4, 20}});
  QPainterPathStroker stroker;
  stroker.setWidth(1.8);
  stroker.setJoinStyle(Qt::RoundJoin);
  QPainterPath shape = stroker.createStroke(triangle);
  shape.addRoundedRect(QRectF(11.1, 8.8, 1.8, 5.6), 0.9, 0.9);
  shape.addEllipse(QPointF(12, 16.8), 1, 1);
  return shape.simplified();
}

QPainterPath clearPath() {
  QPainterPath cross;
  cross.moveTo(6, 6);
  cross.lineTo(18, 18);
  cross.moveTo(18, 6);
  cross.lineTo(6, 18);
  QPainterPathStroker stroker;
  stroker.setWidth(2);
  return stroker.createStroke(cross);
}

}  // namespace

void paintGlyph(QPainter& painter, KitGlyph glyph, const QRectF& box, const QColor& color) {
  const GlyphGrid grid(painter, box);
  QPainterPath path;
  switch (glyph) {
    case KitGlyph::info: path = infoPath(); break;
    case KitGlyph::warningRounded: path = warningPath(); break;
    case KitGlyph::warningOutlined: path = warningOutlinePath(); break;
    case KitGlyph::clear: path = clearPath(); break;
  }
  painter.fillPath(path, color);
}

}  // namespace vx::views
