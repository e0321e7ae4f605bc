/*
 * Computes one OrbCircleLayout from the rectangle's size and paints the score scale, then the
 * ring, into the two parts it assigns.
 */
#include "painting/graph/orb_circle_graph_painter.h"

#include "painting/graph/orb_circle_layout.h"
#include "painting/graph/orb_score_scale.h"

namespace vx::graph {

void OrbCircleGraphPainter::paint(QPainter& p, const QRectF& rect, const Inputs& in) {
  // Both sides are given, so the ring takes whatever width the scale leaves.
  const auto layout = OrbCircleLayout::fromBox(rect.width(), rect.height());
  _OrbScoreScale::paint(p, layout.scaleRect(rect),
                        {static_cast<double>(in.ring.score), layout.compact, layout.k, in.forPrint});
  OrbCirclePainter::paint(p, layout.chartRect(rect), in.ring);
}

}  // namespace vx::graph
