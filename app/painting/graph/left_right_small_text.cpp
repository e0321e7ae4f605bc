/*
 * Measures and draws a small letter and, when it is overridden, a triangle outline above it.
 * Everything hangs from the bottom centre point: the letter box stands on it and the marker is
 * stacked upwards. size() and markerRect() use the same marker height and gap, so the measured
 * height reaches exactly to the marker's top.
 */
#include "painting/graph/left_right_small_text.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "utils/constants/colors.h"
#include "painting/graph/painter_conventions.h"

namespace vx::graph {

namespace {

constexpr int letterWeight = 400;

// The override marker is an upward-pointing enclosing triangle as wide as the label's font size.
double markerWidth() { return LeftRightSmallText::fontSize; }
double markerHeight() { return textLineHeight(LeftRightSmallText::fontSize, letterWeight); }

// Below insideBarValue the gap grows with the value, so there a value of 5 lifts the marker by 15;
// from the threshold on, it sits directly on the letter.
double liftGap(double value) { return value < LeftRightSmallText::insideBarValue ? value + 10 : 0; }

}  // namespace

QSizeF LeftRightSmallText::size() const {
  const double letterHeight = textLineHeight(fontSize, letterWeight);
  double width = textWidth(side, fontSize, letterWeight);
  double height = letterHeight;
  if (overridden) {
    // Letter and marker are stacked, so the wider one sets the width while the heights add up.
    width = std::max(width, markerWidth());
    height += markerHeight() + liftGap(value);
  }
  return {width, height};
}

std::optional<QRectF> LeftRightSmallText::markerRect(QPointF bottomCentre) const {
  if (!overridden) return std::nullopt;
  const double letterTop = bottomCentre.y() - textLineHeight(fontSize, letterWeight);
  // y grows downwards, so subtracting the gap raises the marker.
  const double bottom = letterTop - liftGap(value);
  return QRectF(bottomCentre.x() - markerWidth() / 2, bottom - markerHeight(), markerWidth(), markerHeight());
}

void LeftRightSmallText::paint(QPainter& painter, QPointF bottomCentre) const {
  const double letterHeight = textLineHeight(fontSize, letterWeight);
  const QRectF letterBox(bottomCentre.x() - 20, bottomCentre.y() - letterHeight, 40, letterHeight);
  painter.save();
  setGraphFont(painter, fontSize, letterWeight);
  painter.setPen(Qt::white);
  drawTextLine(painter, letterBox, Qt::AlignHCenter | Qt::AlignVCenter, side);
  if (const auto marker = markerRect(bottomCentre)) {
    // The triangle sits on the glyph's baseline area, as the enclosing mark does in text.
    const double w = marker->width() * 0.86;
    const double h = w * 0.87;
    const double baseline = marker->top() + textAscent(fontSize, letterWeight);
    QPainterPath triangle;
    triangle.moveTo(marker->center().x() - w / 2, baseline);
    triangle.lineTo(marker->center().x() + w / 2, baseline);
    triangle.lineTo(marker->center().x(), baseline - h);
    triangle.closeSubpath();
    // Uses the same threshold as liftGap(), so the marker turns white exactly when it is no longer
    // lifted.
    const QColor colour = value >= insideBarValue ? QColor(Qt::white) : AppColor::graphing().text;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour, 0.9, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawPath(triangle);
  }
  painter.restore();
}

}  // namespace vx::graph
