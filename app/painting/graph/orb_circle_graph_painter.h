#pragma once

#include <QPainter>
#include <QRectF>

#include "painting/graph/orb_circle_painter.h"

namespace vx::graph {

// The circular O.R.B. view: the score scale, a gap and the ring, laid out from the box it fills
// (OrbCircleLayout). The colour legend of the expert drawing is a view of its own, placed over the
// box's top-right corner by the caller.
class OrbCircleGraphPainter {
public:
  struct Inputs {
    OrbCirclePainter::Inputs ring;
    bool forPrint = false;
    bool operator==(const Inputs&) const = default;
  };

  static void paint(QPainter& p, const QRectF& rect, const Inputs& in);
};

}  // namespace vx::graph
