#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <array>

#include "core/graph/get_bar_data.h"
#include "painting/graph/five_element_layout.h"
#include "painting/graph/graph_types.h"

namespace vx::graph {

// The round five-element graph: the five element circles on a pentagon, each ringed by its
// channels' states and labelled with their abbreviations, the star picture over them and the
// element averages on white discs, centred in the box.
class FiveElementGraphPainter {
public:
  struct Inputs {
    GraphSize graphSize = GraphSize::responsiveOnGraphingScreen;
    bool halfSize = false;
    std::array<QString, 12> states;  // in the analysis's channel order (LU, PC, HT, ...)
    std::array<int, 5> averages{};  // Fire, Earth, Metal, Water, Wood
    QImage starPicture;  // null while not loaded
    bool operator==(const Inputs&) const = default;
  };

  // The inputs of an exam's five-element bar data (its analysis's states and its averages).
  static Inputs from(const GetBarData& data, GraphSize size, bool halfSize, const QImage& star);

  // The element circles alone, on a canvas of any size.
  static void paintCircles(QPainter& p, const QRectF& canvas, const std::array<QString, 12>& states);
  // The averages alone, on their canvas.
  static void paintAverages(QPainter& p, const QRectF& canvas, double scale, const std::array<int, 5>& averages);
  static void paint(QPainter& p, const QRectF& rect, const Inputs& in);
};

}  // namespace vx::graph
