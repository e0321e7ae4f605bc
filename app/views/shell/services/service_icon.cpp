#include "views/shell/services/service_icon.h"

#include <QPainter>
#include <QPainterPath>

namespace vx::views {
namespace {

QPainterPath cloud() {
  QPainterPath path;
  path.moveTo(6.5, 19);
  path.arcTo(QRectF(1.5, 10, 10, 9), 270, -180);
  path.arcTo(QRectF(5, 4, 13, 12), 160, -150);
  path.arcTo(QRectF(14, 9.5, 9, 9.5), 90, -180);
  path.closeSubpath();
  return path;
}

QPainterPath stroked(const QPainterPath& line, double width) {
  QPainterPathStroker stroker;
  stroker.setWidth(width);
  stroker.setCapStyle(Qt::RoundCap);
  stroker.setJoinStyle(Qt::RoundJoin);
  return stroker.createStroke(line);
}

QPainterPath glyphPath(ServiceGlyph glyph) {
  switch (glyph) {
    case ServiceGlyph::checkCircle: {
      QPainterPath disc;
      disc.addEllipse(QPointF(12, 12), 10, 10);
      return disc.subtracted(stroked(openPath({{7, 12.5}, {10.5, 16}, {17, 9}}), 2));
    }
    case ServiceGlyph::cloudDownload: {
      QPainterPath arrow;
      arrow.moveTo(12, 9);
      arrow.lineTo(12, 16);
      arrow.moveTo(9, 13.5);
      arrow.lineTo(12, 16.5);
      arrow.lineTo(15, 13.5);
      return stroked(cloud(), 1.8).united(stroked(arrow, 1.8));
    }
    case ServiceGlyph::cloudDone: {
      return cloud().subtracted(stroked(openPath({{8.5, 13}, {11, 15.5}, {15.5, 11}}), 1.8));
    }
    case ServiceGlyph::refresh: {
      QPainterPath arc;
      arc.arcMoveTo(QRectF(5, 5, 14, 14), 60);
      arc.arcTo(QRectF(5, 5, 14, 14), 60, 300);
      return stroked(arc, 2).united(closedPath({{14.5, 3.5}, {19.5, 4.5}, {17.5, 9.5}}));
    }
  }
  return {};
}

}  // namespace

void paintServiceGlyph(QPainter& painter, ServiceGlyph glyph, const QRectF& box, const QColor& color) {
  const GlyphGrid grid(painter, box);
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  painter.drawPath(glyphPath(glyph));
}

}  // namespace vx::views
