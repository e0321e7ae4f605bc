// The trends pop-over on the stand-in: which exams it computes, the header, the slider, the
// channel counts and the two charts' data, tooltips and axes.

#include <QTest>
#include <QVBoxLayout>

#include "core/graph/graph_data_builder.h"
#include "graphing_fixture.h"
#include "providers/current_exam_id_provider.h"
#include "providers/current_patient_provider.h"
#include "utils/formatters/date_formatter.h"
#include "views/screens/patient/graph/popovers/trends_data.h"
#include "views/screens/patient/graph/popovers/trends_popover.h"
#include "views/shared/forms/app_dropdown_field.h"
#include "views/shared/forms/app_slider_field.h"
#include "views/shared/text/app_text.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::test {
namespace {

using views::popovers::TrendChart;
using views::popovers::TrendsPopover;

// The fixture's exam (source, LU low, HT high, 2024-03-05) is the shown one. Before it: five
// jing-well exams with KI low, then four source exams with LR high; a screening exam among them
// and a source exam after the shown one, neither of which counts.
class TrendsTest : public GraphingTest {
protected:
  // A reading for every channel on both sides, keyed side plus channel ("lki", "rki"): 100 for all
  // but `channel`, and the right side 2 above the left. With "ki" and 30 the exam holds lki 30 and
  // rki 32, the rest 100 and 102.
  std::string putExam(const std::string& created, const std::string& method, bool screening, const std::string& channel,
                      int value) {
    Json readings{{"patient_uuid", patientId}, {"method", method}, {"screening_mode", screening}};
    for (const char* side : {"l", "r"})
      for (const char* c : {"lu", "pc", "ht", "si", "te", "li", "sp", "lr", "ki", "bl", "gb", "st"})
        readings[std::string(side) + c] = (std::string(c) == channel ? value : 100) + (side[0] == 'l' ? 0 : 2);
    const std::string id = standin->put("api/v1", "exams", readings);
    // The creation time is written into the store after the put, since the trends order and cut
    // the exams by it.
    standin->store().setCreatedAt("api/v1", "exams", id, created);
    return id;
  }
  // With the fixture's exam this makes ten that count. Oldest first, indices 0 to 4 are the
  // jing-well exams, 5 to 8 the LR ones and 9 the shown exam; the index expectations of the tests
  // below rest on that order. Call it before open(), which computes the trends.
  void seedTen() {
    for (int i = 1; i <= 9; ++i) {
      // The day is a "0" with one digit after it, so the loop must not go past 9.
      const std::string day = "2024-02-0" + std::to_string(i) + "T10:00:00.000000Z";
      if (i <= 5) putExam(day, "jing_well", false, "ki", 30);
      else putExam(day, "source", false, "lr", 175);
    }
    putExam("2024-02-15T10:00:00.000000Z", "source", true, "sp", 30);
    putExam("2024-04-01T10:00:00.000000Z", "source", false, "gb", 30);
  }
  // Everything the popover reads is in place before it is built: the preferences, the patient
  // fetched from the service and the id of the shown exam. A test therefore puts its exams and
  // changes `preferenceValues` before it calls this.
  TrendsPopover* open(QSize size = {1280, 720}) {
    seedPreferences(preferenceValues);
    Patient patient = run(Patient().fetchById(QString::fromStdString(patientId)));
    container->notifier(providers::currentPatientProvider).set(std::make_shared<const Patient>(std::move(patient)));
    container->notifier(providers::currentExamIdProvider).set(QString::fromStdString(examId));
    auto* layout = window->layout() ? window->layout() : new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    router->pushNamed(QStringLiteral("popover/graphing-tools/trends"));
    popover = new TrendsPopover(screenContext(), window.get());
    layout->addWidget(popover);
    harness.showAt(window.get(), size);
    // Three outcomes end the wait: computed trends, no exam, or no measurement scale. Waiting for
    // `loaded` alone would run into the timeout in the test that takes the scale away.
    EXPECT_TRUE(settleUntil([this] {
      return popover->trends().loaded || !shownText("trends.noExam").isEmpty() ||
             !shownText("trends.missingScale").isEmpty();
    })) << objectNamesBelow(popover).toStdString();
    return popover;
  }
  // Hidden texts are passed over, so an empty result means that no text of that name is shown.
  QString shownText(const QString& name) {
    for (auto* text : popover->findChildren<views::AppText*>(name))
      if (text->isVisibleTo(popover)) return text->text();
    return {};
  }
  // In the order of the widget tree, which the tests take for the order on screen: the first line
  // is the channel with the highest count.
  QStringList channelLines() {
    QStringList lines;
    for (auto* text : popover->findChildren<views::AppText*>("trends.channel")) lines << text->text();
    return lines;
  }
  // The creation time of the fixture's exam, formatted as the popover does it and in capitals like
  // the rest of the count line. It has to change together with the fixture's date.
  QString startDate() {
    const Timestamp created = Timestamp::parse(QStringLiteral("2024-03-05T15:30:00.000000Z"));
    return DateHelper::toHuman(created, DateFormatterType::completeWithoutDayname, true).toUpper();
  }
  QString dateOf(const GetBarData* bars, DateFormatterType format, bool time) {
    return DateHelper::toHuman(Timestamp::utc(bars->treatment->examDateTime()), format, time);
  }
  // Goes through the field's state, as a choice in the dropdown does. The wait asks for the method
  // as well as for `loaded`, because `loaded` can still be true from the computation before.
  void chooseFilter(const QString& method) {
    auto* filter = popover->findChild<views::AppDropdownField*>();
    ASSERT_NE(filter, nullptr);
    ASSERT_EQ(filter->name(), "exam_type");
    filter->fieldState()->change(method);
    ASSERT_TRUE(settleUntil([&] { return popover->trends().loaded && popover->trends().methodFilter == method; }));
    harness.processEvents();
  }
  void shoot(const QString& name) {
    // The shade's fade and the panel's slide run out on virtual time.
    harness.advance(std::chrono::milliseconds(500));
    settle();
    harness.expectEveryFocusableNamed(window.get());
    harness.screenshot(window.get(), QStringLiteral("graphing"), name);
  }
  // The popover was built on the fixture's context, so it goes before the base class takes that
  // down. A test that never opened one deletes a null pointer, which does nothing.
  void TearDown() override {
    delete popover.data();
    GraphingTest::TearDown();
  }
  // Turns null by itself when the window deletes the popover first, so TearDown cannot delete it
  // twice.
  QPointer<TrendsPopover> popover;
};

// Twelve exams are on the service: nine counted ones, the screening exam, the later one and the
// fixture's own. Ten remain once the two that do not count are left out.
TEST_F(TrendsTest, TenExamsUpToTheShownOneAndTheSliderCutsTheCharts) {
  seedTen();
  open();
  // Held by reference: `t.shown` is read again after the slider has moved and must show the new
  // value.
  const auto& t = popover->trends();
  ASSERT_EQ(t.computed(), 10) << "the later exam and the screening exam stay out";
  EXPECT_EQ(t.shown, 10);
  EXPECT_EQ(popover->countLine(), "10  GRAPHS STARTING ON " + startDate()) << "two blanks without a filter";
  EXPECT_EQ(shownText("trends.title"), "Recent Trends");
  EXPECT_TRUE(shownText("trends.notEnough").isEmpty());
  views::SliderTrack* track = popover->slider()->slider();
  EXPECT_EQ(track->minimum(), 2);
  EXPECT_EQ(track->maximum(), 10);
  EXPECT_EQ(track->value(), 10);
  EXPECT_TRUE(track->rightToLeft());
  // Only the two ends of the track carry a number; 5 stands for the positions between.
  EXPECT_EQ(track->tickLabel(2), "2");
  EXPECT_EQ(track->tickLabel(10), "10");
  EXPECT_EQ(track->tickLabel(5), "");
  EXPECT_EQ(channelLines().first(), "KI Low: 5");
  EXPECT_TRUE(channelLines().contains("LR High: 4"));
  // The newest point is the shown exam.
  EXPECT_EQ(t.barData.back()->treatment->exam->id, QString::fromStdString(examId));

  // Four of ten keeps the newest four, indices 6 to 9.
  popover->slider()->fieldState()->change(4);
  harness.processEvents();
  EXPECT_EQ(t.shown, 4);
  const auto& orb = popover->orbChart()->spec();
  ASSERT_EQ(orb.lines.size(), 1u);
  // The chart's x counts the shown points from 0, so four points end at 3 although their indices
  // in the trends are 6 to 9.
  EXPECT_EQ(orb.lines[0].values, std::vector<double>(t.scores.end() - 4, t.scores.end()));
  EXPECT_EQ(orb.maxX, 3);
  const auto& elements = popover->elementChart()->spec();
  ASSERT_EQ(elements.lines.size(), 5u);
  for (const auto& line : elements.lines) EXPECT_EQ(line.values.size(), 4u);
  // Ten computed less four shown gives 6, the oldest exam still in the chart.
  EXPECT_EQ(elements.lines[0].values.front(), t.fire[6]);
  // Dates under the first and the last of the four points only.
  for (const auto* spec : {&orb, &elements}) {
    EXPECT_EQ(spec->xLabel(0), dateOf(t.barData[6].get(), DateFormatterType::shortest, false));
    EXPECT_EQ(spec->xLabel(3), dateOf(t.barData[9].get(), DateFormatterType::shortest, false));
    EXPECT_EQ(spec->xLabel(1), "");
    EXPECT_EQ(spec->xLabel(2), "");
  }
  // The channels of those four only: three with LR high, the shown exam's LU and HT.
  const QStringList lines = channelLines();
  ASSERT_FALSE(lines.isEmpty());
  // Indices 6, 7 and 8 are LR exams and 9 is the fixture's. The fourth LR exam, index 5, has
  // dropped out of the count along with all the KI ones.
  EXPECT_EQ(lines.first(), "LR High: 3");
  EXPECT_TRUE(lines.contains("LU Low: 1")) << lines.join(" | ").toStdString();
  EXPECT_TRUE(lines.contains("HT High: 1")) << lines.join(" | ").toStdString();
  EXPECT_FALSE(lines.join(' ').contains("KI")) << lines.join(" | ").toStdString();
  shoot(QStringLiteral("trends_four_of_ten"));
}

TEST_F(TrendsTest, AFilterCountsOnlyItsMethodAndStartsTheSliderAgain) {
  seedTen();
  open();
  // Moved away from its end first, so that the first filter has something to set back.
  popover->slider()->fieldState()->change(3);
  harness.processEvents();
  struct Case {
    QString method, count;
    QStringList firstLines;
  };
  // Both methods leave five exams: the counts follow the exams of the new filter.
  const Case cases[] = {{"jing_well", "5 JING-WELL GRAPHS STARTING ON ", {"KI Low: 5"}},
                        {"source", "5 SOURCE GRAPHS STARTING ON ", {"LR High: 4"}},
                        {"", "10  GRAPHS STARTING ON ", {"KI Low: 5"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method.toStdString());
    // The filters follow each other on one popover, so each case also shows that nothing of the
    // previous method is left; the empty method brings all ten back.
    chooseFilter(c.method);
    EXPECT_EQ(popover->countLine(), c.count + startDate());
    EXPECT_EQ(popover->trends().shown, popover->trends().computed()) << "a filter shows all its exams";
    EXPECT_EQ(popover->slider()->slider()->value(), popover->trends().computed());
    EXPECT_EQ(popover->slider()->slider()->maximum(), popover->trends().computed());
    ASSERT_FALSE(channelLines().isEmpty());
    EXPECT_EQ(channelLines().first(), c.firstLines.first());
    // The KI exams are all jing-well ones, so KI may be missing only under the source filter.
    EXPECT_EQ(channelLines().join(' ').contains("KI"), c.method != "source");
  }
}

// The smallest number that draws charts. The slider runs from 0 here and not from 2, and a move to
// 1 must leave both points in place.
TEST_F(TrendsTest, TwoExamsShowTheTitleButTheSliderChangesNothing) {
  putExam("2024-02-01T10:00:00.000000Z", "source", false, "ki", 30);
  open();
  EXPECT_EQ(popover->trends().computed(), 2);
  EXPECT_EQ(popover->countLine(), "2  GRAPHS STARTING ON " + startDate());
  views::SliderTrack* track = popover->slider()->slider();
  EXPECT_EQ(track->minimum(), 0);
  EXPECT_EQ(track->maximum(), 2);
  popover->slider()->fieldState()->change(1);
  harness.processEvents();
  EXPECT_EQ(popover->trends().shown, 2);
  EXPECT_EQ(popover->orbChart()->spec().lines[0].values.size(), 2u);
}

// Nothing is seeded, so the fixture's exam stands alone: one point makes no trend, and the count
// line and the channels stay empty.
TEST_F(TrendsTest, OneExamIsNotEnough) {
  open();
  EXPECT_EQ(popover->trends().computed(), 1);
  EXPECT_EQ(shownText("trends.notEnough"), "Sorry, There Are Not Enough Records To Display.");
  EXPECT_EQ(popover->countLine(), "");
  EXPECT_TRUE(channelLines().isEmpty());
}

TEST_F(TrendsTest, WithoutAMeasurementScaleTheSettingIsNamed) {
  // Has to precede open(), which is where the preferences are seeded.
  preferenceValues["measurement_scale"] = std::nullopt;
  open();
  EXPECT_EQ(shownText("trends.missingScale"), "No preference measurement_scale found");
  EXPECT_EQ(popover->orbChart(), nullptr);
}

TEST_F(TrendsTest, TheElementTooltipIsOneBoxWithAllFiveAverages) {
  seedTen();
  open();
  TrendChart* chart = popover->elementChart();
  const auto& t = popover->trends();
  // The touch lies 3 to the right of the point and 40 above it and still has to pick point 9, so a
  // finger need not hit the line itself.
  chart->touch(chart->pointPosition(9) + QPointF(3, -40));
  ASSERT_EQ(chart->touched(), 9);
  const auto lines = chart->tooltipLines();
  ASSERT_EQ(lines.size(), 6u) << "the date and the five elements, once";
  EXPECT_EQ(lines[0].text, dateOf(t.barData[9].get(), DateFormatterType::completeWithoutDayname, true));
  EXPECT_EQ(lines[0].weight, 600);
  const char* names[] = {"Fire", "Earth", "Metal", "Water", "Wood"};
  for (int e = 0; e < 5; ++e)
    EXPECT_EQ(lines[e + 1].text, QString("%1: %2").arg(names[e]).arg(t.barData[9]->elementAverage(names[e])));
  TrendChart* orb = popover->orbChart();
  orb->touch(orb->pointPosition(0));
  ASSERT_EQ(orb->touched(), 0);
  ASSERT_EQ(orb->tooltipLines().size(), 2u);
  EXPECT_EQ(orb->tooltipLines()[1].text, "Score: " + QString::number(t.scores[0]));
}

TEST_F(TrendsTest, TheCloseButtonPopsTheRouteOnce) {
  open();
  // Taken after open() has pushed the popover's route, so one pop leads back to the graphing page.
  const qsizetype depth = router->stack().size();
  click(find<QWidget>(popover, "trends.close"));
  // The second click must find the route already popped and leave the page beneath on the stack.
  click(find<QWidget>(popover, "trends.close"));
  EXPECT_EQ(router->stack().size(), depth - 1);
  EXPECT_EQ(router->current().location.name, "graphing");
}

// Needs no window or service: the chart data comes from free functions, called here with numbers
// chosen by hand.
TEST(TrendsChartData, AxesAndLabelsFollowTheScaleAndNotTheScores) {
  struct Case {
    double scale;
    double top;
    QString highestLabel;
  };
  const std::vector<int> averages{40, 60, 80};
  // The same averages under both scales, none above 80. The axis still ends at the scale plus 4,
  // so 100 gives 104 and 200 gives 204.
  for (const Case& c : {Case{100, 104, "100"}, Case{200, 204, "200"}}) {
    const graph::TrendChartSpec spec =
        views::popovers::elementsGraphData(3, 3, {&averages, &averages, &averages, &averages, &averages}, c.scale);
    EXPECT_EQ(spec.maxY, c.top);
    EXPECT_EQ(spec.minY, -1);
    const auto labels = graph::TrendLineChartPainter(spec).valueLabels();
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.back(), c.highestLabel) << "nothing at the axis' end";
    // The lowest label is a fifth of the scale: 20 of 100, 40 of 200.
    EXPECT_EQ(labels.front(), c.scale == 100 ? "20" : "40") << "nothing at -1 or 0";
  }
  const graph::TrendChartSpec orb = views::popovers::orbsGraphData(3, {50, 120, 80});
  EXPECT_EQ(orb.maxY, 104) << "a score above 104 does not widen the axis";
  // The 120 stays in the data as it is; only the axis keeps its end.
  EXPECT_EQ(orb.lines[0].values, (std::vector<double>{50, 120, 80}));
  // Zero, the lower end at -1, the upper end at 104 and a value just above 200 all go without a
  // label.
  for (const double v : {0.0, -1.0, 104.0, 201.0}) EXPECT_EQ(views::popovers::getYAxisTitles(v), "") << v;
  EXPECT_EQ(views::popovers::getYAxisTitles(200), "200");
  EXPECT_EQ(views::popovers::orbsGraphData(4, {10, 20}).lines[0].values.size(), 2u) << "fewer scores than shown";
  // An index beyond the list gives a null pointer, so callers can ask without checking the size
  // first.
  EXPECT_EQ(views::popovers::_barDataAt({}, 3), nullptr);
}

TEST_F(TrendsTest, ThePanelFollowsTheWindowAndShotsAtThreeSizes) {
  // The panel touches the right and the bottom edge and leaves 60 above: 480 + 800 = 1280 and 60 +
  // 660 = 720. The narrower window gets a panel of 650: 199 + 650 = 849.
  EXPECT_EQ(TrendsPopover::placement(QSize(1280, 720)), QRect(480, 60, 800, 660));
  EXPECT_EQ(TrendsPopover::placement(QSize(849, 699)), QRect(199, 60, 650, 639));
  seedTen();
  open();
  for (const QSize size : {QSize(1280, 720), QSize(2000, 1200), QSize(840, 699)}) {
    harness.showAt(window.get(), size);
    settle();
    // Each chart gets half the window's height less 180, in whole numbers: 720 gives 180, and 699
    // gives 349 - 180 = 169.
    EXPECT_EQ(popover->orbChart()->size(), QSize(TrendsPopover::panelWidth(size) - 180, size.height() / 2 - 180));
    shoot(QStringLiteral("trends_%1x%2").arg(size.width()).arg(size.height()));
  }
}

}  // namespace
}  // namespace vx::test
