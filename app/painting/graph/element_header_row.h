#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <vector>

#include "painting/graph/graph_types.h"
#include "painting/graph/painter_conventions.h"

class QPainter;

namespace vx::graph {

// One element cell of a header: its fill, its element name and its value.
struct ElementHeaderRecord {
  QColor color;
  QString label;
  double value = 0;
  bool operator==(const ElementHeaderRecord&) const = default;
};

// A cell of an element header: the element name in capitals, a colon and the value, on one line
// that never wraps, in the font size the whole row shares.
class ElementHeaderCell {
public:
  QString label;
  double value = 0;
  QColor color;
  GraphSize graphSize = GraphSize::medium;
  double fontSize = 14;

  static constexpr double padding = 2;
  static constexpr double lineHeight = 0.95;

  // mini, small and thumbnail cells keep the value at normal weight and use smaller fonts.
  static bool isCompact(GraphSize size) { return isCompactSize(size); }
  // 33 on the graphing screen, 30 elsewhere.
  static double height(GraphSize size) { return size == GraphSize::responsiveOnGraphingScreen ? 33 : 30; }
  // One font size for a row of `count` cells sharing `width`: the largest (by a bisection of 12
  // steps between 6 or 9 and 8, 9 or 14) at which "MINISTER FIRE: 999" fits a cell.
  static double resolveUniformFontSize(int count, GraphSize size, double width);

  void paint(QPainter& painter, const QRectF& cell, const PrintStyle& style) const;
};

// A row of element cells, side by side, each an equal share of the row's width.
class ElementHeaderRow {
public:
  std::vector<ElementHeaderRecord> items;
  GraphSize graphSize = GraphSize::medium;

  // The font size the row's cells use in a row of that width.
  double fontSize(double width) const;
  void paint(QPainter& painter, const QRectF& row, const PrintStyle& style) const;
};

}  // namespace vx::graph
