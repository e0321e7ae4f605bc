// The treatment plan drawer and its POINTS tab over the cloud stand-in: the tab chosen by the
// query, the empty plan, the heading's count, the table's cells (names, types, arrows, marks) and
// what each of them sends, the point preview and reason, and where closing the drawer goes.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QTest>

#include "plan_fixture.h"
#include "providers/current_treatment_plan_provider.h"
#include "providers/office_visit_needs_refresh_provider.h"
#include "providers/on_begin_treatment_screen_provider.h"
#include "providers/route_names.h"
#include "state/provider_container.h"
#include "support/uncaught_errors.h"
#include "utils/app_state_globals.h"
#include "views/router/router_view.h"
#include "views/screens/patient/treatment_plan/treatment_plan_table.h"
#include "views/shared/alerts/app_alert_dialog.h"
#include "views/shared/markdown/markdown_escape.h"
#include "views/shared/markdown/markdown_view.h"
#include "views/screens/drawers/treatment_note_popover.h"
#include "views/screens/drawers/treatment_plan_popover.h"
#include "views/screens/drawers/treatment_plan_popover_recommendations.h"
#include "views/shared/text/app_text.h"
#include "views/shared/text/text_view.h"
#include "views/shell/header/svg_icon_button.h"

using namespace vx;
using namespace vx::test;
using namespace vx::views;
using standin::FaultStep;

