/*
 * Turns stored pain points into numbered discs over a drawing. shownPosition scales a stored point
 * to the shown image, marks() builds each disc and label from it, and paint() draws what marks()
 * returns, so geometry can be checked without a painter.
 */
#include "views/screens/drawers/patient_location_points_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "views/shared/theme/theme.h"

namespace vx::views {

QPointF shownPosition(const PatientLocationIndicationPoint& point, QSizeF full, QSizeF shown) {
  // An empty full size would divide by zero, so the point goes to the origin. Example: stored
  // (500, 250), full 400x200, shown 200x100 gives 500*200/(400*2.5) = 100 and 250*100/(200*2.5) =
  // 50.
  if (full.isEmpty()) return {};
  return QPointF(point.x.value_or(0) * shown.width() / (full.width() * storedUnitsPerPixel),
                 point.y.value_or(0) * shown.height() / (full.height() * storedUnitsPerPixel));
}

bool checkNewPointAlreadyExist(const QList<PatientLocationIndicationPoint>& points, QPointF stored) {
  for (const PatientLocationIndicationPoint& p : points) {
    const double dx = p.x.value_or(0) - stored.x();
    const double dy = p.y.value_or(0) - stored.y();
    // Offsets of 48 and 64 give exactly 80 and do not count as a clash.
    if (std::sqrt(dx * dx + dy * dy) < minimumPointDistance) return true;
  }
  return false;
}

PatientLocationPointsPainter::PatientLocationPointsPainter(QImage image, QSizeF fullSize,
                                                           QList<PatientLocationIndicationPoint> points)
    : image_(std::move(image)), fullSize_(fullSize), points_(std::move(points)) {}

QFont PatientLocationPointsPainter::labelFont() {
  QFont font(theme::fontFamily);
  font.setPixelSize(int(labelSize));
  return font;
}

QList<PatientLocationPointsPainter::Mark> PatientLocationPointsPainter::marks() const {
  const QFontMetricsF metrics(labelFont());
  QList<Mark> out;
  for (int i = 0; i < points_.size(); ++i) {
    const QString label = QString::number(i + 1);
    const QPointF c = shownPosition(points_[i], fullSize_, QSizeF(image_.size()));
    const double w = metrics.horizontalAdvance(label);
    // A label 6 wide gets radius 8; a two-digit one 12 wide gets 12/1.5 = 8, so the discs stay
    // alike in size.
    if (label.size() == 1) out << Mark{c, w + 2, QPointF(c.x() - 3, c.y() - 7), label};
    else out << Mark{c + QPointF(3, 2), w / 1.5, QPointF(c.x() - 4, c.y() - 6), label};
  }
  return out;
}

void PatientLocationPointsPainter::paint(QPainter& p) const {
  p.save();
  p.drawImage(QPointF(0, 0), image_);
  p.setRenderHint(QPainter::Antialiasing);
  const QFont font = labelFont();
  const QFontMetricsF metrics(font);
  p.setFont(font);
  for (const Mark& m : marks()) {
    p.setPen(Qt::NoPen);
    p.setBrush(pointColor);
    p.drawEllipse(m.centre, m.radius, m.radius);
    p.setPen(Qt::white);
    // drawText places the baseline, so the ascent is added to reach it from the label's top.
    p.drawText(m.labelTopLeft + QPointF(0, metrics.ascent()), m.label);
  }
  p.restore();
}

}  // namespace vx::views
