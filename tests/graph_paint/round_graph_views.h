#pragma once

// The O.R.B., five-element, ratios and musculoskeletal views as entries of the graph view
// catalogue (graph_view_catalogue.h), with the pictures they draw.
#include "graph_view_catalogue.h"

namespace vx::test::graph_views {

GraphViewEntry orbSimpleView();
GraphViewEntry orbExpertView();
GraphViewEntry orbSummaryView();
GraphViewEntry fiveElementsView();
GraphViewEntry ratiosView();
GraphViewEntry musculoskeletalView();

// Spine pictures as the image database holds them: 300 x 800, the spine drawn in the left half
// (the half the graph shows), 25 vertebrae from the top; an overlay marks one vertebra at a level
// (1 to 3). Each is made once, so every drawing of one is the same image.
const QImage& spineBackground();
const QImage& spineOverlay(int vertebra, int level);

}  // namespace vx::test::graph_views
