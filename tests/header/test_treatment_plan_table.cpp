// The plan table as the office-visit history shows it (read-only, with custom treatments, diet and
// notes) and as the reference screen shows it (compact), and the dietary view: REPEAT TREATMENT
// only on an earlier day's plan and what each repeat sends and shows, today's plan as a way into
// the drawer, the marks of the read-only cards, and the food rows.

#include <gtest/gtest.h>

#include <QGridLayout>
#include <QTest>

#include "plan_fixture.h"
#include "providers/route_names.h"
#include "providers/todays_visit_date_provider.h"
#include "state/provider_container.h"
#include "utils/formatters/date_formatter.h"
#include "views/screens/patient/treatment_plan/office_visit_drawer_dietary_recommendations.h"
#include "views/screens/patient/treatment_plan/treatment_plan_table.h"
#include "views/shared/alerts/app_alert_dialog.h"
#include "views/shared/loading/loading_overlay.h"
#include "views/shared/markdown/markdown_view.h"
#include "views/shared/text/app_text.h"
#include "views/shared/text/text_view.h"
#include "views/shared/toasts/toast_layer.h"
#include "views/screens/patient/treatment_plan/treatment_plan_recommendation_wrapper.h"
#include "views/shell/header/svg_icon_button.h"

using namespace vx;
using namespace vx::test;
using namespace vx::views;

namespace {

class PlanTableTest : public PlanTest {
protected:
  // A plan as the history holds it: `daysAgo` days old, with two points, a custom treatment, a
  // diet of patterns and foods, and a note.
  std::shared_ptr<const TreatmentPlan> historyPlan(const std::string& id, int daysAgo) {
    TreatmentPlan plan;
    plan.id = QString::fromStdString(id);
    // The age is counted back from the fixture's clock in steps of 24 hours, and 0 gives a plan
    // made now. This date is what decides between the repeat buttons and the way into the drawer.
    plan.createdAt = Timestamp::utc(clock.now() - std::chrono::hours(24 * daysAgo));
    plan.treatmentMethod = "manual acupuncture";
    TreatmentPlanPoint a, b;
    a.itemName = "LU 9";
    a.left = true;
    a.right = true;
    b.itemName = "HT 7";
    b.right = true;
    b.treatAtHome = true;
    plan.points = QList<TreatmentPlanPoint>{a, b};
    TreatmentPlanRecommendation r;
    r.title = "Ginger tea";
    r.category = "Herbs";
    r.treatedInOffice = true;
    r.treatAtHome = true;
    // The card of this treatment is found by this value: the tests look for a widget named
    // recommendation-item-1.
    r.libraryItemUuid = "item-1";
    plan.recommendations = QList<TreatmentPlanRecommendation>{r};
    // Each food maps to a mark, which is either empty or "highlight". The pattern entry matters as
    // well, because the table leaves the diet out when there are no patterns.
    plan.officeVisitFood = Json::parse(R"({"patterns": {"Qi Deficiency": "Tired"},
                                           "foods": {"Grains": {"Oats": "", "Rice": "highlight"}}})");
    Note note;
    note.noteText = R"([{"insert":"Retained 20 minutes\n"}])";
    plan.note = note;
    return std::make_shared<const TreatmentPlan>(plan);
  }
  // One flag switches between the two uses: the history is read-only with custom treatments, and
  // the compact table is the reverse of both. Tests that show several tables delete each one
  // before the next, so that lookups and clicks meet only the current table.
  TreatmentPlanTable* showTable(std::shared_ptr<const TreatmentPlan> plan, bool compact = false) {
    auto* table = new TreatmentPlanTable(
        context,
        {.treatmentPlan = std::move(plan), .readOnly = !compact, .showCustomTreatments = !compact, .compact = compact});
    place(table);
    pump();
    return table;
  }
  QStringList repeatButtons(QWidget* table) {
    QStringList out;
    // isVisible() holds only when the parents are shown too, so the table has to be placed and
    // pumped first. The names are returned in the order in which the buttons are found, and the
    // comparison with the expected list depends on that order.
    for (auto* b : table->findChildren<QAbstractButton*>())
      if (b->objectName().startsWith("treatmentPlanTable.repeat.") && b->isVisible())
        out << b->objectName().mid(QString("treatmentPlanTable.repeat.").size());
    return out;
  }
};

