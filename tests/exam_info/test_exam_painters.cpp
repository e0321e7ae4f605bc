// The exam screen's drawings: the pressure spring's strokes and colours, the live chart's points
// and line, drawn into pictures and read back.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "painting/exam/exam_spring_painter.h"
#include "painting/exam/measurement_chart_painter.h"
#include "utils/constants/colors.h"

using vx::exam::ExamSpringPainter;
using vx::exam::MeasurementChartPainter;

namespace {

const QSizeF kCanvas(50, 110);  // the info bar's upright canvas
const QColor kBlue(0x45, 0x6E, 0xB5);
const QColor kGreen(0x5B, 0x8C, 0x5E);
const QColor kRed(0xE2, 0x4C, 0x43);

bool near(const QColor& a, const QColor& b, int tolerance = 2) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

QImage drawSpring(const ExamSpringPainter::Inputs& inputs) {
  QImage image(kCanvas.toSize(), QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  ExamSpringPainter::paint(painter, QRectF(QPointF(0, 0), kCanvas), inputs);
  return image;
}

}  // namespace

TEST(ExamSpring, TheColourFollowsThePressureAgainstTheWindowBoundsIncluded) {
  struct Case {
    int pressure, low, high;
    QColor colour;
  };
  const Case cases[] = {
      {0, 80, 200, kBlue},    {79, 80, 200, kBlue}, {80, 80, 200, kGreen},
      {200, 80, 200, kGreen}, {201, 80, 200, kRed}, {0, 0, 255, kGreen},  // an unrecognised level's window holds 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pressure << " in " << c.low << "-" << c.high);
    const auto strokes = ExamSpringPainter::strokes(kCanvas, {c.pressure, c.low, c.high});
    ASSERT_EQ(strokes.size(), 13);
    // Six back strokes in the colour darkened 30 % toward black, then five coils and two plates.
    const QColor back(int(std::lround(c.colour.red() * 0.7)), int(std::lround(c.colour.green() * 0.7)),
                      int(std::lround(c.colour.blue() * 0.7)));
    for (int i = 0; i < 6; ++i)
      EXPECT_TRUE(near(strokes[i].color, back, 1)) << i << " " << strokes[i].color.name().toStdString();
    for (int i = 6; i < 13; ++i) EXPECT_EQ(strokes[i].color.rgb(), c.colour.rgb()) << i;
    // What is drawn: the middle of the top plate in the front colour.
    const QImage picture = drawSpring({c.pressure, c.low, c.high});
    const int top = int(ExamSpringPainter::topOf(kCanvas, c.pressure));
    EXPECT_TRUE(near(picture.pixelColor(38, top), c.colour)) << picture.pixelColor(38, top).name().toStdString();
  }
}

TEST(ExamSpring, ThePlatesCloseInFromBothEndsWithThePressure) {
  const double margin = kCanvas.height() / 10;
  for (const int pressure : {0, 60, 120, 255}) {
    SCOPED_TRACE(pressure);
    const double squeeze = 0.8 * kCanvas.height() * pressure / 1200;
    EXPECT_NEAR(ExamSpringPainter::topOf(kCanvas, pressure), margin + squeeze, 1e-9);
    EXPECT_NEAR(ExamSpringPainter::bottomOf(kCanvas, pressure), kCanvas.height() - margin - squeeze, 1e-9);
    // The coils stay evenly spaced between the plates, each slanting down from right to left.
    const auto coils = ExamSpringPainter::coilSegments(kCanvas, pressure);
    const double pitch =
        (ExamSpringPainter::bottomOf(kCanvas, pressure) - ExamSpringPainter::topOf(kCanvas, pressure)) / 6;
    for (std::size_t k = 0; k < coils.size(); ++k) {
      EXPECT_DOUBLE_EQ(coils[k].startX, 40);
      EXPECT_DOUBLE_EQ(coils[k].endX, 10);
      EXPECT_NEAR(coils[k].endY - coils[k].startY, pitch / 2, 1e-9);
      if (k > 0) {
        EXPECT_NEAR(coils[k].startY - coils[k - 1].startY, pitch, 1e-9);
      }
    }
  }
}

TEST(ExamSpring, TheStrokesFormOneUnbrokenWireFromPlateToPlate) {
  const auto strokes = ExamSpringPainter::strokes(kCanvas, {90, 80, 200});
  const auto coils = ExamSpringPainter::coilSegments(kCanvas, 90);
  const double top = ExamSpringPainter::topOf(kCanvas, 90);
  const double bottom = ExamSpringPainter::bottomOf(kCanvas, 90);
  // Back strokes: the top plate's left end to coil 1, each coil's end to the next coil's start,
  // the last coil's end to the bottom plate's right end.
  EXPECT_EQ(strokes[0].line.p1(), QPointF(10, top));
  EXPECT_EQ(strokes[0].line.p2(), QPointF(coils[0].startX, coils[0].startY));
  for (std::size_t k = 1; k < coils.size(); ++k) {
    EXPECT_EQ(strokes[int(k)].line.p1(), QPointF(coils[k - 1].endX, coils[k - 1].endY));
    EXPECT_EQ(strokes[int(k)].line.p2(), QPointF(coils[k].startX, coils[k].startY));
  }
  EXPECT_EQ(strokes[5].line.p2(), QPointF(40, bottom));
  EXPECT_EQ(strokes[11].line, QLineF(10, top, 40, top));
  EXPECT_EQ(strokes[12].line, QLineF(10, bottom, 40, bottom));
}

TEST(ExamSpring, EveryStrokeIsSixWide) {
  // At pressure 0 the top plate lies at y 11: a stroke 6 wide covers rows 8 to 13 above the coils.
  const QImage picture = drawSpring({0, 80, 200});
  int rows = 0;
  for (int y = 0; y < 18; ++y) rows += near(picture.pixelColor(38, y), kBlue, 40) ? 1 : 0;
  EXPECT_EQ(rows, 6);
}

TEST(ExamChart, PointsRunFromTheOldestToTheThirdNewestReading) {
  struct Case {
    int readings;
    int points;
  };
  for (const Case c : {Case{0, 0}, Case{2, 0}, Case{3, 1}, Case{10, 8}, Case{33, 31}}) {
    SCOPED_TRACE(c.readings);
    QList<int> readings;
    for (int i = 0; i < c.readings; ++i) readings << 100 + i;
    const QList<QPointF> points = MeasurementChartPainter::graphData(readings);
    ASSERT_EQ(points.size(), c.points);
    for (int i = 0; i < c.points; ++i) EXPECT_EQ(points[i], QPointF(i, 100 + i));
  }
  // A full list spans the width exactly: its last point lies on the right edge.
  QList<int> full(33, 80);
  const QRectF plot(0, 0, 160, 100);
  EXPECT_DOUBLE_EQ(MeasurementChartPainter::toPlot(MeasurementChartPainter::graphData(full).last(), plot).x(), 160);
  EXPECT_DOUBLE_EQ(MeasurementChartPainter::toPlot(QPointF(0, 200), plot).y(), 0);
  EXPECT_DOUBLE_EQ(MeasurementChartPainter::toPlot(QPointF(0, 0), plot).y(), 100);
}

TEST(ExamChart, TheLineNeverSwingsPastItsPoints) {
  // A plateau and a sharp turn: a spline through them overshoots, a monotone one does not.
  const QList<QPointF> points = {{0, 80}, {10, 20}, {20, 20}, {30, 80}, {40, 50}, {50, 52}, {60, 20}};
  const QPainterPath line = MeasurementChartPainter::curve(points);
  for (int i = 0; i <= 600; ++i) {
    const QPointF at = line.pointAtPercent(i / 600.0);
    EXPECT_GE(at.y(), 20 - 1e-6) << at.x();
    EXPECT_LE(at.y(), 80 + 1e-6) << at.x();
  }
  // Between the plateau's two points the line stays flat.
  for (int i = 0; i <= 100; ++i) {
    const QPointF at = line.pointAtPercent(i / 100.0);
    if (at.x() > 10 && at.x() < 20) {
      EXPECT_NEAR(at.y(), 20, 1e-6);
    }
  }
}

TEST(ExamChart, AFullListIsDrawnAcrossTheBoxAndHighValuesStayInsideIt) {
  QImage image(200, 140, QImage::Format_ARGB32);
  image.fill(Qt::white);
  const QRectF box(20, 20, 160, 100);
  QList<int> readings(33, 100);
  for (int i = 20; i < 33; ++i) readings[i] = 400;  // far above the chart's top
  {
    QPainter painter(&image);
    MeasurementChartPainter::paint(painter, box, {MeasurementChartPainter::graphData(readings)});
  }
  const auto dark = [&](int x, int y) { return image.pixelColor(x, y).lightness() < 160; };
  // The line at 100 (half-way up) from the box's left edge, and cut off at the top.
  EXPECT_TRUE(dark(23, 70) || dark(23, 69) || dark(23, 71));
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < 19; ++y) ASSERT_FALSE(dark(x, y)) << x << "," << y;
  // Fewer than two points: no line, only the box.
  QImage empty(200, 140, QImage::Format_ARGB32);
  empty.fill(Qt::white);
  {
    QPainter painter(&empty);
    MeasurementChartPainter::paint(painter, box, {MeasurementChartPainter::graphData({100, 100, 100})});
  }
  for (int x = 25; x < 175; ++x) EXPECT_GT(empty.pixelColor(x, 70).lightness(), 240) << x;
  // The box's outline is light grey on both sides.
  for (int x : {20, 179}) EXPECT_TRUE(near(empty.pixelColor(x, 70), vx::lightGreyColor)) << x;
}
