#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "core/graph/get_bar_data.h"
#include "painting/graph/screen_scale.h"

class QPainter;

namespace vx::graph {

// A compact baseline chart of the twelve channels that doubles as a channel picker: each
// channel's column can be chosen, the chosen column is highlighted, the marked ones lightly.
class MeridianPatternsBarchart {
public:
  struct Inputs {
    std::shared_ptr<const GetBarData> barData;  // baseline bar data; compared by identity
    QString chosenChannel;
    QStringList markedChannels;
    double measurementScale = 200;
    ScreenScale screen;  // the value labels are 1 % of the screen width, at most 14
    bool operator==(const Inputs&) const = default;
  };

  static constexpr double chartHeight = 130;
  static constexpr double barWidth = 20;
  static constexpr double barSpace = 4;
  static constexpr double columnPitch = 51.7;
  static constexpr double columnWidth = 52;
  static constexpr double columnHeight = 100;  // the chart less the 30 of the channel titles
  static constexpr double touchSlop = 4;
  static constexpr int columns = 12;

  // The width the twelve columns take.
  static double naturalWidth() { return columnPitch * (columns - 1) + columnWidth; }
  // Channel of column x: LU PC HT SI TE LI from the hand lists, SP LR KI BL GB ST from the foot lists.
  static QString channelAt(int column);
  // The left-side and right-side bar of column x.
  static const BarData* leftBar(const GetBarData& data, int column);
  static const BarData* rightBar(const GetBarData& data, int column);
  // The value axis runs from 0 to the scale plus 30.
  static double axisMaximum(double measurementScale) { return measurementScale + 30; }

  // Column x's highlight and tap target in a chart drawn at `origin`.
  static QRectF columnRect(QPointF origin, int column);
  // The column under a point: inside a column, or within the touch slop of the nearest one.
  static std::optional<int> columnAt(QPointF origin, QPointF point);
  // The highlight of column x: full blue-grey when chosen, half when marked, else none.
  static std::optional<QColor> highlightOf(const Inputs& inputs, int column);
  // The bar of a column's side (0 left, 1 right) at a value.
  static QRectF barRect(QPointF origin, int column, int side, double value, double measurementScale);

  static void paint(QPainter& painter, const QRectF& box, const Inputs& inputs);
};

}  // namespace vx::graph