TEST_F(PlanTableTest, OnlyAnEarlierPlanOffersRepeatsAndOnlyTodaysOpensTheDrawer) {
  const struct {
    const char* what;
    int daysAgo;
    QStringList repeats;
    bool opensDrawer;
  } cases[] = {
      {"today", 0, {}, true},
      {"a week ago", 7, {"points", "custom-treatments", "food"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The visit date still holds the entry the history opened before.
    container->notifier(providers::todaysVisitDateProvider).set(Timestamp::utc(clock.now() - std::chrono::hours(200)));
    TreatmentPlanTable* table = showTable(historyPlan(planId, c.daysAgo));
    EXPECT_EQ(repeatButtons(table), c.repeats);
    EXPECT_EQ(table->opensDrawer(), c.opensDrawer);
    EXPECT_TRUE(table->findChild<QWidget*>("dietaryRecommendations"));
    EXPECT_TRUE(table->findChild<QWidget*>("treatmentPlanTable.note"));
    EXPECT_FALSE(table->findChild<QWidget*>("treatmentPlanTable.remove")) << "no editing in the history";
    shot(QString("treatment_plan_history_") + (c.daysAgo ? "earlier" : "today"));
    // A tap on a mark of the table (not on the name) goes to the drawer for a plan of today.
    QWidget* office = table->findChild<QWidget*>("treatmentPlanTable.office");
    ASSERT_TRUE(office);
    QTest::mouseClick(office, Qt::LeftButton);
    pump();
    EXPECT_EQ(drawerOpen(routes::treatmentPlan), c.opensDrawer);
    if (c.opensDrawer) {
      EXPECT_TRUE(
          DateHelper::isSameDate(container->read(providers::todaysVisitDateProvider), Timestamp::nowUtc().asLocal()))
          << "the drawer opens on today's date";
      router.pop();
      pump();
    }
    // Nothing of the history's table edits the plan.
    QWidget* name = table->findChild<QWidget*>("treatmentPlanTable.name");
    QTest::mouseClick(name, Qt::LeftButton);
    pump();
    EXPECT_FALSE(drawerOpen(routes::pointPreview));
    EXPECT_EQ(writes(), 0u);
    delete table;
  }
}

TEST_F(PlanTableTest, TheReadOnlyCardsShowTheirMarksInsideCaptures) {
  TreatmentPlanTable* table = showTable(historyPlan(planId, 3));
  auto* card = table->findChild<TreatmentPlanRecommendationWrapper*>("recommendation-item-1");
  ASSERT_TRUE(card);
  EXPECT_TRUE(card->findChild<QWidget*>("added_to_office_visit_icon"));
  EXPECT_TRUE(card->findChild<QWidget*>("added_to_home_care_icon"));
  // A read-only card shows its marks as icons, so the accessor for the office box has to return
  // null here.
  EXPECT_FALSE(card->officeBox()) << "no boxes on a read-only card";
}

TEST_F(PlanTableTest, RepeatingPointsAsksThenSendsTheSectionAndShowsTheHistoryAnew) {
  const std::string earlier = putPlan(7);
  putPoint({{"item_name", "KI 3"}}, earlier);
  putPoint({{"item_name", "HT 7"}});  // today's, replaced
  // The table is given LU 9 and HT 7 in memory, while the stored earlier plan holds only KI 3.
  // That KI 3 ends up in today's plan shows that the copy is made from the stored plan and not
  // from the rows on screen.
  TreatmentPlanTable* table = showTable(historyPlan(earlier, 7));
  find<QAbstractButton>(table, "treatmentPlanTable.repeat.points")->click();
  pump();
  ASSERT_TRUE(topAlert());
  EXPECT_EQ(topAlert()->titleView()->text(), "Repeat Treatment");
  // The date in the message is the earlier plan's creation day. It is formatted here with the same
  // helper, so the check does not depend on a spelled-out date.
  const QString day =
      DateHelper::toHuman(*historyPlan(earlier, 7)->createdAt, DateFormatterType::completeWithoutDayname);
  EXPECT_EQ(topAlert()->messageView()->markdown(),
            "You will repeat treatment plan points from **" + day +
                "** on today's treatment. \n\nThis will replace your current points for today's plan. Are you sure "
                "you want to continue?");
  answer("Confirm and Repeat");
  EXPECT_TRUE(loading->isVisible());
  EXPECT_EQ(loading->text(), "Repeating treatment...");
  ASSERT_TRUE(settleUntil(
      [&] { return toastTexts().contains("Treatment plan points repeated successfully on today's treatment"); }));
  EXPECT_FALSE(loading->isVisible());
  // The request is addressed to the earlier plan, the source of the points, and not to today's
  // plan, which receives them.
  const auto repeats = sent("PATCH", "/api/v1/treatment-plans/" + earlier + "/vx-actions/repeat-treatment");
  ASSERT_EQ(repeats.size(), 1u);
  const Json body = repeats[0].jsonBody();
  const Json attributes = body["data"].value("attributes", Json::object());
  // value() with a null default makes an absent key fail the comparison instead of throwing, and
  // the whole body is printed with the failure.
  EXPECT_EQ(body["data"].value("id", Json()), earlier) << body.dump();
  EXPECT_EQ(attributes.value("section", Json()), "points");
  EXPECT_TRUE(attributes.contains("date"));
  EXPECT_EQ(router.current().location.name, routes::officeVisit);
  // Today's plan holds the earlier plan's points in place of its own.
  QStringList today;
  // The store can still list points that carry a deletion time. They are skipped, as the replaced
  // HT 7 would otherwise be counted among today's points.
  for (const auto& p : standin->store().all("api/v1", "treatment-plan-points"))
    if (!p.deletedAt && p.attributes.value("treatment_plan_uuid", std::string()) == planId)
      today << QString::fromStdString(p.attributes.value("item_name", std::string()));
  EXPECT_EQ(today, QStringList{"KI 3"});
}

TEST_F(PlanTableTest, ARepeatConfirmedWhileTodaysPlanLoadsWaitsForIt) {
  const std::string earlier = putPlan(7);
  putPoint({{"item_name", "KI 3"}}, earlier);
  // Today's plan is held at its foods until released.
  standin->scriptFaults("GET", "/api/v1/treatment-plan-foods", {standin::FaultStep::stallBeforeHeaders()});
  TreatmentPlanTable* table = showTable(historyPlan(earlier, 7));
  find<QAbstractButton>(table, "treatmentPlanTable.repeat.points")->click();
  pump();
  answer("Confirm and Repeat");
  // The checks below mean something only once the request is really being held. Before that, an
  // absent PATCH could simply be one that had not been sent yet.
  ASSERT_TRUE(settleUntil([&] { return standin->stalledCount() == 1; }));
  EXPECT_TRUE(loading->isVisible());
  EXPECT_TRUE(toastTexts().isEmpty());
  const std::string repeatPath = "/api/v1/treatment-plans/" + earlier + "/vx-actions/repeat-treatment";
  // The repeat replaces the content of today's plan and so must not be sent while that plan is
  // still loading. The loading dialog already covers the wait.
  EXPECT_TRUE(sent("PATCH", repeatPath).empty());
  standin->releaseStalls();
  ASSERT_TRUE(settleUntil(
      [&] { return toastTexts().contains("Treatment plan points repeated successfully on today's treatment"); }));
  // Exactly one PATCH shows that the confirmed repeat was kept through the wait and was neither
  // dropped nor sent twice.
  EXPECT_EQ(sent("PATCH", repeatPath).size(), 1u);
  EXPECT_FALSE(loading->isVisible());
}

TEST_F(PlanTableTest, RepeatingTheDietAndTheCustomTreatmentsNeedNoLoadingDialog) {
  const std::string earlier = putPlan(7);
  const struct {
    const char* section;
    QString opening;
    QString toast;
  } cases[] = {
      {"custom-treatments", "You will repeat custom treatment plan from **",
       "Custom treatment repeated successfully on today's treatment"},
      {"food", "You will repeat treatment plan dietary recommendations from **",
       "Dietary recommendations repeated successfully on today's treatment"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section);
    TreatmentPlanTable* table = showTable(historyPlan(earlier, 7));
    // The section name is also the end of the button's name, so one string picks both the case and
    // the button to press.
    find<QAbstractButton>(table, QString("treatmentPlanTable.repeat.") + c.section)->click();
    pump();
    ASSERT_TRUE(topAlert());
    EXPECT_TRUE(topAlert()->messageView()->markdown().startsWith(c.opening));
    answer("Confirm and Repeat");
    // This is read straight after the answer, at the moment when the repeat of points already
    // shows its dialog. Here the toast alone reports the result.
    EXPECT_FALSE(loading->isVisible());
    ASSERT_TRUE(settleUntil([&] { return toastTexts().contains(c.toast); }));
    delete table;
    goTo("office-visit");
  }
  // Cancel sends nothing.
  standin->clearRequests();
  TreatmentPlanTable* table = showTable(historyPlan(earlier, 7));
  find<QAbstractButton>(table, "treatmentPlanTable.repeat.food")->click();
  pump();
  answer("Cancel");
  EXPECT_EQ(writes(), 0u);
}

TEST_F(PlanTableTest, TheCompactTableOfTheReferenceScreenIsSmallerAndEditable) {
  // The plan holds a custom treatment, so the card that is missing below is left out by the
  // compact options and not for want of data.
  auto plan = historyPlan(planId, 0);
  TreatmentPlanTable* table = showTable(plan, true);
  auto* arrow = table->findChild<SvgIconButton*>("treatmentPlanTable.left");
  ASSERT_TRUE(arrow);
  EXPECT_EQ(arrow->sizeHint().width() <= TreatmentPlanTable::compactArrowWidth + 8, true);
  EXPECT_TRUE(table->findChild<QWidget*>("treatmentPlanTable.remove"));
  EXPECT_FALSE(table->findChild<QWidget*>("recommendation-item-1")) << "no custom treatments on the reference screen";
  shot("treatment_plan_compact");
}

// A plan that differs from the one shown only in the marks of its points is marked again in
// place: the same controls show the new marks, names and count. Any other difference builds the
// rows again, so that nothing else can be left stale.
TEST_F(PlanTableTest, OnlyAChangeOfMarksIsShownInPlace) {
  // Every call builds the same two points anew and then applies the change, so the shown plan is
  // never altered and the new one differs from it through the change alone.
  auto planWith = [&](const std::function<void(TreatmentPlan&)>& change) {
    TreatmentPlan plan;
    plan.id = "plan-1";
    plan.createdAt = Timestamp::utc(clock.now());
    TreatmentPlanPoint a, b;
    a.id = "a";
    a.itemName = "LU 9";
    a.left = true;
    a.right = true;
    a.treatedInOffice = true;
    b.id = "b";
    b.itemName = "HT 7";
    b.right = true;
    plan.points = QList<TreatmentPlanPoint>{a, b};
    change(plan);
    return std::make_shared<const TreatmentPlan>(plan);
  };
  struct Case {
    const char* what;
    std::function<void(TreatmentPlan&)> change;
    bool inPlace;
    QString firstName;
    bool leftMarked, office;
    int total;
  };
  // Unchanged, the count is 3: two sides of LU 9 and one of HT 7. Clearing the left side gives 2,
  // while clearing the office mark leaves 3 because only sides are counted. The L/R reason sorts
  // LU 9 ahead of points without a reason, so it stays in row 0, where the loop looks for it.
  const Case cases[] = {
      {"left side cleared", [](TreatmentPlan& p) { (*p.points)[0].left = false; }, true, "LU 9", false, true, 2},
      {"office cleared", [](TreatmentPlan& p) { (*p.points)[0].treatedInOffice = false; }, true, "LU 9", true, false,
       3},
      {"renamed", [](TreatmentPlan& p) { (*p.points)[0].itemName = "LU 8"; }, false, "LU 8", true, true, 3},
      {"a reason given", [](TreatmentPlan& p) { (*p.points)[0].itemReason = "L/R Divergence"; }, false, "LU 9", true,
       true, 3},
      {"a point added",
       [](TreatmentPlan& p) {
         // The new point is added at the end with one side marked, so the count goes from 3 to 4
         // and row 0 is still LU 9.
         TreatmentPlanPoint c;
         c.id = "c";
         c.itemName = "PC 6";
         c.left = true;
         p.points->append(c);
       },
       false, "LU 9", true, true, 4},
      {"the note changed",
       [](TreatmentPlan& p) {
         // No point changes here, yet the rows are expected to be new, because a note is not one
         // of the marks.
         Note note;
         note.noteText = R"([{"insert":"Retained 20 minutes\n"}])";
         p.note = note;
       },
       false, "LU 9", true, true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The unique_ptr removes the table at the end of each case. Deleting a widget takes it out of
    // its parent, so the window it was placed in does not delete it a second time.
    std::unique_ptr<TreatmentPlanTable> table(showTable(planWith([](TreatmentPlan&) {}), true));
    // A QPointer turns null when its button is destroyed. A plain pointer could go on comparing
    // equal if the new button happened to be created at the same address.
    QPointer<SvgIconButton> before = table->findChild<SvgIconButton*>("treatmentPlanTable.left");
    ASSERT_TRUE(before);
    table->setTreatmentPlan(planWith(c.change));
    pump();
    auto* row = table->findChild<QWidget*>("treatment_plan_table_plan-1_row_0");
    ASSERT_TRUE(row);
    auto* left = row->findChild<SvgIconButton*>("treatmentPlanTable.left");
    ASSERT_TRUE(left);
    EXPECT_EQ(left == before.data(), c.inPlace);
    EXPECT_EQ(left->asset(),
              c.leftMarked ? "assets/svg/left_marked_arrow.svg" : "assets/svg/left_marked_arrow_disabled.svg");
    // The accessible name is built from the point's name and the mark, for example "LU 9: left
    // side not marked". It has to follow the change in place too, or a screen reader would
    // announce the old state.
    EXPECT_EQ(left->accessibleName(), c.firstName + ": left side " + (c.leftMarked ? "marked" : "not marked"));
    auto* office = row->findChild<QWidget*>("treatmentPlanTable.office");
    EXPECT_EQ(office->property("marked").toBool(), c.office);
    EXPECT_EQ(office->accessibleName(), c.firstName + ": treated in office " + (c.office ? "yes" : "no"));
    EXPECT_EQ(table->findChild<AppText*>("treatmentPlanTable.total")->text(),
              "Total Points: " + QString::number(c.total));
  }
}

TEST_F(PlanTableTest, TheDietShowsFoodsInRowsOfThreeAndNeedsPatternsInTheTable) {
  TreatmentPlan plan;
  plan.officeVisitFood =
      Json::parse(R"({"patterns": {}, "foods": {"Fruit": {"Apple": "", "Pear": "highlight", "Plum": "", "Fig": "",
                                                         "Date": "", "Kiwi": "", "Lime": ""}, "Nuts": {}}})");
  // The view is built directly from the plan, without a table around it, so its foods can be
  // checked even though the table hides a diet that has no patterns.
  OfficeVisitDrawerDietaryRecommendations view(plan);
  EXPECT_FALSE(view.findChild<QWidget*>("dietary.patterns")) << "no patterns, no patterns part";
  ASSERT_TRUE(view.findChild<QWidget*>("dietary.foods"));
  QStringList categories;
  for (auto* c : view.findChildren<TextView*>("dietary.category")) categories << c->text();
  EXPECT_EQ(categories, (QStringList{"Fruit", "Nuts"}));
  auto* grid = view.findChild<QWidget*>("dietary.foodGrid");
  ASSERT_TRUE(grid);
  EXPECT_EQ(view.findChildren<QWidget*>("dietary.foodGrid").size(), 1) << "an empty category has no rows";
  auto* cells = qobject_cast<QGridLayout*>(grid->layout());
  ASSERT_TRUE(cells);
  // Seven foods in rows of three need three rows, which is nine places, and the two left over are
  // filled with empty cells.
  EXPECT_EQ(cells->rowCount(), 3);
  EXPECT_EQ(grid->findChildren<QWidget*>("dietary.emptyCell").size(), 2);
  auto* pear = grid->findChild<TextView*>("dietary.highlightedFood");
  ASSERT_TRUE(pear);
  EXPECT_EQ(pear->text(), "• Pear");

  // The table shows no diet for such a plan.
  plan.id = QString::fromStdString(planId);
  // This table is read-only and shows the diet for the plans of the other tests, so its absence
  // here comes from the empty patterns. The plan was never given points either, hence the notice
  // for an empty table.
  TreatmentPlanTable* table = showTable(std::make_shared<const TreatmentPlan>(plan));
  EXPECT_FALSE(table->findChild<QWidget*>("dietaryRecommendations"));
  EXPECT_TRUE(table->findChild<QWidget*>("treatmentPlanTable.noPoints"));
}

}  // namespace
