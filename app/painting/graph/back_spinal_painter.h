#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>
#include <vector>

#include "painting/graph/back_spinal_tables.h"

namespace vx::graph {

// The pictures of the spine diagram, decoded: the background (null when it could not be loaded),
// its size in pixels when known, and the vertebra overlays in the order they were asked for.
struct SpinePictures {
  QImage background;
  std::optional<QSizeF> backgroundSize;
  std::vector<QImage> overlays;
  bool operator==(const SpinePictures&) const = default;
};

// The spine picture with its sixteen labels and leader lines.
class SpineDiagramPainter {
public:
  struct Inputs {
    SpinePictures pictures;
    bool report = false;  // print label style, picture at the top-left, nothing clipped
    bool operator==(const Inputs&) const = default;
  };
  static void paint(QPainter& p, const QRectF& rect, const Inputs& in);
};

// The "Associated Channels" and "Associated Muscles" columns. Their heights follow the width they
// wrap to; the screen layout scrolls them.
class BackSpinalColumnsPainter {
public:
  enum class Column { channels, muscles };
  // The column's height when it is `width` wide (its insets included).
  static double height(const BackSpinalRows& rows, Column column, bool report, double width);
  // Paints the column from the rect's top-left corner at the rect's width; returns its height.
  static double paint(QPainter& p, const QRectF& rect, const BackSpinalRows& rows, Column column, bool report);
};

// The musculoskeletal graph, one part of it or all three: on screen the spine beside the scrolled
// columns; in reports one piece alone. A message (a failed picture load) replaces the drawing.
class BackSpinalGraphPainter {
public:
  struct Inputs {
    BackSpinalReportPart part = BackSpinalReportPart::full;
    bool report = false;  // a report template was given
    BackSpinalRows rows;
    SpinePictures pictures;
    std::optional<double> reportSpineHeight;  // 420 when not given
    double columnsScroll = 0;  // how far the screen layout's columns are scrolled
    std::optional<QString> message;
    bool operator==(const Inputs&) const = default;
  };

  static double reportSpineHeight(const Inputs& in) { return in.reportSpineHeight.value_or(420); }

  // Where the screen layout puts the spine and the columns in a box.
  struct FullLayout {
    QRectF spine;
    QRectF divider;
    QRectF columns;  // the scrolled viewport
  };
  static FullLayout fullLayout(const QRectF& box);
  // How high the scrolled columns are at that viewport width.
  static double columnsContentHeight(const BackSpinalRows& rows, bool report, double width);

  static void paint(QPainter& p, const QRectF& rect, const Inputs& in);
};

}  // namespace vx::graph
