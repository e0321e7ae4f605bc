#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace vx::graph {

// One straight line of a trend chart, its points at x = 0, 1, 2, ...
struct TrendLine {
  QColor color;
  std::vector<double> values;
};

// What a trend chart draws: lines over an area fill, horizontal grid lines, value labels left and
// right of the plot and labels under chosen x positions. No dots, no border, no vertical lines.
struct TrendChartSpec {
  std::vector<TrendLine> lines;
  double maxX = 0;  // the x axis runs from 0
  double minY = -1;
  double maxY = 104;
  double yInterval = 20;  // grid lines and value labels at its multiples, labels also at both ends
  double lineWidth = 1.5;
  QColor areaTop;  // the area below each line, top to bottom
  QColor areaBottom;
  QColor gridColor;
  double gridWidth = 0.5;
  QColor labelColor;
  int labelFontSize = 12;
  // The text at a value of the y axis; an empty text draws none.
  std::function<QString(double value)> valueLabel;
  // The text under an x position; an empty text draws none.
  std::function<QString(int x)> xLabel;
};

// The box of a touch tooltip and its lines (each with its weight), above the touched point.
struct TrendTooltipLine {
  QString text;
  int weight = 400;
};

class TrendLineChartPainter {
public:
  static constexpr double sideReserve = 40;  // value labels left and right
  static constexpr double bottomReserve = 30;  // the x labels
  static constexpr double topReserve = 8;  // half of the top value label
  static constexpr double tooltipMaxWidth = 120;
  static constexpr double tooltipGap = 16;
  static constexpr double tooltipRadius = 10;
  static constexpr double tooltipPadX = 10;
  static constexpr double tooltipPadY = 5;

  explicit TrendLineChartPainter(TrendChartSpec spec) : spec_(std::move(spec)) {}

  // The plot inside a chart box of `box`.
  QRectF plotRect(const QRectF& box) const;
  // Where value `y` of point `x` lies in `plot`; a single point stands in the middle.
  QPointF place(const QRectF& plot, double x, double y) const;
  // The values of the y axis that may carry a label: both ends and the multiples between them.
  std::vector<double> labelledValues() const;
  // The texts of the value labels as drawn, bottom to top (empty ones left out).
  std::vector<QString> valueLabels() const;

  void paint(QPainter& p, const QRectF& box) const;

  // The point nearest to `at` along x on the first line, or none when it has no points.
  std::optional<int> touchedIndex(const QRectF& box, QPointF at) const;
  // The tooltip's box over point `index` of the first line, kept inside the chart horizontally.
  QRectF tooltipRect(const QRectF& box, int index, const std::vector<TrendTooltipLine>& lines) const;
  void paintTooltip(QPainter& p, const QRectF& box, int index, const std::vector<TrendTooltipLine>& lines,
                    const QColor& background) const;

private:
  TrendChartSpec spec_;
};

}  // namespace vx::graph
