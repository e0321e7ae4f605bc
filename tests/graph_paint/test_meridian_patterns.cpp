#include <gtest/gtest.h>

#include "bar_data_support.h"
#include "graph_view_catalogue.h"
#include "painting/graph/meridian_patterns_barchart.h"

using namespace vx;
using namespace vx::graph;
using vx::test::colourDistance;
using vx::test::overWhite;

namespace {

using Chart = MeridianPatternsBarchart;

// Baseline bar data with distinct values: hand channels 100 + column (left) and 50 + column
// (right), foot channels 140 + column and 20 + column.
std::shared_ptr<GetBarData> baselineBars() {
  auto data = std::make_shared<GetBarData>(200, 0, nullptr);
  for (int x = 0; x < 12; ++x) {
    const QByteArray channel = Chart::channelAt(x).toLatin1();
    auto& left = x < 6 ? data->firstLeft : data->secondLeft;
    auto& right = x < 6 ? data->firstRight : data->secondRight;
    left.push_back(test::bar(channel.constData(), (x < 6 ? 100 : 140) + x));
    right.push_back(test::bar(channel.constData(), (x < 6 ? 50 : 20) + x, "High"));
  }
  return data;
}

}  // namespace

TEST(MeridianPatterns, ColumnsChannelsAndAxis) {
  EXPECT_DOUBLE_EQ(Chart::axisMaximum(200), 230);
  EXPECT_DOUBLE_EQ(Chart::axisMaximum(100), 130);
  const char* order[] = {"LU", "PC", "HT", "SI", "TE", "LI", "SP", "LR", "KI", "BL", "GB", "ST"};
  for (int x = 0; x < 12; ++x) EXPECT_EQ(Chart::channelAt(x), order[x]);
  EXPECT_EQ(Chart::channelAt(7), "LR");
  // The L/R labels of a column are its channel's own bars.
  const auto data = baselineBars();
  EXPECT_EQ(Chart::leftBar(*data, 11)->channel, "ST");
  EXPECT_EQ(Chart::leftBar(*data, 11)->value, 151);
  EXPECT_EQ(Chart::rightBar(*data, 11)->value, 31);
  EXPECT_EQ(Chart::leftBar(*data, 0)->value, 100);
  EXPECT_EQ(Chart::rightBar(*data, 0)->value, 50);
  EXPECT_EQ(Chart::leftBar(*data, 12), nullptr);
}

TEST(MeridianPatterns, ColumnUnderAPoint) {
  const QPointF origin(10, 20);
  struct Case {
    QPointF point;
    std::optional<int> column;
  };
  const Case cases[] = {
      {{10 + 7 * 51.7 + 26, 70}, 7},
      {{10 + 0.5, 20.5}, 0},
      {{10 - 3.5, 60}, 0},  // within the slop left of the first column
      {{10 - 4.5, 60}, std::nullopt},
      {{10 + 11 * 51.7 + 52 + 3.9, 60}, 11},
      {{10 + 100, 20 + 100 + 3.9}, 1},  // just below the columns, within the slop
      {{10 + 100, 20 + 100 + 4.5}, std::nullopt},  // the channel titles are not targets
      // Where the slops of two neighbours overlap, the nearer centre wins.
      {{10 + 48, 60}, 0},
      {{10 + 55, 60}, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Chart::columnAt(origin, c.point), c.column) << c.point.x() << "," << c.point.y();
}

TEST(MeridianPatterns, ChosenAndMarkedColumnsHighlighted) {
  test::graph_views::loadGraphFonts();
  Chart::Inputs in{baselineBars(),
                   QStringLiteral("LU"),
                   {QStringLiteral("LU"), QStringLiteral("ST")},
                   200,
                   ScreenScale::ofWindow({1280, 720})};
  const QColor band = AppColor::graphing().band;
  EXPECT_EQ(Chart::highlightOf(in, 0), band);
  EXPECT_EQ(Chart::highlightOf(in, 11), withOpacity(band, 0.5));
  for (int x = 1; x < 11; ++x) EXPECT_FALSE(Chart::highlightOf(in, x)) << x;

  const QRectF box(0, 0, Chart::naturalWidth(), Chart::chartHeight);
  const QImage image = test::paintedImage(box.size().toSize(), [&](QPainter& p) { Chart::paint(p, box, in); });
  // Top corners of the columns, above every bar.
  EXPECT_LE(colourDistance(image.pixelColor(1, 1), band), 2);
  EXPECT_LE(colourDistance(image.pixelColor(int(11 * 51.7) + 2, 1), overWhite(band, 0.5)), 2);
  EXPECT_LE(colourDistance(image.pixelColor(int(5 * 51.7) + 2, 1), Qt::white), 0);
  // Bars stand on the columns' foot at their values on the 0 ... 230 axis.
  const QRectF lu = Chart::barRect(box.topLeft(), 0, 0, 100, 200);
  EXPECT_NEAR(lu.top(), 100 - 100 / 230.0 * 100, 1e-9);
  EXPECT_LE(colourDistance(image.pixelColor(int(lu.center().x()), int(lu.top() + 2)), AppColor::graphing().normal), 12);
  const QRectF st = Chart::barRect(box.topLeft(), 11, 1, 31, 200);
  EXPECT_LE(colourDistance(image.pixelColor(int(st.center().x()), int(st.top() + 1)), AppColor::graphing().high), 12);
  EXPECT_TRUE(Chart::columnRect(box.topLeft(), 11).contains(st));
}
