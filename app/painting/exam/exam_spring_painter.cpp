/*
 * Turns a canvas size and a pressure into a list of coloured straight strokes and draws them. The
 * pressure sets the heights of the two plates, the coils are spaced between the plates, and the
 * pressure window picks the colour. The functions keep no state, and strokes() holds the whole
 * picture in canvas coordinates, which paint() only shifts to the box.
 */
#include "painting/exam/exam_spring_painter.h"

#include <QPainter>
#include <QPainterPath>

#include "utils/constants/colors.h"

namespace vx::exam {

namespace {

// The plates close in on the spring's middle by this much at each end.
double compression(QSizeF size, int pressure) {
  const double margin = size.height() / 10;
  // At pressure 100 each plate moves by a twelfth of the height between the margins: on a canvas
  // 120 high that is 96 / 12 = 8, so the plates stand at 20 and 100 instead of 12 and 108. The
  // pressure is not clamped.
  return (size.height() - 2 * margin) * pressure / 100.0 / 6 / 2;
}

}  // namespace

QColor ExamSpringPainter::colorFor(const Inputs& inputs) {
  const GraphingColor& colors = AppColor::graphing();
  if (inputs.pressure < inputs.low) return colors.low;
  if (inputs.pressure > inputs.high) return colors.high;
  return colors.normal;
}

QColor ExamSpringPainter::backColor(const QColor& front) {
  constexpr double keep = 0.7;
  return QColor::fromRgbF(float(front.redF() * keep), float(front.greenF() * keep), float(front.blueF() * keep),
                          front.alphaF());
}

double ExamSpringPainter::topOf(QSizeF size, int pressure) { return size.height() / 10 + compression(size, pressure); }

double ExamSpringPainter::bottomOf(QSizeF size, int pressure) {
  return size.height() - size.height() / 10 - compression(size, pressure);
}

std::array<CoilSegment, ExamSpringPainter::coils> ExamSpringPainter::coilSegments(QSizeF size, int pressure) {
  const double top = topOf(size, pressure);
  // Six pitches for five coils leave a full pitch between each plate and the middle of the nearest
  // coil. With plates at 12 and 108 the pitch is 16 and the slant 4, so the first coil falls from
  // 24 on the right to 32 on the left.
  const double pitch = (bottomOf(size, pressure) - top) / 6;
  const double slant = pitch / 4;
  const double left = size.width() / 2 - halfWidth;
  const double right = size.width() / 2 + halfWidth;
  std::array<CoilSegment, coils> segments;
  for (int k = 1; k <= coils; ++k)
    segments[std::size_t(k - 1)] = CoilSegment{right, top + k * pitch - slant, left, top + k * pitch + slant};
  return segments;
}

QList<ExamSpringPainter::Stroke> ExamSpringPainter::strokes(QSizeF size, const Inputs& inputs) {
  const QColor front = colorFor(inputs);
  const QColor back = backColor(front);
  const double top = topOf(size, inputs.pressure);
  const double bottom = bottomOf(size, inputs.pressure);
  const double left = size.width() / 2 - halfWidth;
  const double right = size.width() / 2 + halfWidth;
  const auto segments = coilSegments(size, inputs.pressure);

  QList<Stroke> out;
  // Behind the coils: from the top plate's left end down to the first coil, from each coil's end
  // up to the start of the next, and from the last coil to the bottom plate's right end.
  out.append({QLineF(left, top, segments[0].startX, segments[0].startY), back});
  for (std::size_t k = 0; k + 1 < segments.size(); ++k)
    out.append({QLineF(segments[k].endX, segments[k].endY, segments[k + 1].startX, segments[k + 1].startY), back});
  out.append({QLineF(segments.back().endX, segments.back().endY, right, bottom), back});
  // The front strokes follow the back ones so that they cover them where the ends meet.
  for (const CoilSegment& s : segments) out.append({QLineF(s.startX, s.startY, s.endX, s.endY), front});
  out.append({QLineF(left, top, right, top), front});
  out.append({QLineF(left, bottom, right, bottom), front});
  return out;
}

void ExamSpringPainter::paint(QPainter& painter, const QRectF& box, const Inputs& inputs) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(box.topLeft());
  for (const Stroke& stroke : strokes(box.size(), inputs)) drawLine(painter, stroke.line, stroke.color);
  painter.restore();
}

void ExamSpringPainter::drawLine(QPainter& painter, const QLineF& line, const QColor& color) {
  QPainterPath path(line.p1());
  path.lineTo(line.p2());
  painter.strokePath(path, QPen(color, strokeWidth));
}

}  // namespace vx::exam
