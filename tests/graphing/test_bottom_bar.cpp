#include <QLabel>
#include <QLayout>
#include <QTest>

#include "utils/clock.h"
#include "utils/spawn.h"

#include "graphing_fixture.h"
#include "providers/route_names.h"
#include "providers/current_graphing_treatment_option_provider.h"
#include "providers/current_patient_provider.h"
#include "providers/current_treatment_plan_provider.h"
#include "providers/run_add_to_cart_animation_provider.h"
#include "providers/treatment_plan_points_provider.h"
#include "views/screens/patient/graph/graphing/graphing_bottom_bar.h"
#include "views/screens/patient/graph/graphing/graphing_treatment_options.h"
#include "views/screens/patient/treatment_plan/add_to_treatment_plan_wrapper.h"
#include "views/shared/loading/state_slot.h"

namespace vx::test {
namespace {

using views::graphing::GraphingBottomBar;
using views::graphing::OptionTile;

class BottomBarTest : public GraphingTest {
protected:
  GraphingBottomBar* bar() { return shownBar(); }
  // The provider is keyed by the treatment of the analysis now on screen, so the screen needs an
  // analysis before this is called. Without data the result is null, which is why the waits below
  // test `points()` before reading from it.
  std::shared_ptr<const TreatmentPlanPoints> points() {
    const auto value = container->read(providers::treatmentPlanPointsProvider(screen->analysis()->treatment));
    return value.isData() ? value.value() : nullptr;
  }
  // The screen with the bar showing its points.
  void openWithBar() {
    openScreen();
    // ASSERT leaves only this helper when the wait fails, not the test that called it.
    ASSERT_TRUE(settleUntil([&] { return bar() && bar()->primaryRow() && bar()->primaryRow()->isVisible(); }));
  }
  // Matched by a part of the path, so the plan's id in front of it does not matter. The order is
  // that of arrival.
  std::vector<standin::CapturedRequest> addPointsRequests() {
    std::vector<standin::CapturedRequest> out;
    for (const auto& r : standin->requests())
      if (r.path.find("/vx-actions/add-points") != std::string::npos) out.push_back(r);
    return out;
  }
  QWidget* addAll() { return shown<QWidget>(screen, GraphingBottomBar::addAllKey); }
  // The key is the option's word without spaces: the tile of "auricular points" is found as
  // "auricularpoints".
  OptionTile* tile(const QString& key) { return shown<OptionTile>(screen, "treatmentOptions." + key); }
};

TEST_F(BottomBarTest, PointsStandUnderTheirChannelsColumnsInEachBarGraph) {
  openWithBar();
  struct Case {
    const char* tab;
    QString graph;
  };
  // Tab key and graph name are two spellings: the key "YinYang" is part of a widget name, while
  // `columnOrder` and the bar use "Yin/Yang".
  for (const Case& c : {Case{"Baseline", "Baseline"}, Case{"YinYang", "Yin/Yang"}}) {
    SCOPED_TRACE(c.tab);
    click(find<QWidget>(screen, QString("graphTypeNavList.tab.") + c.tab));
    // Waiting for the graph name matters, since right after the click the bar of the previous tab
    // may still be the one shown.
    ASSERT_TRUE(settleUntil([&] { return bar() && bar()->graphName() == c.graph && bar()->primaryRow(); }));
    settle();
    // Slot i of the row belongs to the channel order[i], so the same point has to move to another
    // index when the tab's order differs.
    const QStringList order = views::graphing::columnOrder(c.graph);
    const auto row = bar()->primaryRow()->pointSlots();
    int filled = 0;
    for (int i = 0; i < 12; ++i) {
      const auto& point = row[std::size_t(i)]->point();
      // A column without a suggestion keeps an empty slot, so the later slots do not shift to the
      // left.
      if (!point) continue;
      ++filled;
      EXPECT_NE(std::find(point->channels.begin(), point->channels.end(), order[i]), point->channels.end())
          << point->point.toStdString() << " under " << order[i].toStdString();
    }
    // LU was measured low and HT high: both have a point.
    EXPECT_NE(row[std::size_t(order.indexOf("LU"))]->point(), nullptr);
    EXPECT_NE(row[std::size_t(order.indexOf("HT"))]->point(), nullptr);
    // LU and HT alone make two.
    EXPECT_GE(filled, 2);
  }
}

TEST_F(BottomBarTest, ASlotOpensThePointPreviewWithItsSixValuesAndAnEmptySlotNothing) {
  openWithBar();
  const QStringList order = views::graphing::columnOrder("Baseline");
  auto* luSlot = bar()->primaryRow()->pointSlots()[std::size_t(order.indexOf("LU"))];
  const auto point = luSlot->point();
  ASSERT_NE(point, nullptr);
  views::graphing::PointSlot* empty = nullptr;
  // Keeps the last empty slot; which one does not matter, but the fixture's exam has to leave at
  // least one column without a point.
  for (auto* slot : bar()->primaryRow()->pointSlots())
    if (!slot->point()) empty = slot;
  ASSERT_NE(empty, nullptr);
  // A reader hears the point of a slot, or that there is none.
  EXPECT_EQ(luSlot->accessibleName(), point->point);
  EXPECT_EQ(empty->accessibleName(), "No point");
  click(empty);
  EXPECT_EQ(router->current().location.name, routes::graphing);
  click(luSlot);
  ASSERT_EQ(router->current().location.name, routes::pointPreview);
  // The whole map is compared, so a missing or an additional key fails too. The flags travel as
  // the words "true" and "false".
  const providers::RouteQuery expected{{"point", point->point},
                                       {"treatmentModality", point->treatmentModality},
                                       {"pointReason", point->pointReason},
                                       {"auricular", "false"},
                                       {"left", point->left ? "true" : "false"},
                                       {"right", point->right ? "true" : "false"}};
  EXPECT_EQ(router->current().location.query, expected);
}

TEST_F(BottomBarTest, AddAllSendsOneRequestOfSixFieldTextsAndSaysItWorked) {
  openWithBar();
  // The provider's value is shared and const, hence the copy. The list is taken before the click,
  // so the expectation does not depend on what the add changes.
  const TreatmentPointList all = [&] {
    TreatmentPlanPoints copy = *points();
    return copy.getAllCurrentPoints(copy.recommendation->groupPoints);
  }();
  // A second tap while the first add runs is ignored.
  click(addAll());
  click(addAll());
  ASSERT_TRUE(
      settleUntil([&] { return toastMessages().contains("Points added to Today's treatment plan successfully."); }));
  const auto requests = addPointsRequests();
  // Two clicks, one request. It also guards the access to requests[0] below.
  ASSERT_EQ(requests.size(), 1u);
  const Json sentPoints = requests[0].jsonBody()["data"]["attributes"]["treatment-points"];
  // Compared with the packed points, not with `all`, because packing decides how many entries are
  // sent.
  ASSERT_EQ(sentPoints.size(), std::size_t(views::graphing::packedPoints(all).size()));
  for (const Json& p : sentPoints) {
    EXPECT_EQ(p.size(), 6u) << p.dump();
    EXPECT_TRUE(p["item_name"].is_string());
    EXPECT_EQ(p["item_type"], "body");
  }
  // The points stand in today's plan.
  const auto plan = container->read(providers::currentTreatmentPlanProvider(QString::fromStdString(patientId)));
  ASSERT_TRUE(plan.isData());
  // Reading the plan back shows that the add reached the application's state and not only the
  // service.
  EXPECT_EQ(plan.value()->points->size(), qsizetype(sentPoints.size()));
}

TEST_F(BottomBarTest, AddAllWithoutPointsSendsNothing) {
  openWithBar();
  // An option word of no tile gives no points.
  spawn(container->notifier(providers::treatmentPlanPointsProvider(screen->analysis()->treatment)).selectPlan("none"));
  ASSERT_TRUE(settleUntil([&] { return points() && bar()->primaryRow(); }));
  settle();
  click(addAll());
  ASSERT_TRUE(settleUntil([&] { return !toastMessages().isEmpty(); }));
  // The whole list is compared, so a second toast would fail as well.
  EXPECT_EQ(toastMessages(), QStringList{"No points to add to Today's treatment plan."});
  EXPECT_TRUE(addPointsRequests().empty());
}

TEST_F(BottomBarTest, AddAllTellsWhenTheServiceAddsNothingOrFails) {
  struct Case {
    const char* what;
    standin::RouteReply reply;
    QString toast;
  };
  // An empty `toast` means the wording is left open: the test then asks only that the last toast
  // does not claim success.
  const Case cases[] = {
      {"no points in the reply",
       {200, Json{{"data", {{"type", "treatment-plans"}, {"id", "p"}, {"attributes", Json::object()}}}}},
       "Points could not be added to Today's treatment plan."},
      {"server error", {500, Json{{"message", "Server Error"}}}, ""},
  };
  openWithBar();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this the wait below could be met by the toast of the previous case.
    toasts->closeAll();
    standin->setAction("treatment-plans", "add-points",
                       [reply = c.reply](const standin::CapturedRequest&, const std::string&) { return reply; });
    click(addAll());
    // `adding()` has to be false again before the next case, as a click during a running add is
    // ignored.
    ASSERT_TRUE(settleUntil([&] { return !toastMessages().isEmpty() && !bar()->adding(); }));
    if (!c.toast.isEmpty()) {
      EXPECT_EQ(toastMessages().last(), c.toast);
    } else {
      EXPECT_FALSE(toastMessages().last().contains("successfully"));
    }
  }
}

// A flight of the page frame that lands 600 ms after it took off.
QCoro::Task<> slowFlight(QStringList* flights, bool* landed, QString key) {
  *flights << key;
  // `landed` is written after this pause and points to a local of the test, so the test has to
  // wait for the landing before it returns.
  co_await delay(std::chrono::milliseconds(600));
  *landed = true;
}

TEST_F(BottomBarTest, AddAllAddsOnlyOnceTheFlightHasLanded) {
  QStringList flights;
  bool landed = false;
  // The flight is a value in a provider, which lets the test put its own in place before the
  // button looks for one.
  container->notifier(providers::runAddToCartAnimationProvider)
      .set(std::make_shared<const providers::AddToCartAnimation>(
          [&flights, &landed](const QString& key) { return slowFlight(&flights, &landed, key); }));
  openWithBar();
  click(addAll());
  // A plain settle, since `settleUntil` lets up to a second of virtual time pass and would run out
  // the 600 ms.
  harness.settle();
  EXPECT_EQ(flights, QStringList{GraphingBottomBar::addAllKey});
  EXPECT_FALSE(landed);
  EXPECT_EQ(addPointsRequests().size(), 0u) << "nothing is added while the item flies";
  // The toast comes after the add, so by then both the landing and the request can be checked.
  ASSERT_TRUE(settleUntil([&] { return !toastMessages().isEmpty(); }));
  EXPECT_TRUE(landed);
  EXPECT_EQ(addPointsRequests().size(), 1u);
}

TEST_F(BottomBarTest, AnotherTileStoresItsOptionSilentlyAndTheBarShowsItsPoints) {
  openWithBar();
  // The clinic's built-in option.
  EXPECT_TRUE(tile("advanced")->isSelected());
  // Compared as a pointer below: the same object means the points were not even loaded again.
  const auto before = points();
  // The selected tile again sends nothing.
  click(tile("advanced"));
  settle();
  EXPECT_EQ(points(), before);
  // `rfind` with position 0 tests for a prefix, so only paths that begin with the preferences
  // address count.
  const auto patches = [&] {
    std::size_t n = 0;
    for (const auto& r : standin->requests())
      if (r.method == "PATCH" && r.path.rfind("/api/v1/preferences/", 0) == 0) ++n;
    return n;
  };
  EXPECT_EQ(patches(), 0u);

  click(tile("auricularpoints"));
  // `points()` alone is not enough here, because the old option's points can still be standing;
  // `selectedPlan` tells them apart.
  ASSERT_TRUE(
      settleUntil([&] { return points() && points()->selectedPlan == "auricular points" && bar()->primaryRow(); }));
  settle();
  EXPECT_EQ(patches(), 1u);
  EXPECT_EQ(container->read(providers::currentGraphingTreatmentOptionProvider).value(), "auricular points");
  EXPECT_TRUE(tile("auricularpoints")->isSelected());
  EXPECT_FALSE(tile("advanced")->isSelected());
  views::graphing::PointSlot* filled = nullptr;
  for (auto* slot : bar()->primaryRow()->pointSlots())
    if (slot->point()) filled = slot;
  ASSERT_NE(filled, nullptr);
  click(filled);
  // The same query field reads "false" for the built-in option in the slot test above.
  EXPECT_EQ(router->queryParameter("auricular"), "true");
}

TEST_F(BottomBarTest, TheGroupRowReadsTheGroupPointsApartByCommasOrIsAbsent) {
  openWithBar();
  int withGroup = 0;
  // "basic" stands first, so the click on "advanced", selected on opening, is a real change as
  // well.
  for (const char* option : {"basic", "advanced", "backshu", "divergent"}) {
    SCOPED_TRACE(option);
    click(tile(option));
    ASSERT_TRUE(
        settleUntil([&] { return points() && bar()->primaryRow() && bar()->stateSlot()->shownKey().isEmpty(); }));
    settle();
    QStringList expected;
    // Without a recommendation `expected` stays empty, and the row then has to be hidden.
    if (points()->recommendation)
      for (const auto& p : points()->recommendation->groupPoints) expected << p->point;
    EXPECT_EQ(bar()->groupRow()->isVisible(), !expected.isEmpty());
    // What the row shows, left to right: the points and the separators drawn between them.
    QString shown;
    QStringList named;
    auto* row = bar()->groupRow()->layout();
    // Walks the layout, not the children, to get the order on screen. An item without a widget
    // gives null, which both casts pass on as null, so spacers are skipped.
    for (int i = 0; i < row->count(); ++i) {
      QWidget* item = row->itemAt(i)->widget();
      if (auto* slot = qobject_cast<views::graphing::PointSlot*>(item)) {
        shown += slot->text();
        named << slot->accessibleName();
      } else if (auto* label = qobject_cast<QLabel*>(item)) {
        shown += label->text();
      }
    }
    // Points A and B have to read "A, B", and a single point has no comma.
    EXPECT_EQ(shown, expected.join(", "));
    // Only the points are buttons.
    EXPECT_EQ(named, expected);
    if (expected.size() > 1) ++withGroup;
  }
  // At least one option shows two group points or more, so the separators were looked at.
  EXPECT_GT(withGroup, 0);
}

}  // namespace
}  // namespace vx::test
