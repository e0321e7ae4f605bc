/*
 * Draws the circular O.R.B. chart over a body picture that is loaded separately. The constructor
 * and setFields() both request the picture for the patient's gender, "F" without a patient; its
 * arrival merely calls update(), so paintEvent() uses what `body_` holds at that time. The height
 * follows from the width through the circle layout.
 */
#include "views/screens/patient/graph/views/orb_circle_graph.h"

#include <QPainter>
#include <cmath>

#include "core/graph/orb_slices.h"
#include "painting/graph/orb_circle_graph_painter.h"
#include "painting/graph/orb_circle_layout.h"
#include "views/screens/patient/graph/views/graph_colors_legend.h"

namespace vx::views::graphs {

OrbCircleGraph::OrbCircleGraph(const ScreenContext& context, Fields fields, QWidget* parent)
    : QWidget(parent), context_(context), fields_(std::move(fields)), body_(this, [this] { update(); }) {
  setObjectName(QStringLiteral("orbCircleGraph"));
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  // Decided once, at construction: setFields() neither creates nor removes the legend.
  if (fields_.mode == graph::OrbGraphMode::expert && fields_.showLegend) {
    legend_ = GraphColorsLegend::cornerLegend(context_, fields_.exam, QStringLiteral("O.R.B"),
                                              fields_.orbData ? fields_.orbData->treatment : nullptr, this);
  }
  body_.request(fields_.patient ? fields_.patient->effectiveGender() : QStringLiteral("F"));
}

void OrbCircleGraph::setFields(Fields fields) {
  fields_ = std::move(fields);
  body_.request(fields_.patient ? fields_.patient->effectiveGender() : QStringLiteral("F"));
  update();
}

int OrbCircleGraph::heightForWidth(int width) const {
  // The open height lets the width alone set the layout. Rounding up keeps the last partial pixel:
  // 612.4 becomes 613.
  return int(std::ceil(graph::OrbCircleLayout::fromBox(double(width), std::nullopt).size().height()));
}

QSize OrbCircleGraph::sizeHint() const { return QSize(700, heightForWidth(700)); }

void OrbCircleGraph::resizeEvent(QResizeEvent*) {
  if (legend_) legend_->placeInCorner();
}

void OrbCircleGraph::paintEvent(QPaintEvent*) {
  if (!fields_.orbData) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // The slices are computed from the data at each paint, so setFields() needs no more than
  // update().
  graph::OrbCircleGraphPainter::paint(p, QRectF(rect()),
                                      {{buildOrbSliceData(*fields_.orbData), fields_.orbData->score,
                                        fields_.mode == graph::OrbGraphMode::expert, body_.image()},
                                       fields_.forPrint});
}

}  // namespace vx::views::graphs
