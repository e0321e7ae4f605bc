// The CHARTS tab: the built-in chart data, the chart table, the five element tables, the horary
// ring and the jing-well picture, each opening a tapped point in POINTS.

#include <gtest/gtest.h>

#include <QGridLayout>
#include <QTest>

#include "providers/body_reference_current_chart_provider.h"
#include "reference_screen_fixture.h"
#include "utils/constants/globals.h"
#include "views/screens/body_reference/body_reference_charts.h"
#include "views/screens/body_reference/body_reference_widgets.h"
#include "views/shared/text/app_text.h"

using namespace vx::test;
using vx::AppConstant;
using vx::views::body_reference::BodyReferenceChartHorary;
using vx::views::body_reference::BodyReferenceChartTable;
using vx::views::body_reference::ClickableJingWellChart;
using vx::views::body_reference::TapText;

namespace {

// Base for the chart tests. It opens a named chart from the menu and checks that a tap inside a
// chart leads to the right point in the POINTS section.
class ReferenceCharts : public ReferenceScreenTest {
protected:
  void openChart(const QString& name) {
    openScreen({1280, 720});
    clickAndSettle(QStringLiteral("bodyReference.tab.CHARTS"),
                   [&] { return isShown(QStringLiteral("bodyReference.chartsContent")); });
    // The menu entry's object name ends in the chart name, and the provider holds that same name
    // once the switch is done, so one string serves both.
    clickAndSettle(QStringLiteral("bodyReference.chart.") + name,
                   [&] { return container->read(vx::providers::bodyReferenceCurrentChartProvider) == name; });
    // A condition that never holds just lets frames pass, so the new chart is laid out before a
    // test measures or clicks it.
    settleOnFrames([] { return false; });
  }
  // Opens `label` from the chart and waits for the POINTS section to show it.
  void expectOpens(const std::function<void()>& tap, const QString& label) {
    // The tap is passed in as a function because charts are hit in different ways. The section is
    // read only after the point has settled, as the switch does not happen within the click.
    tap();
    ASSERT_TRUE(settleOnPoint(label)) << label.toStdString();
    EXPECT_EQ(state()->currentSection, "POINTS");
  }
};

// Works on the built-in data alone, without a screen. The names are compared as a list, so a
// changed order fails just like a missing chart.
TEST(ReferenceChartData, TheElevenChartsInMenuOrder) {
  QStringList names;
  for (const auto& [name, data] : AppConstant::charts()) names << name;
  EXPECT_EQ(names, (QStringList{"Group Points", "Jing-Well", "Influential Points", "Four Seas", "Windows Of The Sky",
                                "Command Points", "Confluent Points", "Horary", "5 Elements Yin Points",
                                "5 Elements Yang Points", "Cardinal Points"}));
  // The second number is how many rows stand below each other before the table starts another
  // group beside them. Ten rows with a rowCount of 5 give two full groups; 47 with 25 give one of
  // 25 and one of 22.
  const struct {
    const char* name;
    int rows;
    int rowCount;
  } sizes[] = {{"Group Points", 4, 4},        {"Influential Points", 8, 4}, {"Four Seas", 4, 4},
               {"Windows Of The Sky", 10, 5}, {"Command Points", 6, 3},     {"Confluent Points", 8, 8},
               {"Cardinal Points", 47, 25}};
  for (const auto& size : sizes) {
    const vx::AppChartData* chart = AppConstant::chart(size.name);
    ASSERT_TRUE(chart && chart->rows) << size.name;
    EXPECT_EQ(chart->rows->size(), size.rows) << size.name;
    EXPECT_EQ(chart->rowCount, size.rowCount) << size.name;
  }
  // A remark in brackets is shown but is not part of the point's name, so it must be cut before
  // the lookup. A joined entry is split at the slash into names that can each be tapped.
  EXPECT_EQ(BodyReferenceChartTable::tapLabelOf("ST 36 (lower point)"), "ST 36");
  EXPECT_EQ(BodyReferenceChartTable::pointNamesOf("GB 35/GB 39", true), (QStringList{"GB 35", "GB 39"}));
}

TEST_F(ReferenceCharts, GroupPointsSplitsAJoinedEntryAndOpensEachName) {
  openScreen({1280, 720});
  clickAndSettle(QStringLiteral("bodyReference.tab.CHARTS"),
                 [&] { return isShown(QStringLiteral("bodyReference.chartTable.grid")); });
  // "Group Points" is the first chart, highlighted.
  EXPECT_TRUE(
      shown<vx::views::body_reference::MenuRow>(QStringLiteral("bodyReference.chart.Group Points"))->highlighted());
  EXPECT_TRUE(isShown(QStringLiteral("bodyReference.chartPoint.GB 35")));
  EXPECT_TRUE(isShown(QStringLiteral("bodyReference.chartPoint.GB 39")));
  screenshot(QStringLiteral("reference_chart_group"));
  expectOpens([&] { click(shown(QStringLiteral("bodyReference.chartPoint.GB 39"))); }, QStringLiteral("GB 39"));
  // The second half of the joined entry was tapped, so meridian and number must come from "GB 39"
  // and not from the whole cell.
  EXPECT_EQ(state()->currentMeridian->name, "GB");
  EXPECT_EQ(state()->pointNumber, 39);
}

TEST_F(ReferenceCharts, CardinalPointsRunsDownTwoGroupsOf25) {
  openChart(QStringLiteral("Cardinal Points"));
  auto* grid = shown(QStringLiteral("bodyReference.chartTable.grid"));
  auto* layout = static_cast<QGridLayout*>(grid->layout());
  // 47 entries at 25 per group make two groups. Each takes two columns, hence four; the entry with
  // index 25 starts the second group in row 0, and the last, index 46, lands in row 21.
  EXPECT_EQ(layout->rowCount(), 25);
  EXPECT_EQ(layout->columnCount(), 4);
  // Down the first group, then the second: row 0 is "Abdomen, Lower" beside the 26th row.
  EXPECT_TRUE(grid->findChild<QWidget*>(QStringLiteral("bodyReference.chartPoint.KI 27")) != nullptr);
  screenshot(QStringLiteral("reference_chart_cardinal"));
}

TEST_F(ReferenceCharts, AChartWithoutRowsOrNameSaysSo) {
  openScreen({1280, 720});
  const vx::views::ScreenContext context = screenContext();
  // Two different failures with their own wording: Horary is a known chart that has no table rows,
  // Nowhere is not a chart at all.
  for (const auto& [name, text] : std::vector<std::pair<QString, QString>>{
           {"Horary", "Chart Horary does not have data"}, {"Nowhere", "Chart Nowhere not found"}}) {
    // Built directly and never shown, because child widgets can be searched without the table
    // being on screen.
    BodyReferenceChartTable table(context, name);
    auto* message = table.findChild<QWidget*>(QStringLiteral("bodyReference.chartTable.message"));
    ASSERT_NE(message, nullptr);
    QStringList texts;
    for (auto* t : message->findChildren<vx::views::AppText*>()) texts << t->text();
    EXPECT_EQ(texts, QStringList{text});
  }
}

TEST_F(ReferenceCharts, TheYinTableUnderlinesEachChannelsHoraryPoint) {
  openChart(QStringLiteral("5 Elements Yin Points"));
  QStringList underlined;
  // A label without the property reads as false and is skipped. The names are sorted afterwards,
  // so the check does not depend on the order in which the grid creates its cells.
  for (auto* tap : shown(QStringLiteral("bodyReference.fiveElements.grid"))->findChildren<TapText*>())
    if (tap->property("underlined").toBool()) underlined << tap->accessibleName();
  underlined.sort();
  EXPECT_EQ(underlined, (QStringList{"HT 8", "KI 10", "LR 1", "LU 8", "PC 8", "SP 3"}));
  screenshot(QStringLiteral("reference_chart_yin"));
  expectOpens([&] { click(shown(QStringLiteral("bodyReference.chartPoint.LR 1"))); }, QStringLiteral("LR 1"));
}

TEST_F(ReferenceCharts, HoraryClicksPickTheSectorUnderThePointer) {
  const QSizeF size(600, 400);
  // The ring is sized by the shorter edge, here 400, and centred at (300, 200). A radius of 0.25 *
  // 400 = 100 lies on the ring, so the first case is the point (300, 100).
  const double s = 400, r = 0.25 * s;
  const QPointF c(300, 200);
  const struct {
    QPointF at;
    std::optional<QString> point;
  } cases[] = {{c + QPointF(0, -r), "LR 1"},
               {c + QPointF(r, 0), "ST 36"},
               {c + QPointF(0, r), "SI 5"},
               {c + QPointF(-r, 0), "PC 8"},
               {c + QPointF(0, -0.1 * s), std::nullopt},
               {c + QPointF(0.4 * s, 0), std::nullopt}};
  // Distances of 40 and 160 pixels from the centre fall in the hole and outside the ring. The
  // second is still inside the 600 pixel wide widget, so being within the widget is not enough for
  // a hit.
  for (const auto& k : cases) {
    const auto sector = BodyReferenceChartHorary::sectorAt(size, k.at);
    EXPECT_EQ(sector ? std::optional(BodyReferenceChartHorary::sectors().at(*sector).name) : std::nullopt, k.point)
        << k.at.x() << "," << k.at.y();
  }
  openChart(QStringLiteral("Horary"));
  auto* chart = shown(QStringLiteral("bodyReference.horary.chart"));
  const double side = std::min(chart->width(), chart->height());
  // Two pixels right of the vertical axis, so that rounding to whole pixels cannot push the click
  // into the sector on the left.
  QTest::mouseClick(chart, Qt::LeftButton, {},
                    QPointF(chart->width() / 2.0 + 2, chart->height() / 2.0 - 0.25 * side).toPoint());
  ASSERT_TRUE(settleOnPoint(QStringLiteral("LR 1")));
}

TEST_F(ReferenceCharts, JingWellOverlapsOpenTheFirstArea) {
  ClickableJingWellChart chart(QImage(2000, 2300, QImage::Format_RGB32), ClickableJingWellChart::areasFor(2000),
                               [](int) {});
  // Half the size of the 2000 by 2300 picture, with the same proportions, so picture coordinates
  // divided by 2 are widget coordinates.
  chart.resize(1000, 1150);
  // Positions are in picture pixels. Those written as 2000 minus something are measured from the
  // right edge, so 2000 - 810 + 5 is x = 1195. Where areas overlap, the earliest in the list must
  // win, so reordering the areas changes what a click opens.
  const struct {
    QPointF image;
    QString point;
  } cases[] = {
      {{400, 2005}, "KI 1"}, {{110, 380}, "SI 1"}, {{2000 - 250, 400}, "SI 1"}, {{2000 - 810 + 5, 700}, "PC 9"}};
  for (const auto& k : cases) {
    const auto hit = chart.hitTest(k.image / 2);
    ASSERT_TRUE(hit) << k.image.x();
    EXPECT_EQ(ClickableJingWellChart::areasFor(2000).at(*hit).first, k.point);
  }
  // A spot in the corner belongs to no area and must give no hit, not the nearest one.
  EXPECT_FALSE(chart.hitTest(QPointF(5, 5)));

  openChart(QStringLiteral("Jing-Well"));
  auto* shownChart = shown<ClickableJingWellChart>(QStringLiteral("bodyReference.jingWell.chart"));
  screenshot(QStringLiteral("reference_chart_jingwell"));
  // On screen the picture need not fill the widget, so the click is scaled and then moved by the
  // picture's corner. Drawn 1024 wide, the scale is 0.5 and x = 400 lies 200 pixels from its left
  // edge.
  const QRect picture = shownChart->pictureRect();
  const double scale = picture.width() / 2048.0;
  QTest::mouseClick(shownChart, Qt::LeftButton, {},
                    (QPointF(picture.topLeft()) + QPointF(400, 2005) * scale).toPoint());
  ASSERT_TRUE(settleOnPoint(QStringLiteral("KI 1")));
}

}  // namespace
