// What every graph view shows before and instead of its drawing, how it sizes itself by its
// GraphSize, the transition between two values, and the channel picker's tap targets.

#include <gtest/gtest.h>

#include <QtTest/QTest>

#include "graph_view_fixture.h"
#include "providers/database_preferences_provider.h"
#include "painting/graph/meridian_patterns_barchart.h"
#include "views/screens/patient/graph/views/bar_graph.h"
#include "views/screens/patient/graph/views/meridian_patterns_barchart_view.h"

namespace vx::test {
namespace {

using graph::GraphSize;
using graph::GraphType;
using views::graphs::BarGraph;
using views::graphs::BarGraphFields;

// Follows graph views from skeleton to drawing, message or error, and checks their size, the
// blending between two sets of values and the channel picker's columns. barGraph only constructs a
// view and does not wait, so a test can still see the first state; each test then runs the event
// loop until the content is there. The settings are seeded and the exam opened before the analysis
// that supplies the bars.
class GraphViewFrameTest : public GraphViewTest {
protected:
  BarGraph* barGraph(GraphType type, GraphSize size, const std::shared_ptr<const GraphDataBuilder>& d) {
    // Each branch needs its bars to be present in the analysis. The pointer is used only to copy
    // them into the view's own data.
    const GetBarData* bars = type == GraphType::baseline      ? &*d->baselineData
                             : type == GraphType::yinYang     ? &*d->yinYangData
                             : type == GraphType::energyCycle ? &*d->energyCycleData
                                                              : &*d->byElementData;
    auto* view = new BarGraph(
        type, context(),
        BarGraphFields{
            .exam = d->treatment->exam, .customGraphSize = size, .barData = std::make_shared<GetBarData>(*bars)},
        window.get());
    return view;
  }
};

TEST_F(GraphViewFrameTest, TheDrawingWaitsForTheSettingsAndNamesAMissingScale) {
  seedPreferences();
  openExam();
  const auto d = analyse(false);
  // While the settings load for the first time: the skeleton; then the drawing.
  for (auto& k : kept) k->cancel();
  // The subscriptions are cancelled and dropped before the container they were kept for is
  // replaced.
  kept.clear();
  // A new container has no settings loaded, which brings back the state of a first load.
  container = std::make_unique<state::ProviderContainer>();
  auto* loading = barGraph(GraphType::baseline, GraphSize::medium, d);
  // Checked before the event loop runs again, so the answer to the load cannot have been handled
  // yet.
  EXPECT_EQ(loading->shown(), BarGraph::Shown::skeleton);
  ASSERT_TRUE(spin([&] { return loading->shown() == BarGraph::Shown::content; }));

  // Without "measurement_scale" the heading; with a failed load the error.
  for (const auto& p : standin->store().all("api/v1", "preferences"))
    if (p.attributes["name"] == "measurement_scale") standin->store().softDelete("api/v1", "preferences", p.id);
  // A change in the store alone does not reach the view; invalidating makes the provider load
  // again. The same view is used throughout, which shows that it follows the provider.
  container->invalidate(providers::databasePreferencesProvider);
  ASSERT_TRUE(spin([&] { return loading->shown() == BarGraph::Shown::message; }));
  EXPECT_EQ(loading->shownText(), "No preference measurement_scale found");

  // Scripted before the invalidation, so that the reload it causes is the request that fails.
  standin->scriptFaults("GET", "/api/v1/preferences", {standin::FaultStep::reply(500, R"({"message":"Down"})")});
  container->invalidate(providers::databasePreferencesProvider);
  // The error has to show even though earlier loads had succeeded.
  ASSERT_TRUE(spin([&] { return loading->shown() == BarGraph::Shown::error; }));
  EXPECT_TRUE(loading->shownText().contains(u"Down")) << loading->shownText().toStdString();
}

TEST_F(GraphViewFrameTest, ViewsTakeTheirChartHeightExceptOnTheGraphingScreenWhichFillsItsBox) {
  seedPreferences();
  openExam();
  const auto d = analyse(false);
  window->show();
  struct Case {
    GraphType type;
    GraphSize size;
  } cases[] = {{GraphType::baseline, GraphSize::thumbnail},
               {GraphType::baseline, GraphSize::mini},
               {GraphType::yinYang, GraphSize::medium},
               {GraphType::energyCycle, GraphSize::compare},
               {GraphType::byElement, GraphSize::small},
               {GraphType::baseline, GraphSize::responsiveOnGraphingScreen},
               {GraphType::byElement, GraphSize::responsiveOnGraphingScreen}};
  for (const Case& c : cases) {
    SCOPED_TRACE(graph::enumText(c.type).toStdString() + " " + graph::enumText(c.size).toStdString());
    auto* view = barGraph(c.type, c.size, d);
    ASSERT_TRUE(spin([&] { return view->shown() == BarGraph::Shown::content; }));
    // Every case gets the same 1000 x 600 box, so a canvas height other than 600 comes from the
    // chart and not from the box.
    view->setGeometry(0, 0, 1000, 600);
    view->show();
    QApplication::processEvents();
    // Holds no value for the graphing screen's size, which is how a chart says that it fills its
    // box.
    const auto expected = graph::BarGraphView::preferredHeight(c.type, view->canvas()->inputs());
    if (c.size == GraphSize::responsiveOnGraphingScreen) {
      EXPECT_FALSE(expected);
      EXPECT_EQ(view->canvas()->height(), 600);
      EXPECT_EQ(view->canvas()->width(), 1000 - 40) << "40 of padding on the right";
    } else {
      ASSERT_TRUE(expected);
      // Rounded up, so a fractional height keeps its last row of pixels: 130.2 becomes 131.
      EXPECT_EQ(view->canvas()->height(), int(std::ceil(*expected)));
      EXPECT_EQ(view->canvas()->width(), 1000);
    }
    delete view;
  }
}

TEST_F(GraphViewFrameTest, NewValuesMoveFromTheOldOnesAndStaticSizesNeverAnimate) {
  auto from = std::make_shared<GetBarData>(200, 0, nullptr);
  auto to = std::make_shared<GetBarData>(200, 0, nullptr);
  from->firstLeft = {{"LU", 100, {}, false}, {"PC", 50, {}, false}};
  // HT is missing from the old data, so it has no value to start from.
  to->firstLeft = {{"LU", 150, {}, false}, {"PC", 30, {}, false}, {"HT", 80, {}, false}};
  const auto at = [&](double t) {
    const auto shown = views::graphs::lerpBarData(from, to, t);
    std::vector<int> values;
    for (const auto& b : shown->firstLeft) values.push_back(b.value);
    return values;
  };
  EXPECT_EQ(at(0), (std::vector<int>{100, 50, 80}));  // a channel new to the data starts where it ends
  // Halfway, LU goes from 100 to 150 and gives 125, PC goes from 50 to 30 and gives 40, while HT
  // stays at 80.
  EXPECT_EQ(at(0.5), (std::vector<int>{125, 40, 80}));
  // Compares the pointers: at the end the target itself comes back, not an equal copy. The same
  // holds below when there are no old values to move from.
  EXPECT_EQ(views::graphs::lerpBarData(from, to, 1), to);
  EXPECT_EQ(views::graphs::lerpBarData(nullptr, to, 0.2), to);

  QWidget host;
  views::graphs::ValueTransition transition(&host);
  for (const bool motion : {false, true})
    for (const GraphSize size : {GraphSize::thumbnail, GraphSize::mini, GraphSize::medium}) {
      views::motion::Scope scope(motion);
      transition.start(size);
      // Of the six combinations only the medium size with motion on runs; the two static sizes
      // stay still even then.
      EXPECT_EQ(transition.running(), motion && size == GraphSize::medium)
          << motion << " " << graph::enumText(size).toStdString();
    }
}

TEST_F(GraphViewFrameTest, TheChannelPickerTapsTheColumnItDrawsAtThePitch) {
  seedPreferences();
  openExam();
  const auto d = analyse(false);
  QStringList tapped;
  auto* picker =
      new views::graphs::MeridianPatternsBarchart(context(),
                                                  {.barData = std::make_shared<GetBarData>(*d->baselineData),
                                                   .onTap = [&](const QString& channel) { tapped << channel; },
                                                   .chosenChannel = QStringLiteral("LU"),
                                                   .markedChannels = {QStringLiteral("ST")}},
                                                  window.get());
  picker->setGeometry(0, 0, 800, 130);
  window->show();
  ASSERT_TRUE(spin([&] { return picker->shown() == BarGraph::Shown::content; }));
  using P = graph::MeridianPatternsBarchart;
  ASSERT_EQ(picker->columnButtons().size(), 12u);
  for (int x = 0; x < 12; ++x) {
    SCOPED_TRACE(x);
    auto* button = picker->columnButtons()[std::size_t(x)];
    // The pitch may be fractional, so the position is rounded down after multiplying, which keeps
    // rounding errors from adding up. With a pitch of 45.5, column 3 starts at 136.
    EXPECT_EQ(button->x(), int(std::floor(x * P::columnPitch)));
    EXPECT_EQ(button->accessibleName(), P::channelAt(x));
    EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
    // Both bars of the column lie inside its tap target.
    const auto* left = P::leftBar(*d->baselineData, x);
    const auto* right = P::rightBar(*d->baselineData, x);
    const QRectF target = P::columnRect(QPointF(0, 0), x);
    // Tests the centre of each bar; the index 0 or 1 picks the left or right bar of the column.
    EXPECT_TRUE(target.contains(P::barRect(QPointF(0, 0), x, 0, left->value, 200).center()));
    EXPECT_TRUE(target.contains(P::barRect(QPointF(0, 0), x, 1, right->value, 200).center()));
  }
  QTest::mouseClick(picker->columnButtons()[7], Qt::LeftButton);
  QTest::mouseClick(picker->columnButtons()[0], Qt::LeftButton);
  // The taps arrive in the order of the clicks, and LU is reported although it is already the
  // chosen channel.
  EXPECT_EQ(tapped, (QStringList{"LR", "LU"}));
}

}  // namespace
}  // namespace vx::test
