#pragma once

#include <QImage>
#include <QRectF>
#include <memory>
#include <optional>

#include "core/graph/get_bar_data.h"
#include "painting/graph/element_header_row.h"
#include "painting/graph/graph_bar_chart.h"
#include "painting/graph/graph_types.h"
#include "painting/graph/painter_conventions.h"
#include "painting/graph/screen_scale.h"

class QPainter;

namespace vx::graph {

// The decoded header pictures of the bar graph views ("assets/svg/hand.svg", "foot.svg",
// "yin.svg", "yang.svg"); a null picture leaves its place empty.
struct BarGraphPictures {
  QImage hand, foot, yin, yang;
  bool operator==(const BarGraphPictures&) const = default;
};

// What the four bar graph views draw from. The colour legend above a graph is the on-screen
// view's own; these painters draw the graph below it.
struct BarGraphInputs {
  bool screening = false;  // the exam's screening flag (absent counts as false)
  GraphSize customGraphSize = GraphSize::medium;
  std::shared_ptr<const GetBarData> barData;  // of the view's graph type; compared by identity
  double measurementScale = 200;
  ScreenScale screen;
  BarGraphPictures pictures;
  PrintStyle print;
  bool operator==(const BarGraphInputs&) const = default;
};

// Where the parts of a bar graph view lie in its box.
struct BarGraphLayout {
  QRectF content;  // the box less the graphing screen's right padding
  QRectF leftHeader, rightHeader;  // header strips (element rows for energy cycle and by element)
  QRectF leftChart, rightChart;  // rightChart empty for by element
  std::optional<QRectF> screeningNote;  // baseline on mini for a screening exam
};

// The shared frame of the four views: halves (or one chart), headers, the size rules of the
// graph sizes (right padding on the graphing screen, the gaps between halves).
class BarGraphView {
public:
  static constexpr double graphingScreenRightPadding = 40;

  // The gap between the left and right half: 5 on mini, 10 elsewhere (1 for a baseline thumbnail).
  static double halfGap(GraphType type, GraphSize size);
  // The height of a header strip of the view's type.
  static double headerHeight(GraphType type, GraphSize size);
  // The view's height where its chart has a fixed height; none on the graphing screen, where the
  // view fills the height it is given.
  static std::optional<double> preferredHeight(GraphType type, const BarGraphInputs& inputs);
  static BarGraphLayout layout(GraphType type, const QRectF& box, const BarGraphInputs& inputs);
  // The chart inputs of a half.
  static GraphBarChart::Inputs chartInputs(GraphType type, bool left, const BarGraphInputs& inputs);
  // The bar group under a point: which half and which group.
  struct Hit {
    bool leftChart = true;
    int group = 0;
    bool operator==(const Hit&) const = default;
  };
  static std::optional<Hit> barGroupAt(GraphType type, const QRectF& box, const BarGraphInputs& inputs, QPointF point);

  static void paint(GraphType type, QPainter& painter, const QRectF& box, const BarGraphInputs& inputs);
};

// Hand and foot channels, with the hand and foot headers and, on printed pages of a screening
// exam, the note over the unmeasured foot channels.
struct BaselineGraph {
  using Inputs = BarGraphInputs;
  static constexpr GraphType type = GraphType::baseline;
  static inline const QString screeningNote = QStringLiteral(
      "These 6 Meridians were not measured in this brief screening. Your practitioner will be glad to arrange a "
      "full exam for you.");
  static void paint(QPainter& painter, const QRectF& box, const Inputs& inputs) {
    BarGraphView::paint(type, painter, box, inputs);
  }
};

// Yin and yang channels with their levels in the headers.
struct YinYangGraph {
  using Inputs = BarGraphInputs;
  static constexpr GraphType type = GraphType::yinYang;
  static void paint(QPainter& painter, const QRectF& box, const Inputs& inputs) {
    BarGraphView::paint(type, painter, box, inputs);
  }
};

// The horary order in bars, with the element averages over each half.
struct EnergyCycleGraph {
  using Inputs = BarGraphInputs;
  static constexpr GraphType type = GraphType::energyCycle;
  // The element header of the first or second half.
  static ElementHeaderRow graphTitle(bool firstHalf, const Inputs& inputs);
  static void paint(QPainter& painter, const QRectF& box, const Inputs& inputs) {
    BarGraphView::paint(type, painter, box, inputs);
  }
};

// One chart of the twelve channels over their element bands, with the element averages above.
struct ByElementGraph {
  using Inputs = BarGraphInputs;
  static constexpr GraphType type = GraphType::byElement;
  static ElementHeaderRow elementAveragesHeader(const Inputs& inputs);
  static void paint(QPainter& painter, const QRectF& box, const Inputs& inputs) {
    BarGraphView::paint(type, painter, box, inputs);
  }
};

}  // namespace vx::graph
