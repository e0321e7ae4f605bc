/*
 * Packs the bar data, the size fields and the star picture into painter inputs, which a closure
 * given to the painted child draws at paint time. The watcher runs the rebuild at the start and
 * again when the star has loaded, so the graph need not wait for its picture.
 */
#include "views/screens/patient/graph/views/five_element_graph.h"

#include <cmath>

#include "painting/graph/five_element_painter.h"
#include "views/screens/patient/graph/views/bar_graph.h"
#include "views/screens/patient/graph/views/graph_view_strings.h"

namespace vx::views::graphs {

using graph::GraphSize;

FiveElementGraph::FiveElementGraph(const ScreenContext& context, Fields fields, QWidget* parent)
    : GraphViewBase(context, text::fiveElementName, parent),
      fields_(std::move(fields)),
      drawing_(new PaintedGraph(this)) {
  setObjectName(QStringLiteral("fiveElementGraph"));
  setContent(drawing_);
  // A half-size graph keeps a fixed height even when its size is the responsive one.
  const bool follows = fields_.graphSize == GraphSize::responsiveOnGraphingScreen && !fields_.halfSize;
  if (!follows) {
    const double side = graph::FiveElementGraphDimensions::fixed(fields_.halfSize).imageSize;
    setFixedHeight(int(std::ceil(side)));
  }
  setSizePolicy(QSizePolicy::Expanding, follows ? QSizePolicy::Expanding : QSizePolicy::Fixed);
  loadAssetPicture(this, QStringLiteral("assets/images/five_element_star.svg"), [this](QImage i) {
    star_ = std::move(i);
    watcher().rebuildNow();
  });
  start();
}

void FiveElementGraph::rebuild() {
  if (!fields_.barData) return showContent();
  // The closure keeps its own copy, so painting doesn't read fields_ or star_.
  const auto inputs =
      graph::FiveElementGraphPainter::from(*fields_.barData, fields_.graphSize, fields_.halfSize, star_);
  drawing_->setPaint(
      [inputs](QPainter& p, const QRectF& box) { graph::FiveElementGraphPainter::paint(p, box, inputs); });
  showContent();
}

}  // namespace vx::views::graphs
