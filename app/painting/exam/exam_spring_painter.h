#pragma once

#include <QColor>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <array>

class QPainter;

namespace vx::exam {

// One coil of the spring: a slanted stroke from the right side down to the left side.
struct CoilSegment {
  double startX = 0;
  double startY = 0;
  double endX = 0;
  double endY = 0;
  bool operator==(const CoilSegment&) const = default;
};

// A coil spring standing upright in its canvas, squeezed from both ends in proportion to the
// probe's pressure and coloured by where the pressure lies against the pressure window: blue
// below it, red above it, green inside it (both bounds inside). The coils' back strokes are the
// colour darkened 30 % toward black; every stroke is 6 wide.
class ExamSpringPainter {
public:
  static constexpr double strokeWidth = 6;
  static constexpr int coils = 5;
  // Half the distance between the spring's two sides.
  static constexpr double halfWidth = 15;

  struct Inputs {
    int pressure = 0;  // raw probe units
    int low = 0;  // the pressure window, both bounds included
    int high = 255;
    bool operator==(const Inputs&) const = default;
  };

  // One straight stroke as drawn, in canvas coordinates.
  struct Stroke {
    QLineF line;
    QColor color;
    bool operator==(const Stroke&) const = default;
  };

  // The colour of the front strokes for `inputs`.
  static QColor colorFor(const Inputs& inputs);
  // The colour of the back strokes: `front` blended 30 % toward black.
  static QColor backColor(const QColor& front);

  // The top and bottom plates' heights on a canvas of `size` at `pressure`.
  static double topOf(QSizeF size, int pressure);
  static double bottomOf(QSizeF size, int pressure);
  static std::array<CoilSegment, coils> coilSegments(QSizeF size, int pressure);
  // Every stroke in drawing order: the back strokes first, then the coils and the two plates.
  static QList<Stroke> strokes(QSizeF size, const Inputs& inputs);

  // Draws the spring on a canvas of `box`'s size placed at its top left corner.
  static void paint(QPainter& painter, const QRectF& box, const Inputs& inputs);
  // Strokes one straight line as its own path.
  static void drawLine(QPainter& painter, const QLineF& line, const QColor& color);
};

}  // namespace vx::exam
