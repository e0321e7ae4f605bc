#pragma once

#include <QMarginsF>
#include <QPageSize>

namespace vx::print {

// The page of a printed document: its size and margins, in points.
struct PageFormat {
  QPageSize pageSize = QPageSize(QPageSize::Letter);
  QMarginsF margins;

  // US Letter, 612 by 792 points, with 72-point margins on all four sides.
  static PageFormat letter();
};

}  // namespace vx::print
