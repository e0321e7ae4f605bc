/*
 * Paints bar charts into in-memory images and compares pixels with the colours expected at points
 * taken from the chart's layout, next to tests of the rules for axes, levels, sizes, hits and
 * fonts that need no painting. A pixel test builds its bar data, wraps it with chart(), paints it
 * with render() and asks GraphBarChart::layout for the geometry. Both calls must get the same box
 * and inputs, or the sampled points no longer lie on the drawing. Colours are compared with a
 * tolerance, because edges and translucent fills blend with what lies under them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "bar_data_support.h"
#include "graph_view_catalogue.h"
#include "painting/graph/bar_graph_views.h"
#include "painting/graph/graph_bar_chart.h"
#include "painting/graph/left_right_small_text.h"
#include "painting/graph/painter_conventions.h"

using namespace vx;
using namespace vx::graph;
using vx::test::colourDistance;
using vx::test::overWhite;
using vx::test::paintedImage;

namespace {

// A height of 720 lies in the range below 800 where the level labels get a margin of 20; the test
// of the red label depends on that when it looks 10 above the line.
const ScreenScale screen720 = ScreenScale::ofWindow({1280, 720});
const QRectF chartBox(0, 0, 600, 400);

// The defaults put the axis maximum at 205 (scale 200 on the graphing screen), which is the
// divisor the bar height test writes out. The braces fill Inputs by position, so the order here
// has to follow its members.
GraphBarChart::Inputs chart(std::shared_ptr<const GetBarData> data, GraphType type, bool left,
                            GraphSize size = GraphSize::responsiveOnGraphingScreen, double scale = 200) {
  return {left, std::move(data), type, size, scale, screen720};
}

// The image starts at 0,0 whatever the box is, so a layout coordinate is also a pixel coordinate
// only while the box starts at 0,0 too, as each box passed here does.
QImage render(const GraphBarChart::Inputs& in, const QRectF& box = chartBox) {
  test::graph_views::loadGraphFonts();
  return paintedImage(box.size().toSize(), [&](QPainter& p) { GraphBarChart::paint(p, box, in); });
}

// The pixel of the rows around y nearest to `colour`, as its distance; a 1.5 wide line covers at
// least nine tenths of one of them.
int closestInRows(const QImage& image, int x, double y, const QColor& colour) {
  // Starts at the cap of 255, so a larger distance is reported as 255. The caller keeps x and the
  // three rows inside the image, as no bounds are checked here.
  int best = 255;
  for (int row = int(std::floor(y)) - 1; row <= int(std::floor(y)) + 1; ++row)
    best = std::min(best, colourDistance(image.pixelColor(x, row), colour));
  return best;
}

// The level colour a line at y shows: the one of low, mean and high that its rows come nearest.
QColor lineColourAt(const QImage& image, int x, double y) {
  const GraphingColor& c = AppColor::graphing();
  QColor best = c.low;
  // The comparison is strict, so on a tie the earlier of low, mean and high stays. The 25 allowed
  // below is what tells a real line from bare background, since some level is always the nearest.
  for (const QColor& level : {c.low, c.normal, c.high})
    if (closestInRows(image, x, y, level) < closestInRows(image, x, y, best)) best = level;
  EXPECT_LE(closestInRows(image, x, y, best), 25) << "no line at " << y;
  return best;
}

int pixelsNear(const QImage& image, const QRectF& rect, const QColor& colour, int tolerance) {
  int count = 0;
  // The rectangle grows to whole pixels and is then cut to the image, so an area partly outside is
  // counted only where it overlaps, and one wholly outside gives 0. QRect's right and bottom are
  // the last pixels inside, hence the <= in both loops.
  const QRect r = rect.toAlignedRect().intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) count += colourDistance(image.pixelColor(x, y), colour) <= tolerance;
  return count;
}

}  // namespace

TEST(BarChartAxis, EndsAndLabelsByScaleAndSize) {
  struct Case {
    double scale;
    GraphSize size;
    double maximum;
    int step, first, last;
    std::size_t count;
  };
  // The maximum leaves room above the scale: 103 for 100 and 205 for 200, but 120 and 240 on mini.
  // Labels still stop at the scale, so 0 to 100 by 10 makes 11 of them and 0 to 200 by 25 makes 9.
  const Case cases[] = {
      {100, GraphSize::responsiveOnGraphingScreen, 103, 10, 0, 100, 11},
      {200, GraphSize::medium, 205, 25, 0, 200, 9},
      {100, GraphSize::mini, 120, 10, 0, 100, 11},  // 110 and 120 hidden below a maximum of 200
      {200, GraphSize::mini, 240, 25, 0, 200, 9},  // 225 hidden above 200
      {200, GraphSize::thumbnail, 205, 25, 0, 200, 9},
  };
  for (const auto& c : cases) {
    const BarChartAxis axis = barChartAxis(c.scale, c.size);
    EXPECT_DOUBLE_EQ(axis.maximum, c.maximum) << c.scale << " " << memberName(c.size).toStdString();
    EXPECT_EQ(axis.labelStep, c.step);
    const auto labels = valueAxisLabels(axis);
    // Stops the test on a wrong count, so that front() and back() below are not called on an empty
    // list.
    ASSERT_EQ(labels.size(), c.count) << c.scale << " " << memberName(c.size).toStdString();
    EXPECT_EQ(labels.front(), c.first);
    EXPECT_EQ(labels.back(), c.last);
  }
}

TEST(BarChartLevels, LineAndLabelPrecedenceWhenLevelsCoincide) {
  const QColor blue = AppColor::graphing().low, green = AppColor::graphing().normal, red = AppColor::graphing().high;
  struct Case {
    int low, mean, high, value;
    std::optional<QColor> line;
    std::optional<LevelLabel> label;
  };
  // Lines and labels resolve a tie in opposite directions: the line takes the first match of low,
  // mean, high, the label the first of high, mean, low. With 90, 100, 100 the value 100 therefore
  // gets the mean's green line but the high label, and a value on no level, such as 101, gets
  // neither.
  const Case cases[] = {
      {86, 100, 114, 86, blue, LevelLabel::low},    {86, 100, 114, 100, green, LevelLabel::mean},
      {86, 100, 114, 114, red, LevelLabel::high},   {86, 100, 114, 101, std::nullopt, std::nullopt},
      {100, 100, 100, 100, blue, LevelLabel::high},  // offset 0: a blue line and a red label
      {90, 100, 100, 100, green, LevelLabel::high}, {100, 100, 110, 100, blue, LevelLabel::mean},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(levelLineColor(c.value, c.low, c.mean, c.high), c.line) << c.low << " " << c.mean << " " << c.high;
    EXPECT_EQ(levelLabelAt(c.value, c.low, c.mean, c.high), c.label) << c.low << " " << c.mean << " " << c.high;
  }
  // The labels' separating margin by screen height.
  for (auto [height, margin] : {std::pair{700.0, 20.0}, {799.0, 20.0}, {800.0, 10.0}, {1250.0, 10.0}, {1251.0, 0.0}})
    EXPECT_DOUBLE_EQ(levelLabelMargin(height), margin) << height;
}

TEST(BarChartPixels, MeanLineInGreenAtItsRow) {
  // Bars of 0 leave the plot free, so the centre column meets only level lines and background. The
  // levels are 14 apart, up to 27 pixels in a box of 400 (14 / 205 x 400), so the three rows read
  // for one line never reach the next.
  const auto data = test::uniformBars(0, 6, 0, 86, 100, 114);
  const auto in = chart(data, GraphType::baseline, false);
  const QImage image = render(in);
  const auto l = GraphBarChart::layout(chartBox, in);
  const int x = int(l.plot.center().x());
  EXPECT_EQ(lineColourAt(image, x, l.yOf(100)), AppColor::graphing().normal);
  EXPECT_EQ(lineColourAt(image, x, l.yOf(86)), AppColor::graphing().low);
  EXPECT_EQ(lineColourAt(image, x, l.yOf(114)), AppColor::graphing().high);
  // Halfway between two lines there is only the plot's background.
  EXPECT_LE(colourDistance(image.pixelColor(x, int(l.yOf(107))), overWhite(AppColor::graphing().band, 0.15)), 2);
}

TEST(BarChartPixels, NormalOffsetZeroDrawsABlueLineAndARedLabel) {
  const auto data = test::uniformBars(0, 6, 0, 100, 100, 100);
  const auto in = chart(data, GraphType::baseline, false);
  const QImage image = render(in);
  const auto l = GraphBarChart::layout(chartBox, in);
  const int x = int(l.plot.center().x());
  EXPECT_EQ(lineColourAt(image, x, l.yOf(100)), AppColor::graphing().low);
  // The one label: red, lifted by half its doubled margin (screen height 720), in the level strip.
  const double stripCentre = l.plot.right() + GraphBarChart::sideStrip / 2;
  // A window of 3 by 6 centred 10 above the line, which is half of the margin of 20. It covers at
  // least 18 pixels, of which more than 10 must be red, so a label left at the line's own height
  // would miss it.
  const QRectF labelArea(stripCentre - 12, l.yOf(100) - 10 - 3, 3, 6);
  EXPECT_GT(pixelsNear(image, labelArea, AppColor::graphing().high, 10), 10);
  // The whole strip beside the plot is searched, because the low and mean labels have to be absent
  // and not just hidden behind the red one.
  EXPECT_EQ(pixelsNear(image, QRectF(l.plot.right(), 0, 30, 400), AppColor::graphing().normal, 30), 0);
  EXPECT_EQ(pixelsNear(image, QRectF(l.plot.right(), 0, 30, 400), AppColor::graphing().low, 30), 0);
}

TEST(BarChartPixels, BarTopsStandAtTheirValues) {
  for (int value : {20, 60, 100, 150, 200}) {
    // Levels of 10 to 12 keep the lines well below the lowest bar top, 20, so neither sample
    // around a top can land on a line.
    auto data = test::uniformBars(0, 6, value, 10, 11, 12);
    const auto in = chart(data, GraphType::baseline, true);
    const QImage image = render(in);
    const auto l = GraphBarChart::layout(chartBox, in);
    for (int group : {0, 3, 5}) {
      const QRectF bar = l.barRect(group, 1, value);
      // Written out by hand, so the layout is checked against the axis rule and not against
      // itself: a value of 100 reaches 100 / 205 of the plot's height.
      EXPECT_NEAR(bar.top(), l.plot.bottom() - value / 205.0 * l.plot.height(), 1e-9);
      const int x = int(bar.center().x());
      // Cutting to whole rows keeps both samples clear of the blended edge: the row of top + 2
      // begins more than 1 pixel inside the bar, and the row of top - 1.5 ends at least half a
      // pixel above it.
      EXPECT_LE(colourDistance(image.pixelColor(x, int(bar.top() + 2)), AppColor::graphing().normal), 12)
          << value << " group " << group;
      EXPECT_LE(colourDistance(image.pixelColor(x, int(bar.top() - 1.5)), overWhite(AppColor::graphing().band, 0.15)),
                3)
          << value << " group " << group;
    }
  }
}

TEST(BarChartPixels, OverrideMarkerAboveAShortBarAndWhiteInsideATallOne) {
  test::graph_views::loadGraphFonts();
  // Geometry: a bar of 0 lifts the marker 10 above its letter; from 15 on it sits on the letter.
  struct Case {
    double value;
    double lift;
  };
  // Below 15 the lift is the value plus 10, so 14 gives 24, which keeps the marker 10 above the
  // bar's top value; 14 and 15 stand on either side of the switch.
  for (const auto& c : {Case{0, 10}, Case{14, 24}, Case{15, 0}, Case{80, 0}}) {
    const LeftRightSmallText label{QStringLiteral("L"), c.value, true};
    const QPointF foot(50, 100);
    // The foot is where the letter's line of text ends, so its top lies one line height higher.
    const double letterTop = 100 - textLineHeight(LeftRightSmallText::fontSize, 400);
    EXPECT_NEAR(label.markerRect(foot)->bottom(), letterTop - c.lift, 1e-9) << c.value;
  }
  // Without the override flag there is no rectangle at all, so callers must test the optional
  // before using it.
  EXPECT_FALSE((LeftRightSmallText{QStringLiteral("R"), 0, false}.markerRect({0, 0})));

  // Pixels: navy over the plot for the short bar, white over the bar colour for the tall one.
  auto data = test::uniformBars(0, 6, 80, 10, 11, 12);
  // Group 0 gets the short flagged bar and group 1 the tall one; group 2 keeps its uniform
  // unflagged bar and serves as the counterexample.
  data->firstLeft[0] = test::bar("LU", 0, "Normal", true);
  data->firstLeft[1] = test::bar("PC", 80, "Normal", true);
  const auto in = chart(data, GraphType::baseline, true);
  const QImage image = render(in);
  const auto l = GraphBarChart::layout(chartBox, in);
  // Finds where a marker would stand for a group and value, whether or not the chart drew one: the
  // label is built with the flag set, so the optional is filled and the last check can look over
  // an unflagged bar. The right label is passed only because the feet are worked out for the pair.
  const auto markerOf = [&](int group, double value) {
    const LeftRightSmallText label{QStringLiteral("L"), value, true};
    const LeftRightSmallText right{QStringLiteral("R"), 80, false};
    return *label.markerRect(GraphBarChart::sideLabelFeet(l, group, label, right).first);
  };
  EXPECT_GT(pixelsNear(image, markerOf(0, 0), AppColor::graphing().text, 60), 2);
  EXPECT_GT(pixelsNear(image, markerOf(1, 80), Qt::white, 60), 2);
  // Excludes a marker drawn in the wrong colour, which the count of white pixels alone would not
  // notice.
  EXPECT_EQ(pixelsNear(image, markerOf(1, 80), AppColor::graphing().text, 60), 0);
  // A bar without the flag has no marker over it.
  EXPECT_EQ(pixelsNear(image, markerOf(2, 80), Qt::white, 60), 0);
}

TEST(BarChartPixels, ElementBandsFilledToTheAverages) {
  auto data = test::uniformBars(4, 12, 0, 10, 11, 12);
  data->elementAverages = {{"Wood", 50},   {"Emperor Fire", 150}, {"Minister Fire", 0},
                           {"Earth", 120}, {"Metal", 205},        {"Water", 80}};
  const auto in = chart(data, GraphType::byElement, true, GraphSize::medium);
  const QRectF box(0, 0, 900, 400);
  const QImage image = render(in, box);
  const auto l = GraphBarChart::layout(box, in);
  // The six columns share the width left after 30 on each side: (900 - 60) / 6 = 140. Sampling a
  // quarter into a column puts Wood at x = 65 and Emperor Fire at x = 205.
  const double column = (box.width() - 60) / 6;
  const char* names[] = {"Wood", "Emperor Fire", "Minister Fire", "Earth", "Metal", "Water"};
  const int averages[] = {50, 150, 0, 120, 205, 80};
  for (int i = 0; i < 6; ++i) {
    const QColor colour = GraphingColor::elementColor(names[i]);
    const int x = int(30 + (i + 0.25) * column);
    const double y = l.yOf(averages[i]);
    // An average of 0 has no full colour to sample, and one of 205, the axis maximum, fills the
    // column to the top and leaves no faded part. Each of these is therefore checked on one side
    // only.
    if (averages[i] > 0) {
      EXPECT_LE(colourDistance(image.pixelColor(x, int(y + 3)), colour), 2) << names[i];
    }
    if (averages[i] < 205) {
      EXPECT_LE(colourDistance(image.pixelColor(x, int(y - 3)), overWhite(colour, 0.4)), 2) << names[i];
    }
    // The header cell above the column is the faded colour.
    EXPECT_LE(colourDistance(image.pixelColor(x, 12), overWhite(colour, 0.4)), 2) << names[i];
  }
}

TEST(BarChartPixels, ThumbnailShowsOnlyBarsOverItsBackground) {
  auto data = test::uniformBars(0, 6, 0, 90, 100, 110);
  // The values run from an empty bar to the axis maximum of 205, and the right bars take them in
  // reverse. The levels of 90 to 110 would cross the middle of the 30 high plot if they were
  // drawn.
  const int values[] = {30, 205, 100, 0, 150, 60};
  for (int i = 0; i < 6; ++i) {
    data->firstLeft[i] = test::bar("LU", values[i], i % 2 ? "High" : "Low");
    data->firstRight[i] = test::bar("LU", values[5 - i], "Split");
  }
  const QRectF box(0, 0, 90, 30);
  const auto in = chart(data, GraphType::baseline, true, GraphSize::thumbnail);
  const QImage image = render(in, box);
  const auto l = GraphBarChart::layout(box, in);
  EXPECT_EQ(l.plot, box);  // no title strip at all
  const QColor background = overWhite(AppColor::graphing().band, 0.15);
  int foreign = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      bool inBar = false;
      // A pixel belongs to a bar if its centre lies within 1 of the bar's rectangle, which excuses
      // blended edges. The right bar has to use values[5 - g], the same reversal as in the data
      // above, or real bars would count as foreign.
      for (int g = 0; g < 6 && !inBar; ++g)
        for (int side = 0; side < 2 && !inBar; ++side)
          inBar = l.barRect(g, side, side ? values[5 - g] : values[g])
                      .adjusted(-1, -1, 1, 1)
                      .contains(QPointF(x + 0.5, y + 0.5));
      if (!inBar && colourDistance(image.pixelColor(x, y), background) > 2) ++foreign;
    }
  }
  EXPECT_EQ(foreign, 0) << "no level line, axis, label or title on a thumbnail";
}

TEST(BarChartHits, BarGroupUnderAPointWithTheTouchSlop) {
  auto data = test::uniformBars(0, 6, 100, 10, 11, 12);
  const auto in = chart(data, GraphType::baseline, true);
  const auto l = GraphBarChart::layout(chartBox, in);
  const QRectF bar = l.barRect(2, 1, 100);
  struct Case {
    QPointF point;
    std::optional<int> group;
  };
  // The reach around a bar ends between 3.9 and 4.5 pixels, sideways and upwards alike. The last
  // point is inside the plot but far above bars that reach only 100 / 205 of its height, so being
  // in a group's column is not enough.
  const Case cases[] = {
      {bar.center(), 2},
      {{bar.right() + 3.9, bar.center().y()}, 2},
      {{bar.right() + 4.5, bar.center().y()}, std::nullopt},
      {{bar.center().x(), bar.top() - 3.9}, 2},
      {{bar.center().x(), bar.top() - 4.5}, std::nullopt},
      {{l.barRect(0, 0, 100).left() - 3, l.plot.bottom() - 1}, 0},
      {{l.plot.center().x(), l.plot.top() + 2}, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GraphBarChart::barGroupAt(chartBox, in, c.point), c.group) << c.point.x() << "," << c.point.y();
}

TEST(BarGraphLayout, SizeRulesOfTheViews) {
  const QRectF box(0, 0, 1280, 720);
  struct Case {
    GraphType type;
    GraphSize size;
    double rightPadding, halfGap;
  };
  // Only the graphing screen keeps 40 free on the right. The gap between the charts shrinks to 5
  // and 1 for mini and thumbnail baselines, while a yin yang thumbnail keeps 10, so the gap
  // depends on type and size together.
  const Case cases[] = {
      {GraphType::baseline, GraphSize::responsiveOnGraphingScreen, 40, 10},
      {GraphType::baseline, GraphSize::mini, 0, 5},
      {GraphType::baseline, GraphSize::thumbnail, 0, 1},
      {GraphType::yinYang, GraphSize::thumbnail, 0, 10},
      {GraphType::energyCycle, GraphSize::compare, 0, 10},
      {GraphType::yinYang, GraphSize::medium, 0, 10},
  };
  for (const auto& c : cases) {
    BarGraphInputs in;
    in.customGraphSize = c.size;
    in.screen = screen720;
    in.barData = test::uniformBars(c.type == GraphType::byElement ? 4 : 0, 6, 50, 40, 50, 60);
    const BarGraphLayout l = BarGraphView::layout(c.type, box, in);
    const std::string what = memberName(c.type).toStdString() + " " + memberName(c.size).toStdString();
    EXPECT_DOUBLE_EQ(box.right() - l.content.right(), c.rightPadding) << what;
    EXPECT_NEAR(l.rightChart.left() - l.leftChart.right(), c.halfGap, 1e-9) << what;
    EXPECT_NEAR(l.leftChart.width(), l.rightChart.width(), 1e-9) << what;
    // Empty for the graphing screen alone. On this screen mini is 190 high, medium 340 x 720 / 768
    // = 318.75 and compare 250 x 720 / 768 = 234.375.
    const auto fixed = barChartSizes(c.size, screen720).height;
    // Fixed sizes take the table's height; the graphing screen fills the box.
    EXPECT_NEAR(l.leftChart.height(), fixed ? *fixed : box.bottom() - l.leftChart.top(), 1e-9) << what;
    if (fixed) {
      ASSERT_TRUE(BarGraphView::preferredHeight(c.type, in)) << what;
      // The height a view asks for has to cover the header as well as the chart, so it is compared
      // with the chart's bottom edge measured from the top of the box.
      EXPECT_NEAR(*BarGraphView::preferredHeight(c.type, in), l.leftChart.bottom() - box.top(), 1.5) << what;
    }
    // Headers are inset on the outer side of each half (not for a baseline thumbnail).
    const double inset = c.type == GraphType::baseline && c.size == GraphSize::thumbnail ? 0 : 30;
    EXPECT_DOUBLE_EQ(l.leftHeader.left() - l.leftChart.left(), inset) << what;
    EXPECT_DOUBLE_EQ(l.rightChart.right() - l.rightHeader.right(), inset) << what;
  }
  // Compare puts 5 above the element headers of energy cycle and by element, not above others.
  BarGraphInputs compare;
  // Bar data is left unset here: the header positions are worked out without it.
  compare.customGraphSize = GraphSize::compare;
  EXPECT_DOUBLE_EQ(BarGraphView::layout(GraphType::energyCycle, box, compare).leftHeader.top(), 5);
  EXPECT_DOUBLE_EQ(BarGraphView::layout(GraphType::byElement, box, compare).leftHeader.top(), 5);
  EXPECT_DOUBLE_EQ(BarGraphView::layout(GraphType::baseline, box, compare).leftHeader.top(), 0);
  // By element: one chart, its header inset on both sides.
  const BarGraphLayout byElement = BarGraphView::layout(GraphType::byElement, box, compare);
  EXPECT_TRUE(byElement.rightChart.isNull());
  EXPECT_DOUBLE_EQ(byElement.leftHeader.left(), 30);
  EXPECT_DOUBLE_EQ(byElement.leftHeader.right(), 1250);
}

TEST(BarGraphLayout, ScreeningNoteOnlyOnPrintedBaselines) {
  test::graph_views::loadGraphFonts();
  for (GraphSize size : {GraphSize::thumbnail, GraphSize::mini, GraphSize::small, GraphSize::medium, GraphSize::compare,
                         GraphSize::responsiveOnGraphingScreen}) {
    for (bool screening : {false, true}) {
      BarGraphInputs in;
      in.customGraphSize = size;
      in.screening = screening;
      in.barData = test::uniformBars(0, 6, 50, 40, 50, 60);
      // The box is that of a printed view. The fonts were loaded first because the note's height
      // depends on how its text wraps.
      const auto note = BarGraphView::layout(GraphType::baseline, QRectF(0, 0, 535, 230), in).screeningNote;
      EXPECT_EQ(note.has_value(), screening && size == GraphSize::mini) << memberName(size).toStdString();
      if (note) {
        const auto l = BarGraphView::layout(GraphType::baseline, QRectF(0, 0, 535, 230), in);
        // The note is placed from the right chart and grows upwards from a fixed bottom edge, so a
        // longer text moves its top and not its bottom.
        EXPECT_DOUBLE_EQ(note->left(), l.rightChart.left() + 5);
        EXPECT_DOUBLE_EQ(note->bottom(), l.rightChart.bottom() - 60);
        EXPECT_DOUBLE_EQ(note->right(), l.rightChart.right() - 35);
        EXPECT_GT(note->height(), 2 * textLineHeight(10, 400));  // it wraps
      }
      EXPECT_FALSE(BarGraphView::layout(GraphType::yinYang, QRectF(0, 0, 535, 230), in).screeningNote);
    }
  }
}

TEST(ElementHeaders, RecordsInOrderAndAMissingAverageIsZero) {
  auto data = test::uniformBars(2, 6, 50, 40, 50, 60);
  // Emperor Fire is left out and the others are listed in an order that no header uses, so the
  // expected texts show that the order comes from the view and not from the data.
  data->elementAverages = {{"Metal", 83}, {"Earth", 114}, {"Water", 108}, {"Wood", 98}, {"Minister Fire", 106}};
  BarGraphInputs in;
  in.barData = data;
  const auto texts = [](const ElementHeaderRow& row) {
    QStringList out;
    for (const auto& item : row.items) out << item.label + ":" + QString::number(item.value);
    return out.join(' ');
  };
  EXPECT_EQ(texts(EnergyCycleGraph::graphTitle(true, in)), "Metal:83 Earth:114 Emperor Fire:0");
  EXPECT_EQ(texts(EnergyCycleGraph::graphTitle(false, in)), "Water:108 Minister Fire:106 Wood:98");
  EXPECT_EQ(texts(ByElementGraph::elementAveragesHeader(in)),
            "Wood:98 Emperor Fire:0 Minister Fire:106 Earth:114 Metal:83 Water:108");
  // An element without an average still keeps its place and its own colour.
  EXPECT_EQ(EnergyCycleGraph::graphTitle(true, in).items[2].color, AppColor::graphing().emperorFire);
}

TEST(ElementHeaders, UniformFontSizeStaysWithinTheBisectionBounds) {
  test::graph_views::loadGraphFonts();
  struct Case {
    int count;
    GraphSize size;
    double width, lower, upper;
  };
  // A width of 10 is too narrow for any text and 1e5 is ample, so the results show the two ends of
  // each size's range: 9 to 14 for medium and compare, 6 to 8 for mini, 6 to 9 for small and
  // thumbnail.
  const Case cases[] = {
      {6, GraphSize::medium, 10, 9, 14},   {6, GraphSize::mini, 10, 6, 8},     {6, GraphSize::small, 10, 6, 9},
      {3, GraphSize::thumbnail, 10, 6, 9}, {6, GraphSize::medium, 1e5, 9, 14}, {6, GraphSize::mini, 1e5, 6, 8},
      {3, GraphSize::compare, 1e5, 9, 14}, {6, GraphSize::small, 1e5, 6, 9},
  };
  for (const auto& c : cases) {
    const double size = ElementHeaderCell::resolveUniformFontSize(c.count, c.size, c.width);
    const std::string what = memberName(c.size).toStdString() + " " + std::to_string(c.width);
    if (c.width < 100) EXPECT_DOUBLE_EQ(size, c.lower) << what;  // narrow: never below the lower bound
    else EXPECT_NEAR(size, c.upper, 0.01) << what;  // roomy: the upper bound, approached from below
    EXPECT_LE(size, c.upper) << what;
  }
  // In between, the widest cell text just fits at the result and no longer a little above it.
  const double width = 700;
  const double size = ElementHeaderCell::resolveUniformFontSize(6, GraphSize::medium, width);
  // The room for text in one cell: (700 / 6 - 4) x 0.92, about 103.65.
  const double available = (width / 6 - 4) * 0.92;
  const auto needed = [](double s) {
    return textWidth(QStringLiteral("MINISTER FIRE: "), s, 400) + textWidth(QStringLiteral("999"), s, 700);
  };
  EXPECT_GT(size, 9);
  EXPECT_LT(size, 14);
  EXPECT_LE(needed(size), available);
  // Together with the line above this encloses the result: a size that is merely small enough
  // would pass the first check but fail here.
  EXPECT_GT(needed(size + 0.01), available);
}
