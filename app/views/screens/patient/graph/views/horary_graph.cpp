/*
 * Wraps one painted drawing in a widget and refills it on watcher passes. The constructor sets up
 * the drawing, the optional legend and the size, asks for two pictures and then starts the
 * watcher. rebuild() needs the measurement scale first, then bundles the inputs and hands the
 * drawing a paint function that blends bar values by the transition's progress.
 */
#include "views/screens/patient/graph/views/horary_graph.h"

#include <cmath>

#include "providers/database_preferences_provider.h"
#include "painting/graph/horary_graph.h"
#include "views/screens/patient/graph/views/bar_graph.h"
#include "views/screens/patient/graph/views/graph_colors_legend.h"
#include "views/screens/patient/graph/views/graph_view_strings.h"

namespace vx::views::graphs {

using graph::GraphSize;

// The horary graph.

HoraryGraph::HoraryGraph(const ScreenContext& context, Fields fields, QWidget* parent)
    : GraphViewBase(context, text::horaryName, parent), fields_(std::move(fields)), drawing_(new PaintedGraph(this)) {
  setObjectName(QStringLiteral("horaryGraph"));
  setContent(drawing_);
  if (fields_.showLegend) {
    legend_ = GraphColorsLegend::cornerLegend(context, fields_.exam, QStringLiteral("Horary"),
                                              fields_.barData ? fields_.barData->treatment : nullptr, this);
  }
  const bool responsive = fields_.customGraphSize == GraphSize::responsiveOnGraphingScreen;
  if (!responsive) {
    // The same flag that creates the legend picks the proportions, so the fixed height matches
    // what is drawn. The side is rounded up: 300.2 would give 301, which leaves no edge cut off.
    const auto dims =
        fields_.showLegend ? graph::HoraryGraphDimensions::largeSet() : graph::HoraryGraphDimensions::smallSet();
    setFixedHeight(int(std::ceil(graph::HoraryGraph::drawingSide(dims))));
  }
  setSizePolicy(QSizePolicy::Expanding, responsive ? QSizePolicy::Expanding : QSizePolicy::Fixed);
  // rebuild() copies both pictures into the paint inputs, so a picture that has just arrived
  // reaches the drawing only through a new pass.
  loadAssetPicture(this, QStringLiteral("assets/svg/horary_cross_foregound.svg"), [this](QImage i) {
    foreground_ = std::move(i);
    watcher().rebuildNow();
  });
  loadAssetPicture(this, QStringLiteral("assets/svg/horary_cross_background.svg"), [this](QImage i) {
    background_ = std::move(i);
    watcher().rebuildNow();
  });
  start();
}

void HoraryGraph::resizeEvent(QResizeEvent* event) {
  GraphViewBase::resizeEvent(event);
  if (legend_) legend_->placeInCorner();
}

void HoraryGraph::rebuild() {
  // Without a scale the skeleton, error or heading is already showing, and shown_ stays as it was.
  const auto scale = watchMeasurementScale();
  if (!scale) return;
  // Null on the first pass and whenever the data is unchanged; lerpBarData then gives the new data
  // itself and no transition starts.
  const auto previous = shown_ != fields_.barData ? shown_ : nullptr;
  if (previous) transition_.start(fields_.customGraphSize);
  shown_ = fields_.barData;
  graph::HoraryGraph::Inputs inputs{
      fields_.customGraphSize, fields_.showLegend, fields_.barData, *scale, {foreground_, background_}};
  // Inputs and old data are captured by value, so repaints between passes keep drawing the same
  // state while only progress() moves.
  drawing_->setPaint([this, inputs, previous](QPainter& p, const QRectF& box) {
    auto shown = inputs;
    shown.barData = lerpBarData(previous, inputs.barData, transition_.progress());
    graph::HoraryGraph::paint(p, box, shown);
  });
  showContent();
  // Keeps the legend above the drawing it overlaps.
  if (legend_) legend_->raise();
}

}  // namespace vx::views::graphs
