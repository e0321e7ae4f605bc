#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <vector>

#include "core/graph/orb_slices.h"

namespace vx::graph {

// The ring of the circular O.R.B. chart: the slices around the hub with the score, the channel
// names along the ring and the body picture beneath, in a square (or any) canvas.
class OrbCirclePainter {
public:
  struct Inputs {
    std::vector<OrbSliceData> slices;  // drawn in list order, clockwise from straight up
    int score = 0;
    bool expert = false;  // slices filled by balance and coloured by state
    QImage bodyImage;  // null while not loaded

    bool operator==(const Inputs&) const = default;
  };

  static void paint(QPainter& p, const QRectF& rect, const Inputs& in);
};

}  // namespace vx::graph
