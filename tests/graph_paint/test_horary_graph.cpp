#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "bar_data_support.h"
#include "graph_view_catalogue.h"
#include "painting/graph/horary_graph.h"
#include "painting/graph/painter_conventions.h"

using namespace vx;
using namespace vx::graph;
using vx::test::colourDistance;

namespace {

constexpr double unbounded = std::numeric_limits<double>::infinity();

// Horary bar data: twelve bars (display values) with their states, and the levels.
std::shared_ptr<GetBarData> horaryBars(const std::array<int, 12>& values, int low, int mean, int high, double scale,
                                       const char* state = "Normal") {
  auto data = test::uniformBars(3, 0, 0, low, mean, high, scale);
  for (int v : values) data->horaryBars.push_back(test::bar("LR", v, state));
  return data;
}

HoraryGraph::Inputs inputsOf(std::shared_ptr<const GetBarData> data, double scale) {
  HoraryGraph::Inputs in;
  in.customGraphSize = GraphSize::medium;
  in.barData = std::move(data);
  in.measurementScale = scale;
  return in;  // no pictures: only the chart is drawn
}

}  // namespace

TEST(HoraryGraphDimensions, FromConstraints) {
  struct Case {
    const char* what;
    QSizeF box;
    bool large;
    double outer, chart, label;
  };
  const Case cases[] = {
      {"graphing screen 1000 x 700", {1000, 700}, true, 670, 670 * 370.0 / 470, 20},
      {"narrower than the floor", {200, 150}, true, 250, 250 * 370.0 / 470, 15 * (250 * 370.0 / 470) / 370},
      {"small set in a small box", {200, 260}, false, 250, 250 * 250.0 / 300, 12.5},
      {"unbounded, large", {unbounded, unbounded}, true, 470, 370, 15},
      {"unbounded, small", {unbounded, std::nan("")}, false, 300, 250, 15},
      {"unbounded width, 400 high", {unbounded, 400}, true, 370, 370 * 370.0 / 470, 15 * (370 * 370.0 / 470) / 370},
      {"the legend's 150 come off the width", {580, 900}, true, 400, 400 * 370.0 / 470, 15 * (400 * 370.0 / 470) / 370},
      {"label size clamped up to 12", {280, 280}, false, 250, 250 * 250.0 / 300, 12.5},
  };
  for (const auto& c : cases) {
    const auto d = HoraryGraphDimensions::fromConstraints(c.box, c.large);
    EXPECT_NEAR(d.outerSize, c.outer, 1e-9) << c.what;
    EXPECT_NEAR(d.chartSize, c.chart, 1e-9) << c.what;
    EXPECT_NEAR(d.labelFontSize, std::clamp(c.label, 12.0, 20.0), 1e-9) << c.what;
    EXPECT_EQ(d.large, c.large) << c.what;
  }
  EXPECT_NEAR(HoraryGraphDimensions::fromConstraints({1000, 700}, true).chartSize, 527.45, 0.01);
  // Off the graphing screen the fixed sets apply, chosen by the legend flag.
  HoraryGraph::Inputs in;
  in.showLegend = true;
  EXPECT_EQ(HoraryGraph::dimensions(QRectF(0, 0, 2000, 2000), in), HoraryGraphDimensions::largeSet());
  in.showLegend = false;
  EXPECT_EQ(HoraryGraph::dimensions(QRectF(0, 0, 2000, 2000), in), HoraryGraphDimensions::smallSet());
}