namespace {

// The helpers look widgets up again on every call instead of keeping pointers, because a save or a
// reload may put new rows in the place of the old ones while a test is running.
class TreatmentPlanDrawerTest : public PlanTest {
protected:
  // The cast yields null when another tab is shown. That is recorded as a failure without ending
  // the test, so a caller that uses the result unchecked must be sure that POINTS is the current
  // tab.
  TreatmentPlanTable* table(TreatmentPlanPopover* drawer) {
    auto* points = dynamic_cast<TreatmentPlanPopoverPoints*>(drawer->currentTab());
    EXPECT_TRUE(points) << "the POINTS tab is shown";
    return points ? points->table() : nullptr;
  }
  // The rows of the table below the header, in order (a replaced body's are gone first).
  QList<QWidget*> rows(TreatmentPlanTable* t) {
    pump();
    QList<QWidget*> out;
    if (!t) return out;
    // The loop has no upper limit and ends at the first index without a widget. Row names must
    // therefore count up from 0 without a gap: with rows 0, 1 and 3 on screen only two would be
    // returned.
    for (int i = 0;; ++i) {
      auto* row = t->findChild<QWidget*>(QString::fromStdString("treatment_plan_table_" + planId + "_row_") +
                                         QString::number(i));
      if (!row) return out;
      out << row;
    }
  }
  // A missing root or view records a failure under the looked-up name and gives an empty string,
  // so the caller's comparison still runs and nothing is dereferenced.
  QString textIn(QWidget* root, const QString& name) {
    auto* view = root ? root->findChild<TextView*>(name) : nullptr;
    EXPECT_TRUE(view) << name.toStdString();
    return view ? view->text() : QString();
  }
  // Waits until the plan on screen is the plan fetched after `requests` more requests.
  bool waitForWrite(std::size_t before) {
    // `before` has to be read ahead of the tap that causes the write. The wait ends as soon as the
    // count passes it, which tells that a write was counted but not that its answer has been
    // applied.
    return settleUntil([&] { return writes() > before; });
  }
};

TEST_F(TreatmentPlanDrawerTest, TheQueryPicksTheTabAndATapMovesTheOutline) {
  const struct {
    QueryParameters query;
    QString selected;
  } cases[] = {
      {{}, "POINTS"},
      {{{"tab", "DIET"}}, "DIET"},
      {{{"tab", "CUSTOM TREATMENTS"}}, "CUSTOM TREATMENTS"},
  };
  // Each case opens its own drawer. The empty query stands for the default, which is POINTS, and
  // the inner loop compares all three buttons so that a second outlined tab would fail as well as
  // a missing one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.selected.toStdString());
    TreatmentPlanPopover* drawer = openPlan(c.query);
    ASSERT_TRUE(drawer);
    EXPECT_EQ(drawer->selectedTab(), c.selected);
    for (const QString key : {"POINTS", "CUSTOM TREATMENTS", "DIET"})
      EXPECT_EQ(find<QAbstractButton>(drawer, "treatmentPlan.tab." + key)->isChecked(), key == c.selected);
    // The drawer is popped before the next case so that each one opens over the same route and no
    // lookup can meet the buttons of an earlier drawer.
    router.pop();
    pump();
  }
  TreatmentPlanPopover* drawer = openPlan();
  ASSERT_TRUE(drawer);
  find<QAbstractButton>(drawer, "treatmentPlan.tab.DIET")->click();
  pump();
  EXPECT_EQ(drawer->selectedTab(), "DIET");
  EXPECT_TRUE(find<QAbstractButton>(drawer, "treatmentPlan.tab.DIET")->isChecked());
  EXPECT_FALSE(find<QAbstractButton>(drawer, "treatmentPlan.tab.POINTS")->isChecked());
  // A screen reader toggles a tab rather than pressing it: that tab is shown all the same, and
  // toggling the shown tab leaves it shown.
  auto toggle = [&](const QString& key) {
    // The action goes through the accessibility interface, as an assistive tool would send it, and
    // so takes a different way into the button than the click() used above.
    QAccessibleInterface* tab =
        QAccessible::queryAccessibleInterface(find<QAbstractButton>(drawer, "treatmentPlan.tab." + key));
    // An ASSERT inside a lambda returns from the lambda only. After such a failure the test body
    // goes on with the checks that follow the call.
    ASSERT_TRUE(tab && tab->actionInterface());
    ASSERT_TRUE(tab->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    tab->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    pump();
  };
  // On the second pass the tab is already the checked one. A toggle that merely flipped the check
  // would leave the drawer without an outlined tab, so both passes expect the same state.
  for (int twice = 0; twice < 2; ++twice) {
    toggle("CUSTOM TREATMENTS");
    EXPECT_EQ(drawer->selectedTab(), "CUSTOM TREATMENTS");
    // The type of the body is checked too, since the outline and the selected key could move while
    // the old tab's content stayed in place.
    EXPECT_TRUE(dynamic_cast<TreatmentPlanPopoverRecommendations*>(drawer->currentTab()));
    for (const QString key : {"POINTS", "CUSTOM TREATMENTS", "DIET"})
      EXPECT_EQ(find<QAbstractButton>(drawer, "treatmentPlan.tab." + key)->isChecked(), key == "CUSTOM TREATMENTS")
          << key.toStdString();
  }
}

TEST_F(TreatmentPlanDrawerTest, APatientWithoutAPlanTodayIsOfferedANewGraph) {
  // Every fetch of the plan answers it (the plan is built afresh when the pages beneath reload).
  const FaultStep noPlan = FaultStep::reply(200, R"({"data":{"type":"treatment-plans","attributes":{}}})");
  // The absence of a plan is told by a successful reply whose resource has neither an id nor any
  // attributes, so the drawer has to recognise it from the content and not from an error status.
  standin->scriptFaults("GET", "/api/v1/treatment-plans", {noPlan, noPlan, noPlan, noPlan});
  TreatmentPlanPopover* drawer = openPlan();
  ASSERT_TRUE(drawer);
  EXPECT_TRUE(shows(drawer, "treatmentPlan.noPlan"));
  EXPECT_EQ(textIn(drawer, "treatmentPlan.noPlan"), "No Treatment Plan For Today");
  EXPECT_TRUE(shows(drawer, "treatmentPlan.newGraph"));
  // The tabs must not exist at all here: findChild also finds hidden widgets, so merely hiding
  // them would fail this check.
  EXPECT_FALSE(drawer->findChild<QWidget*>("treatmentPlan.tabs"));
}

TEST_F(TreatmentPlanDrawerTest, TheHeadingCountsTheNeedlesAndTheHintShowsWithoutAny) {
  struct Case {
    const char* what;
    std::vector<Json> points;
    QString heading;
    bool hint, begin;
  };
  // The plan's points grow from none to three needles.
  const Case cases[] = {
      {"no points", {}, "TREATMENT POINTS: ", true, false},
      {"three needles",
       {Json{{"item_name", "LU 9"}}, Json{{"item_name", "HT 7"}, {"left", false}}},
       "TREATMENT POINTS: 3",
       false,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Points stay in the plan from one case to the next, which is why the case without points has
    // to come first. In the second case LU 9 counts 2 for its two sides and HT 7 counts 1 because
    // its left is off, which makes 3. At zero the heading ends after the colon and space, with no
    // number.
    for (const Json& p : c.points) putPoint(p);
    TreatmentPlanPopover* drawer = openPlan();
    ASSERT_TRUE(drawer);
    EXPECT_EQ(find<AppText>(drawer, "treatmentPlan.pointsHeading")->text(), c.heading);
    EXPECT_EQ(shows(drawer, "treatmentPlan.noPointsHint"), c.hint);
    EXPECT_EQ(shows(drawer, "treatmentPlan.beginTreatment"), c.begin);
    EXPECT_EQ(shows(drawer, "treatmentPlanTable.noPoints"), c.points.empty());
    router.pop();
    pump();
  }
}

TEST_F(TreatmentPlanDrawerTest, TheTableShowsNamesTypesArrowsAndGroupColours) {
  // The points are put in a different order from the one expected, so that the sorting can be
  // seen. LU 9 is held second but comes first through its reason, while this point has no reason
  // and drops from first to fourth, ahead of CV 12 and Shen Men, which were put after it.
  putPoint({{"item_name", "Master Oscillation Point"}, {"treatment_modality", "treat"}});
  putPoint({{"item_name", "LU 9"}, {"treatment_modality", "tonify"}, {"item_reason", "Extraordinary Vessel"}});
  putPoint(
      {{"item_name", "HT 7"}, {"treatment_modality", "sedate"}, {"item_reason", "Y/Y Divergence"}, {"left", false}});
  putPoint({{"item_name", "PC 6"},
            {"treatment_modality", "tonify"},
            {"item_reason", "L/R Divergence"},
            {"right", false},
            {"treat_at_home", true}});
  // With both sides cleared the point gets no arrows, yet it still adds one needle to the
  // heading's count.
  putPoint({{"item_name", "CV 12"}, {"treatment_modality", "treat"}, {"left", false}, {"right", false}});
  putPoint({{"item_name", "Shen Men"}, {"item_type", "ear"}, {"treatment_modality", "treat"}});
  TreatmentPlanPopover* drawer = openPlan();
  ASSERT_TRUE(drawer);
  TreatmentPlanTable* t = table(drawer);
  ASSERT_TRUE(t);
  const QList<QWidget*> r = rows(t);
  // The size is asserted, not just expected, because the loop below indexes six rows and would
  // read past the end of a shorter list.
  ASSERT_EQ(r.size(), 6);
  struct Row {
    QString name, type;
    std::optional<std::pair<QString, QString>> arrows;  // the assets of the left and right arrow
    bool office, home;
  };
  // The %1 is filled in with the side, so on.arg("left") gives assets/svg/left_marked_arrow.svg.
  // An unmarked side has an arrow with the disabled asset, which differs from a row that has no
  // arrow widgets.
  const QString on = "assets/svg/%1_marked_arrow.svg", off = "assets/svg/%1_marked_arrow_disabled.svg";
  // Sorted by group: 1 (no L/R, no Y/Y), 2 (Y/Y), 3 (L/R), then the rest as held.
  const Row expected[] = {
      {"LU 9", "Body", std::pair{on.arg("left"), on.arg("right")}, true, false},
      {"HT 7", "Body", std::pair{off.arg("left"), on.arg("right")}, true, false},
      {"PC 6", "Body", std::pair{on.arg("left"), off.arg("right")}, true, true},
      {"Master Osc. Point", "Body", std::pair{on.arg("left"), on.arg("right")}, true, false},
      {"CV 12", "Body", std::nullopt, true, false},
      {"Shen Men", "Ear", std::pair{on.arg("left"), on.arg("right")}, true, false},
  };
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(expected[i].name.toStdString());
    EXPECT_EQ(textIn(r[i], "treatmentPlanTable.nameText"), expected[i].name);
    EXPECT_EQ(textIn(r[i], "treatmentPlanTable.type"), expected[i].type);
    auto* left = r[i]->findChild<QWidget*>("treatmentPlanTable.left");
    auto* right = r[i]->findChild<QWidget*>("treatmentPlanTable.right");
    EXPECT_EQ(left != nullptr, expected[i].arrows.has_value());
    // The assets are compared only when both arrows were found, so a left arrow that is missing is
    // reported by the check above and does not crash the test here.
    if (expected[i].arrows && left && right) {
      EXPECT_EQ(left->property("asset").toString(), expected[i].arrows->first);
      EXPECT_EQ(right->property("asset").toString(), expected[i].arrows->second);
    }
    EXPECT_EQ(r[i]->findChild<QWidget*>("treatmentPlanTable.office")->property("marked").toBool(), expected[i].office);
    EXPECT_EQ(r[i]->findChild<QWidget*>("treatmentPlanTable.home")->property("marked").toBool(), expected[i].home);
    // Every cell is 40 high and a capture of the row's key and its column.
    for (int col = 0; col < 6; ++col) {
      // A cell's name is the row's name followed by an underscore and the column, so column 5 of
      // row 2 ends in _row_2_5. Renaming either part breaks the lookup.
      auto* cell = r[i]->findChild<QWidget*>(r[i]->objectName() + "_" + QString::number(col));
      ASSERT_TRUE(cell) << col;
      EXPECT_EQ(cell->height(), TreatmentPlanTable::cellHeight);
    }
  }
  EXPECT_TRUE(t->findChild<QWidget*>(QString::fromStdString("treatment_plan_table_" + planId + "_header_5")));
  EXPECT_EQ(find<AppText>(drawer, "treatmentPlan.pointsHeading")->text(), "TREATMENT POINTS: 9")
      << "LU 9, Master Osc. and Shen Men 2 each, HT 7 and PC 6 one, CV 12 its own one";
  shot("treatment_plan_points");
}

TEST_F(TreatmentPlanDrawerTest, ArrowsChecksAndRemovePatchOrDeleteThePoint) {
  const std::string rightOnly = putPoint({{"item_name", "HT 7"}, {"left", false}});
  TreatmentPlanPopover* drawer = openPlan();
  ASSERT_TRUE(drawer);
  // The arrow is looked up through the table for every use, as the row may have been rebuilt since
  // the last tap. value(0) gives a null pointer for an empty list, where at(0) would be out of
  // range.
  auto arrow = [&](const char* side) {
    return find<SvgIconButton>(rows(table(drawer)).value(0), QString("treatmentPlanTable.") + side);
  };
  // The right arrow of a point marked only on the right changes nothing: a point keeps a side.
  arrow("right")->click();
  pump();
  EXPECT_EQ(arrow("right")->asset(), "assets/svg/right_marked_arrow.svg");
  // The left arrow marks the left side, shown before the service answers, then PATCHed.
  const std::size_t before = writes();
  // The count of writes is taken just before this tap. The new arrow and the count of 2 are
  // checked ahead of the wait, which is what shows that the table does not hold the change back
  // until the service has answered.
  arrow("left")->click();
  pump();
  EXPECT_EQ(arrow("left")->asset(), "assets/svg/left_marked_arrow.svg") << "shown at once";
  EXPECT_EQ(find<AppText>(drawer, "treatmentPlan.pointsHeading")->text(), "TREATMENT POINTS: 2");
  ASSERT_TRUE(waitForWrite(before));
  auto patches = sent("PATCH", "/api/v1/treatment-plan-points/" + rightOnly);
  // The requests have not been cleared since the refused tap on the right arrow, so a count of
  // exactly one also shows that this tap sent no PATCH.
  ASSERT_EQ(patches.size(), 1u);
  EXPECT_EQ(patches[0].jsonBody()["data"]["attributes"]["left"], true);
  // Every further tap waits until the point is no longer being saved. This keeps the changes
  // apart, so that each PATCH in the list belongs to one tap.
  auto saved = [&] { return !table(drawer)->isSaving(QString::fromStdString(rightOnly)); };
  ASSERT_TRUE(settleUntil(saved));
  // With both sides marked, the right arrow clears the right side.
  arrow("right")->click();
  // The path without an id takes in the PATCHes to any point. The plan has a single point, so the
  // list is the history of its changes: index 0 is the left side, 1 the right side and 2 home
  // care.
  ASSERT_TRUE(settleUntil([&] { return sent("PATCH", "/api/v1/treatment-plan-points/").size() == 2; }));
  EXPECT_EQ(sent("PATCH", "/api/v1/treatment-plan-points/")[1].jsonBody()["data"]["attributes"]["right"], false);
  ASSERT_TRUE(settleUntil(saved));
  // Home care.
  find<SvgIconButton>(rows(table(drawer)).value(0), "treatmentPlanTable.home")->click();
  ASSERT_TRUE(settleUntil([&] { return sent("PATCH", "/api/v1/treatment-plan-points/").size() == 3; }));
  EXPECT_EQ(sent("PATCH", "/api/v1/treatment-plan-points/")[2].jsonBody()["data"]["attributes"]["treat_at_home"], true);

  ASSERT_TRUE(settleUntil(saved));
  // Remove deletes at once and the plan is fetched again.
  standin->clearRequests();
  find<QAbstractButton>(rows(table(drawer)).value(0), "treatmentPlanTable.remove")->click();
  // The removed point was the only one, so the notice for an empty table is the sign that the
  // table has caught up with the delete.
  ASSERT_TRUE(settleUntil([&] { return shows(drawer, "treatmentPlanTable.noPoints"); }));
  EXPECT_EQ(sent("DELETE", "/api/v1/treatment-plan-points/" + rightOnly).size(), 1u);
  EXPECT_EQ(sent("GET", "/api/v1/treatment-plans").size(), 1u) << "reloaded after the delete";
  // The raised flag tells the office visit that its plan has changed. The closing test further
  // down sets the same flag by hand to decide where closing goes.
  EXPECT_TRUE(container->read(providers::officeVisitNeedsRefreshProvider));
}

TEST_F(TreatmentPlanDrawerTest, AFailedRemoveShowsThePlanAgainAndReachesTheErrorHandler) {
  const std::string id = putPoint({{"item_name", "HT 7"}});
  TreatmentPlanPopover* drawer = openPlan();
  ASSERT_TRUE(drawer);
  standin->scriptFaults("DELETE", "/api/v1/treatment-plan-points/" + id,
                        {FaultStep::reply(500, R"({"message":"Server Error"})")});
  // The capture has to be in place before the click, since the error arrives while the event loop
  // runs and not as a result of click().
  CapturedErrors errors;
  find<QAbstractButton>(rows(table(drawer)).value(0), "treatmentPlanTable.remove")->click();
  ASSERT_TRUE(settleUntil([&] { return errors.errors.size() == 1; })) << "the failure reaches the error handler";
  ASSERT_TRUE(settleUntil([&] { return table(drawer) && rows(table(drawer)).size() == 1; }))
      << "the plan is loaded again, not left loading";
}

TEST_F(TreatmentPlanDrawerTest, TheNameOpensThePreviewAndARightClickTheReason) {
  // The reason holds both HTML tags and markdown asterisks, so a view that interpreted either of
  // them would show something other than the recorded text.
  putPoint({{"item_name", "Shen Men"},
            {"item_type", "ear"},
            {"treatment_modality", "treat"},
            {"right", false},
            {"item_reason", "Calm <b>*mind*</b>"}});
  TreatmentPlanPopover* drawer = openPlan();
  ASSERT_TRUE(drawer);
  QWidget* name = find(rows(table(drawer)).value(0), "treatmentPlanTable.name");
  QTest::mouseClick(name, Qt::RightButton);
  pump();
  ASSERT_TRUE(topAlert());
  EXPECT_EQ(topAlert()->titleView()->text(), "Reason For Treatment");
  const QString raw = "Shen Men - Calm <b>*mind*</b>";
  EXPECT_EQ(topAlert()->messageView()->markdown(), escapeMarkdown(raw)) << "the record's text shows as written";
  // This guards the check above it: if escaping left the text as it was, that check would also
  // pass for a message that was never escaped.
  EXPECT_NE(escapeMarkdown(raw), raw);
  answer("Ok");
  // The same cell is clicked again after the alert, which relies on the row not being rebuilt when
  // an alert opens and closes.
  QTest::mouseClick(name, Qt::LeftButton);
  pump();
  EXPECT_EQ(router.current().location.name, routes::pointPreview);
  // In the query the reason travels as recorded, without the escaping used for the alert. The item
  // type "ear" becomes auricular "true", and the sides are passed as the words true and false.
  const QueryParameters expected = {
      {"point", "Shen Men"}, {"treatmentModality", "treat"}, {"pointReason", "Calm <b>*mind*</b>"}, {"left", "true"},
      {"right", "false"},    {"auricular", "true"}};
  EXPECT_EQ(router.current().location.query, expected);
}

TEST_F(TreatmentPlanDrawerTest, ThePreviewQueryOfABodyPointAndOfAPointWithoutData) {
  TreatmentPlanPoint body;
  body.itemName = "LU 9";
  body.itemType = "body";
  body.treatmentModality = "sedate";
  body.left = false;
  // This point has neither a name nor a treatment, and its type and sides are cleared. The query
  // then falls back to LU 1 and tonify, treats both sides as false and takes the point for a body
  // point.
  TreatmentPlanPoint bare;
  bare.itemType = std::nullopt;
  bare.left = std::nullopt;
  bare.right = std::nullopt;
  // The function is static and needs only the point, so the query can be checked without a drawer.
  // An absent reason still appears in it, as an empty string.
  EXPECT_EQ(TreatmentPlanTable::pointPreviewQuery(body), (QueryParameters{{"point", "LU 9"},
                                                                          {"treatmentModality", "sedate"},
                                                                          {"pointReason", ""},
                                                                          {"left", "false"},
                                                                          {"right", "false"},
                                                                          {"auricular", "false"}}));
  EXPECT_EQ(TreatmentPlanTable::pointPreviewQuery(bare), (QueryParameters{{"point", "LU 1"},
                                                                          {"treatmentModality", "tonify"},
                                                                          {"pointReason", ""},
                                                                          {"left", "false"},
                                                                          {"right", "false"},
                                                                          {"auricular", "false"}}));
}

TEST_F(TreatmentPlanDrawerTest, ClosingReplacesTheDrawerByTheHistoryOnlyAfterAChangeFromPatientRecords) {
  const struct {
    const char* what;
    QString section;
    bool changed, beginTreatment;
    bool replaced;
  } cases[] = {
      {"changed, Patient Records", section::patientRecords, true, false, true},
      {"unchanged, Patient Records", section::patientRecords, false, false, false},
      {"changed, Graphing", section::graphing, true, false, false},
      {"changed, over begin treatment", section::patientRecords, true, true, false},
  };
  // Only the first case meets all three conditions: a change, the Patient Records section, and no
  // begin-treatment screen beneath. Each of the others breaks exactly one of them, so a failing
  // case points to the condition that is not respected.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    setSection(c.section);
    TreatmentPlanPopover* drawer = openPlan();
    ASSERT_TRUE(drawer);
    container->notifier(providers::officeVisitNeedsRefreshProvider).set(c.changed);
    container->notifier(providers::onBeginTreatmentScreenProvider).set(c.beginTreatment);
    const int before = int(router.stack().size());
    // The close icon, and in turn the dimmed area, behave the same.
    click(drawer, "treatmentPlan.close");
    pump();
    EXPECT_FALSE(drawerOpen(routes::treatmentPlan));
    // Replacing the drawer keeps the size of the stack, while a plain close takes one off: from 2
    // entries it stays 2 or goes to 1. The route on top is office-visit either way, so only the
    // size tells the two apart.
    EXPECT_EQ(int(router.stack().size()), c.replaced ? before : before - 1);
    EXPECT_EQ(currentRoute(), "office-visit");
    if (c.replaced) {
      EXPECT_FALSE(container->read(providers::officeVisitNeedsRefreshProvider)) << "lowered";
    }
    // The container outlives the case, so the flag is lowered and the route set again here. The
    // refresh flag needs no reset, as every case sets it after opening its drawer.
    container->notifier(providers::onBeginTreatmentScreenProvider).set(false);
    goTo("office-visit");
  }
}

}  // namespace

