// Taps, long presses and secondary clicks on the bar graph views: the channel pop-over, the EAM
// override round trip to the stand-in and its failure, and what a screen reader finds.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QtTest/QTest>

#include "graph_view_fixture.h"
#include "providers/current_patient_provider.h"
#include "views/screens/patient/graph/views/bar_graph.h"

namespace vx::test {
namespace {

using graph::GraphSize;
using graph::GraphType;
using views::graphs::BarGraph;
using views::graphs::BarGraphFields;
using views::graphs::BarGroup;
using namespace std::chrono_literals;

class BarChartTouchTest : public GraphViewTest {
protected:
  // A baseline view of the shown exam over the whole window.
  BarGraph* showBaseline(bool eam, GraphSize size = GraphSize::responsiveOnGraphingScreen, bool interactive = true) {
    data = analyse(eam);
    auto* view = new BarGraph(GraphType::baseline, context(),
                              BarGraphFields{.exam = data->treatment->exam,
                                             .customGraphSize = size,
                                             .showLegend = false,
                                             .interactive = interactive,
                                             .barData = std::make_shared<GetBarData>(*data->baselineData)},
                              window.get());
    view->setGeometry(window->rect());
    window->show();
    view->show();
    // The view can show a skeleton while the settings load; the gestures need the canvas, so wait
    // until the drawing has taken its place.
    spin([view] { return view->shown() == BarGraph::Shown::content; });
    // Delivers what is still pending after the switch to content, before a caller asks the canvas
    // for positions.
    QApplication::processEvents();
    return view;
  }
  // A point on the bars of a channel of the left (hand) chart.
  static QPoint onBars(BarGraph* view, int group) {
    const QRectF r = view->canvas()->groupRect(BarGroup{true, group});
    // Aims 3 above the bottom edge and not at the centre, because bars rising from the bottom
    // cover that height even when their values are low. A group from x 100 to 140 with its bottom
    // at 300 gives the point (120, 297).
    return QPointF(r.center().x(), r.bottom() - 3).toPoint();
  }
  void longPress(QWidget* canvas, QPoint at) {
    QTest::mousePress(canvas, Qt::LeftButton, {}, at);
    // The hold is 600 ms of virtual time, so the test does not really wait. The events are
    // processed before the release, so what the hold has posted is handled while the button is
    // still down.
    clock.advance(600ms);
    QApplication::processEvents();
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, at);
  }
  void rightClick(QWidget* canvas, QPoint at) {
    QTest::mouseMove(canvas, at);
    QTest::mouseClick(canvas, Qt::RightButton, {}, at);
  }
  std::shared_ptr<const GraphDataBuilder> data;
};

TEST_F(BarChartTouchTest, ATapOpensTheChannelPopOverOnlyOnAnInteractiveChartOnTheTopPage) {
  seedPreferences();
  openExam();
  struct Case {
    const char* name;
    GraphSize size;
    bool interactive;
    bool underPopOver;
    bool opens;
  } cases[] = {
      {"graphing screen", GraphSize::responsiveOnGraphingScreen, true, false, true},
      {"medium, interactive", GraphSize::medium, true, false, true},
      {"compare popover", GraphSize::compare, false, false, false},
      {"drawer", GraphSize::medium, false, false, false},
      {"report", GraphSize::mini, false, false, false},
      {"under a pop-over", GraphSize::responsiveOnGraphingScreen, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A case that opened the pop-over leaves it as the current page; with that still on top, the
    // next tap would be the "under a pop-over" case.
    router->goNamed(QStringLiteral("graphing"));
    auto* view = showBaseline(false, c.size, c.interactive);
    if (c.underPopOver) (void)router->pushNamed(QStringLiteral("popover/treatment-note"));
    // Counted after the push, so the page pushed for the last case is not taken for one the tap
    // opened.
    const int before = router->stack().size();
    QTest::mouseClick(view->canvas(), Qt::LeftButton, {}, onBars(view, 0));
    settle();
    if (c.opens) {
      ASSERT_EQ(router->stack().size(), before + 1);
      EXPECT_EQ(router->current().location.name, "popover/channel-info");
      const auto lu = data->treatment->meridianNamed(u"LU");
      EXPECT_EQ(
          router->current().location.query,
          (views::QueryParameters{{"channel", "LU"}, {"measuredState", lu->measuredState}, {"state", lu->state}}));
      // The comparison above takes its states from the analysis and would hold for any value; this
      // pins the one the seeded exam must give.
      EXPECT_EQ(lu->state, "Low");
    } else {
      EXPECT_EQ(router->stack().size(), before);
    }
    // The parent window outlives the case, so without this the views of earlier cases would pile
    // up in it.
    delete view;
  }
}

TEST_F(BarChartTouchTest, InEamModeALongPressOrASecondaryClickSwitchesTheOverrideAndReloadsTheExamOnce) {
  seedPreferences({{"treatment_philosophy", "eam"}});
  seedOverride("LU", std::nullopt, "low", "Low");
  seedOverride("HT", std::nullopt, "high", "High");
  openExam();
  struct Case {
    const char* name;
    int group;  // LU 0, HT 2
    bool secondary;
    const char* sent;
  } cases[] = {
      {"secondary click on a Low channel", 0, true, "normal"},
      {"long press on a Low channel", 0, false, "normal"},
      {"long press on a High channel", 2, false, "low"},
      {"secondary click on a High channel", 2, true, "low"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* view = showBaseline(true);
    ASSERT_TRUE(data->treatment->eamMode);
    const QString channel = c.group == 0 ? QStringLiteral("LU") : QStringLiteral("HT");
    const auto record = data->treatment->meridianNamed(channel);
    // Requests of earlier cases stay recorded, so only the difference belongs to this gesture: by
    // the fourth case three PATCHes are already there and four are expected.
    const auto patches = overridePatches().size();
    const auto fetches = examListFetches();
    const int pages = router->stack().size();
    if (c.secondary) rightClick(view->canvas(), onBars(view, c.group));
    else longPress(view->canvas(), onBars(view, c.group));
    // The reload is the last step of the round trip, so it serves as the signal. Settling
    // afterwards gives a surplus second reload time to arrive and fail the exact count below.
    ASSERT_TRUE(spin([&] { return examListFetches() > fetches; }));
    settle();
    const auto sent = overridePatches();
    ASSERT_EQ(sent.size(), patches + 1);
    const Json body = Json::parse(sent.back().body);
    EXPECT_EQ(body["data"]["id"], examId);
    // Compares the whole attributes object, so an additional key fails too. The original state is
    // the measured one, not the state after the override.
    EXPECT_EQ(body["data"]["attributes"], (Json{{"meridian", channel.toStdString()},
                                                {"original_state", record->measuredState.toStdString()},
                                                {"eam_state", c.sent}}));
    EXPECT_EQ(examListFetches(), fetches + 1);
    EXPECT_EQ(router->stack().size(), pages) << "a long press or a secondary click opens nothing";
    delete view;
  }
}

TEST_F(BarChartTouchTest, WithoutEamModeALongPressDoesNothingAndATapStillOpens) {
  seedPreferences({{"treatment_philosophy", "eam"}});
  openExam();
  auto* view = showBaseline(false);
  ASSERT_FALSE(data->treatment->eamMode);
  // Counts requests of every kind, not just override PATCHes, so a stray reload would show as
  // well.
  const auto requests = standin->requestCount();
  longPress(view->canvas(), onBars(view, 0));
  rightClick(view->canvas(), onBars(view, 0));
  settle();
  EXPECT_EQ(standin->requestCount(), requests);
  EXPECT_EQ(router->current().location.name, "graphing");
  // The same point now answers a tap, which proves that the silence above came from the mode and
  // not from a missed bar or a dead view.
  QTest::mouseClick(view->canvas(), Qt::LeftButton, {}, onBars(view, 0));
  settle();
  EXPECT_EQ(router->current().location.name, "popover/channel-info");
}

TEST_F(BarChartTouchTest, AFailedOverrideShowsTheErrorAndKeepsTheScreenPatientAndExam) {
  seedPreferences({{"treatment_philosophy", "eam"}});
  seedOverride("LU", std::nullopt, "low", "Low");
  openExam();
  auto* view = showBaseline(true);
  // The fault is bound to this exam's override path, so the other requests of the test are
  // answered as usual.
  standin->scriptFaults("PATCH", "/api/v1/exams/" + examId + "/vx-actions/override-imbalance",
                        {standin::FaultStep::reply(500, R"({"message":"Server Error"})")});
  const auto fetches = examListFetches();
  const auto patient = container->read(providers::currentPatientProvider);
  longPress(view->canvas(), onBars(view, 0));
  // A failed override brings no reload to wait for, so the toast is the signal that the answer has
  // been handled.
  ASSERT_TRUE(spin([&] { return !toastMessages().isEmpty(); }));
  settle();
  ASSERT_EQ(overridePatches().size(), 1u);
  EXPECT_EQ(toastMessages().size(), 1);
  EXPECT_TRUE(toastMessages().front().contains(QStringLiteral("Server Error")))
      << toastMessages().front().toStdString();
  EXPECT_EQ(examListFetches(), fetches) << "no reload after a failed override";
  EXPECT_EQ(router->current().location.name, "graphing");
  EXPECT_EQ(router->stack().size(), 1);
  EXPECT_EQ(container->read(providers::currentPatientProvider), patient);
}

TEST_F(BarChartTouchTest, TheViewAndItsBarGroupsAreNamedForScreenReadersAndPressingOneTapsIt) {
  seedPreferences();
  openExam();
  auto* view = showBaseline(false);
  QAccessibleInterface* graph = QAccessible::queryAccessibleInterface(view);
  ASSERT_TRUE(graph);
  EXPECT_EQ(graph->text(QAccessible::Name), "Baseline graph");
  // Every group of both charts, named by channel, side values and state.
  QStringList names;
  QAccessibleInterface* lu = nullptr;
  // A std::function, because the lambda has to call itself. It descends through every child but
  // collects only the buttons, so containers in between do not count.
  std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
    for (int i = 0; i < node->childCount(); ++i) {
      QAccessibleInterface* child = node->child(i);
      if (!child) continue;
      if (child->role() == QAccessible::Button) {
        names << child->text(QAccessible::Name);
        if (child->text(QAccessible::Name).startsWith(u"LU,")) lu = child;
      }
      walk(child);
    }
  };
  walk(graph);
  // One button per channel, the two charts taken together.
  EXPECT_EQ(names.size(), 12);
  const auto& bars = data->baselineData->firstLeft;
  const auto& rights = data->baselineData->firstRight;
  // The same index means the same channel in the left and right lists: 0 is LU, 2 is HT. Values of
  // 40 and 45 would read "LU, left 40, right 45, Low".
  EXPECT_TRUE(names.contains(QStringLiteral("LU, left %1, right %2, Low").arg(bars[0].value).arg(rights[0].value)))
      << names.join(u'\n').toStdString();
  EXPECT_TRUE(names.contains(QStringLiteral("HT, left %1, right %2, High").arg(bars[2].value).arg(rights[2].value)));
  ASSERT_TRUE(lu && lu->actionInterface());
  // Goes through the accessibility interface with no mouse event, the way a screen reader presses
  // the button.
  lu->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  spin([&] { return router->stack().size() > 1; }, 2000);
  ASSERT_EQ(router->current().location.name, "popover/channel-info");
  ASSERT_FALSE(router->current().location.query.isEmpty());
  EXPECT_EQ(router->current().location.query.front().second, "LU");
}

TEST_F(BarChartTouchTest, ANonInteractiveChartHasNoBarGroupButtons) {
  seedPreferences();
  openExam();
  auto* view = showBaseline(false, GraphSize::medium, false);
  // With no buttons, a screen reader is not offered a press that would open nothing.
  EXPECT_TRUE(view->canvas()->groupButtons().empty());
}

}  // namespace
}  // namespace vx::test
