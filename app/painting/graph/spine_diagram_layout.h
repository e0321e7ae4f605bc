#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace vx::graph {

// Where the spine picture and its sixteen labels go in a box W wide and H high (420 when the
// height is unbounded). The picture box leaves 82 at the right; only the left half of the
// background is shown, fitted into that box (centred on screen, at the top-left in reports). The
// labels' size follows the picture's height; each label is a leader line from its vertebra to the
// label column, then its text.
struct SpineDiagramLayout {
  QRectF picture;  // x0, y0, w, h
  double labelFontSize = 0;
  double s = 0;  // label scale: the font size over 16, within 0.55 .. 1
  double labelColumnWidth = 0;
  double rowHeight = 0;
  double labelColumnX = 0;

  struct Label {
    QString text;
    QRectF leader;  // the leader's box; the line runs at half its height
    QRectF textBox;
  };
  std::vector<Label> labels;

  // `baseFontSize`: the label style's own size (16 on screen, the print paragraph's in reports);
  // `pictureSize`: the background's size in pixels, when known; `measure`: the width of a label
  // on one line at a font size (weight 600).
  static SpineDiagramLayout of(double width, std::optional<double> height, std::optional<QSizeF> pictureSize,
                               bool report, double baseFontSize,
                               const std::function<double(const QString&, double)>& measure);

  // The leader line of a label: from x 1 to the box's width minus 2, at half its height; none
  // when the box is too short for it.
  static std::optional<std::pair<QPointF, QPointF>> leaderLine(const QRectF& leader);
};

}  // namespace vx::graph