namespace {

TEST_F(TreatmentPlanDrawerTest, ScreenshotsOfEachTabTheEmptyPlanAndTheNoteDrawerAtTwoWidths) {
  putExam({"LR"}, {"LU"});
  putPatterns({{"LU", "Qi Deficiency"}, {"LU", "Phlegm"}});
  const std::string item = putLibraryItem("Herbs", "Ginger tea", "ST", "split");
  putLibraryItem("Acupressure", "Liver press", "LR", "low");
  standin->put("api/v1", "treatment-plan-recommendations",
               Json{{"treatment_plan_uuid", planId},
                    {"library_item_uuid", item},
                    {"category", "Herbs"},
                    {"title", "Ginger tea"},
                    {"treated_in_office", true},
                    {"treat_at_home", false}});
  standin->put("api/v1", "treatment-plan-foods",
               Json{{"treatment_plan_uuid", planId}, {"meridian_uuid", meridianId("LU")}, {"pattern_uuid", nullptr}});
  putPoint({{"item_name", "LU 9"}, {"treatment_modality", "tonify"}, {"item_reason", "Extraordinary Vessel"}});
  putPoint({{"item_name", "HT 7"}, {"treatment_modality", "sedate"}, {"item_reason", "Y/Y Divergence"}});
  putPoint({{"item_name", "PC 6"}, {"item_reason", "L/R Divergence"}, {"right", false}});
  putPoint({{"item_name", "CV 12"}, {"treatment_modality", "treat"}});
  putPoint({{"item_name", "Shen Men"}, {"item_type", "ear"}, {"treatment_modality", "treat"}});
  for (const QSize size : {QSize(1000, 720), QSize(1280, 720)}) {
    resizeWindow(size);
    for (const QString tab : {"POINTS", "CUSTOM TREATMENTS", "DIET"}) {
      TreatmentPlanPopover* drawer = openPlan({{"tab", tab}});
      ASSERT_TRUE(drawer);
      EXPECT_EQ(drawer->panel()->width(), TreatmentPlanPopover::width);
      // This tab fills in its suggestions after the drawer has opened. Without the wait the
      // picture could be taken before they are there.
      if (tab == "CUSTOM TREATMENTS") {
        ASSERT_TRUE(settleUntil([&] { return drawer->findChild<QWidget*>("customTreatments.suggestions"); }));
      }
      if (tab == "DIET") {
        ASSERT_TRUE(settleUntil([&] { return drawer->findChild<QWidget*>("diet.chooser"); }));
      }
      pump();
      // The key becomes part of a file name in lower case with underscores, so CUSTOM TREATMENTS
      // gives treatment_plan_custom_treatments.
      shot("treatment_plan_" + tab.toLower().replace(' ', '_'));
      router.pop();
      pump();
    }
    ASSERT_TRUE(openNote());
    shot("treatment_note_drawer");
    router.pop();
    pump();
    // A single empty reply is scripted, and only after the tabs have been captured. The second
    // width opens the same tabs again and needs the real plan for them.
    standin->scriptFaults("GET", "/api/v1/treatment-plans",
                          {FaultStep::reply(200, R"({"data":{"type":"treatment-plans","attributes":{}}})")});
    ASSERT_TRUE(openPlan());
    shot("treatment_plan_empty");
    router.pop();
    pump();
  }
}

}  // namespace
