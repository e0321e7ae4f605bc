#pragma once

// Draws the body drawing of a pain-location marking with its numbered points, on screen and in
// the history: each point a red disc at its place on the shown drawing with its number in white
// (one digit: a disc of the label's width plus 2 around the point; two or more: a disc of
// two thirds of the label's width, shifted by (3, 2)). Stored points are 2.5 times their place in
// pixels of the drawing at full size.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QSizeF>

// The patient record completes the marking and its points.
#include "data_layer/models/patient.h"
#include "utils/constants/colors.h"

class QPainter;

namespace vx::views {

// Stored points lie in a frame 2.5 times the full drawing's pixels.
inline constexpr double storedUnitsPerPixel = 2.5;
// A new point closer than this (in stored units) to an existing one is not added.
inline constexpr double minimumPointDistance = 80;

// The place on a drawing shown at `shown` of a stored point of a drawing `full` pixels large
// (a missing coordinate counts as 0).
QPointF shownPosition(const PatientLocationIndicationPoint& point, QSizeF full, QSizeF shown);
// Whether a point of `points` lies closer than 80 stored units to `stored` (exactly 80 is far
// enough).
bool checkNewPointAlreadyExist(const QList<PatientLocationIndicationPoint>& points, QPointF stored);

class PatientLocationPointsPainter {
public:
  static inline const QColor pointColor = errorColor;
  static constexpr double labelSize = 11;

  // The geometry of one point's mark.
  struct Mark {
    QPointF centre;
    double radius;
    QPointF labelTopLeft;
    QString label;
  };

  PatientLocationPointsPainter(QImage image, QSizeF fullSize, QList<PatientLocationIndicationPoint> points);

  static QFont labelFont();
  // The marks of the points, in order.
  QList<Mark> marks() const;
  // The drawing at (0, 0) and the marks over it.
  void paint(QPainter& painter) const;

private:
  QImage image_;
  QSizeF fullSize_;
  QList<PatientLocationIndicationPoint> points_;
};

}  // namespace vx::views
