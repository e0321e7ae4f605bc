/*
 * Computes the spine diagram's geometry without painting anything. Sizes flow one way: the fitted
 * picture's height sets the label font, the font sets the column width and row height, and these
 * place each leader and text box. Text is measured through the caller's function, so the result
 * depends only on the arguments and the label table.
 */
#include "painting/graph/spine_diagram_layout.h"

#include <algorithm>
#include <cmath>

#include "painting/graph/back_spinal_tables.h"

namespace vx::graph {

SpineDiagramLayout SpineDiagramLayout::of(double width, std::optional<double> height, std::optional<QSizeF> pictureSize,
                                          bool report, double baseFontSize,
                                          const std::function<double(const QString&, double)>& measure) {
  SpineDiagramLayout l;
  const double W = width;
  const double H = height.value_or(420);
  const QSizeF box(std::max(W - 82, 0.0), H);
  // Half the width, since only the left half is shown; an unknown or empty size becomes a unit
  // square, which keeps the divisions below defined.
  const QSizeF source = pictureSize && pictureSize->width() > 0 && pictureSize->height() > 0
                            ? QSizeF(pictureSize->width() / 2, pictureSize->height())
                            : QSizeF(1, 1);
  const double fit = std::min(box.width() / source.width(), box.height() / source.height());
  const double w = source.width() * fit;
  const double h = source.height() * fit;
  const double x0 = report ? 0 : (box.width() - w) / 2;
  const double y0 = report ? 0 : (H - h) / 2;
  l.picture = QRectF(x0, y0, w, h);

  const double f = baseFontSize;
  // At a base of 16 and a picture 420 high, 420 / 640 is about 0.66, giving 10.5. The inner min
  // keeps the lower bound from passing the upper one when the base is below 9.
  l.labelFontSize = std::clamp(f * std::clamp(h / 640, 0.55, 1.0), std::min(9.0, f), f);
  l.s = std::clamp(l.labelFontSize / 16, 0.55, 1.0);
  double widest = 0;
  for (const SpineDiagramLabel& label : spineDiagramLabels())
    widest = std::max(widest, std::ceil(measure(label.text, l.labelFontSize)));
  l.labelColumnWidth = std::max(62 * l.s, widest);
  l.rowHeight = std::max(l.labelFontSize + 4, 12.0);
  // In a narrow box the column moves left, even over the picture, to keep its right edge 4 inside
  // the width.
  l.labelColumnX = std::min(x0 + w + 48 * l.s, W - l.labelColumnWidth - 4);

  for (const SpineDiagramLabel& label : spineDiagramLabels()) {
    const double x = x0 + label.leaderStart * w;
    const double top = y0 + label.vertical * h - l.rowHeight / 2;
    // A vertebra start right of the column gets a leader of no width, and its text then begins at
    // that start.
    const double leader = std::max(l.labelColumnX - x, 0.0);
    l.labels.push_back(
        {label.text, QRectF(x, top, leader, l.rowHeight), QRectF(x + leader, top, l.labelColumnWidth, l.rowHeight)});
  }
  return l;
}

std::optional<std::pair<QPointF, QPointF>> SpineDiagramLayout::leaderLine(const QRectF& leader) {
  // A box 3 wide or less would put the line's end at or before its start.
  if (leader.width() - 2 <= 1) return std::nullopt;
  const double y = leader.top() + leader.height() / 2;
  return std::pair(QPointF(leader.left() + 1, y), QPointF(leader.left() + leader.width() - 2, y));
}

}  // namespace vx::graph