// The level circles share the sectors' scale: a channel at the mean reaches the green circle,
// and a level of 200 is the chart's edge.
TEST(HoraryGraph, LevelCirclesOnTheSectorsScale) {
  struct Case {
    double scale;
    int low, mean, high;
    double meanRadiusOfHalfSide;  // the mean circle's radius as a fraction of the chart's radius
  };
  const Case cases[] = {{100, 40, 50, 60, 0.5}, {200, 86, 100, 114, 0.5}, {200, 0, 0, 0, 0}, {100, 90, 100, 110, 1}};
  for (const auto& c : cases) {
    const auto data = horaryBars({}, c.low, c.mean, c.high, c.scale);
    const double chart = 370;
    const auto circles = HoraryGraph::levelCircles(*data, c.scale, chart);
    ASSERT_EQ(circles.size(), 3u);
    EXPECT_NEAR(circles[1].radius(chart), c.meanRadiusOfHalfSide * chart / 2, 1e-9) << c.scale << " " << c.mean;
    // Low, mean, high in their colours mixed 15 % toward white.
    EXPECT_EQ(circles[0].color, mixedTowardWhite(AppColor::graphing().low, 0.15));
    EXPECT_EQ(circles[1].color, mixedTowardWhite(AppColor::graphing().normal, 0.15));
    EXPECT_EQ(circles[2].color, mixedTowardWhite(AppColor::graphing().high, 0.15));
    EXPECT_LT(circles[0].radius(chart), circles[2].radius(chart) + (c.low == c.high ? 1e-9 : 0));
  }
  // A diameter of 0 takes the canvas width.
  EXPECT_DOUBLE_EQ((HoraryMeanCirclePainter{100, 0, Qt::red}.radius(300)), 75);
  EXPECT_TRUE((HoraryMeanCirclePainter{100, 0, Qt::red}.shouldRepaint({100, 0, Qt::blue})));
  EXPECT_TRUE((HoraryMeanCirclePainter{100, 0, Qt::red}.shouldRepaint({101, 0, Qt::red})));
  EXPECT_FALSE((HoraryMeanCirclePainter{100, 0, Qt::red}.shouldRepaint({100, 0, Qt::red})));
}

// Pixels: every channel at the mean fills its sector exactly to the green circle; a value of 60 on
// the scale "100" reaches six tenths of the radius.
TEST(HoraryGraph, SectorsReachTheirValuesAndTheMeanCircle) {
  test::graph_views::loadGraphFonts();
  struct Case {
    double scale;
    int value, mean;
    double fraction;  // of the chart radius
  };
  for (const auto& c : {Case{100, 60, 60, 0.6}, Case{200, 100, 100, 0.5}, Case{200, 150, 100, 0.75}}) {
    std::array<int, 12> values;
    values.fill(c.value);
    const auto data = horaryBars(values, c.mean - 10, c.mean, c.mean + 10, c.scale);
    const auto in = inputsOf(data, c.scale);
    const QRectF box(0, 0, 330, 330);
    const QImage image = test::paintedImage(box.size().toSize(), [&](QPainter& p) { HoraryGraph::paint(p, box, in); });
    const double radius = HoraryGraphDimensions::smallSet().chartSize / 2;
    const double r = c.fraction * radius;
    const QPointF centre = box.center();
    // Sector 1's middle, away from the labels (which sit at about two thirds of the radius).
    const double angle = HoraryGraph::sectorStart(1) + std::numbers::pi / 12 + 0.15;
    const auto at = [&](double distance) {
      const QPointF p = polarPoint(centre, distance, angle);
      return image.pixelColor(int(p.x()), int(p.y()));
    };
    EXPECT_LE(colourDistance(at(r - 3), AppColor::graphing().normal), 6) << c.scale << " " << c.value;
    EXPECT_GT(colourDistance(at(r + 3), AppColor::graphing().normal), 30) << c.scale << " " << c.value;
    const auto circles = HoraryGraph::levelCircles(*data, c.scale, radius * 2);
    if (c.value == c.mean) {
      EXPECT_NEAR(circles[1].radius(radius * 2), r, 1e-9);
    }
  }
}

TEST(HoraryGraph, LabelsOnOneRingAboutTwoThirdsOut) {
  const std::array<int, 12> varied = {61, 76, 90, 94, 135, 115, 75, 111, 106, 110, 102, 134};
  std::array<int, 12> same;
  same.fill(50);
  for (const auto& values : {varied, same}) {
    const auto data = horaryBars(values, 0, 0, 0, 200);
    const auto radii = HoraryGraph::labelRadii(data->horaryBars, 100);
    ASSERT_EQ(radii.size(), 12u);
    for (double r : radii) {
      EXPECT_GE(r, 100 * 100.0 / 151 - 1e-9);
      EXPECT_LE(r, 100 * 101.0 / 151 + 1e-9);
    }
  }
  // Labels keep the display value; only the sectors are doubled on the scale "100".
  EXPECT_DOUBLE_EQ(HoraryGraph::onFullScale(60, 100), 120);
  EXPECT_DOUBLE_EQ(HoraryGraph::onFullScale(60, 200), 60);
  // The sectors begin at the top and go clockwise.
  EXPECT_DOUBLE_EQ(HoraryGraph::sectorStart(0), -std::numbers::pi / 2);
  EXPECT_DOUBLE_EQ(HoraryGraph::sectorStart(3), 0);
}
