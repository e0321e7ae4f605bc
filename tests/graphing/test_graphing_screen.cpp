#include <set>
#include <QApplication>
#include <QScrollArea>
#include <QTest>

#include "graphing_fixture.h"
#include "providers/route_names.h"
#include "providers/current_exam_id_provider.h"
#include "providers/current_patient_provider.h"
#include "providers/current_section_provider.h"
#include "providers/database_preferences_provider.h"
#include "providers/graphing_current_type_provider.h"
#include "providers/graphing_zoom_provider.h"
#include "providers/paginated_exams_direction_provider.h"
#include "providers/treatment_plan_points_provider.h"
#include "views/screens/patient/graph/graphing/graphing_bottom_bar.h"
#include "views/screens/patient/graph/graphing/graphing_tools.h"
#include "views/screens/patient/graph/views/bar_graph.h"
#include "views/screens/patient/graph/views/horary_graph.h"
#include "views/screens/patient/graph/views/orb_graph.h"
#include "views/screens/patient/graph/views/ratios_graph.h"
#include "views/shared/theme/motion.h"
#include "views/shell/window/window_shapes.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::test {
namespace {

using views::graphing::GraphingBottomBar;
using views::graphing::GraphingToolButton;
using views::graphing::NavTextButton;

class GraphingScreenTest : public GraphingTest {
protected:
  // Returns a copy, with the default values while the provider holds nothing, so callers need no
  // null check.
  providers::PaginatedExamsDirectionData direction() {
    const auto d = container->read(providers::paginatedExamsDirectionProvider);
    return d ? *d : providers::PaginatedExamsDirectionData{};
  }
  // The names below the list are "tab.<tab>" and "mode.<tab>.<mode>", for example
  // "mode.Horary.Round".
  NavTextButton* entry(const QString& name) { return find<NavTextButton>(screen, "graphTypeNavList." + name); }
  GraphingToolButton* tool(const QString& name) { return find<GraphingToolButton>(screen, "graphingTools." + name); }
  GraphingBottomBar* bar() { return shownBar(); }
  // The suggested points of the shown analysis.
  std::shared_ptr<const TreatmentPlanPoints> points() {
    const auto value = container->read(providers::treatmentPlanPointsProvider(screen->analysis()->treatment));
    return value.isData() ? value.value() : nullptr;
  }
  // Returns once the view has changed. The points for the new columns can arrive later, so tests
  // that need them wait on `points()` as well.
  void chooseTab(const QString& key) {
    click(entry("tab." + key));
    settle();
  }
  std::vector<standin::CapturedRequest> preferencePatches() {
    std::vector<standin::CapturedRequest> out;
    for (const auto& r : standin->requests())
      if (r.method == "PATCH" && r.path.rfind("/api/v1/preferences/", 0) == 0) out.push_back(r);
    return out;
  }
  // A step is done when the analysis of the new exam stands, not when the key was handled. On
  // failure the message tells which exam is still shown.
  void stepTo(const std::string& id) {
    EXPECT_TRUE(settleUntil([&] { return analysedExamId() == id; })) << "still on " << analysedExamId();
  }
};

TEST_F(GraphingScreenTest, OpensOnBaselineAtTheCurrentExamAndTheArrowKeysStepWithinTheExams) {
  seedOlderExams();
  openScreen();
  EXPECT_EQ(container->read(providers::graphingCurrentTypeProvider), "Baseline");
  EXPECT_EQ(analysedExamId(), examId);
  EXPECT_NE(dynamic_cast<views::graphs::BaselineGraph*>(screen->graphArea()->shownView()), nullptr);
  EXPECT_TRUE(entry("tab.Baseline")->isCurrent());
  // Positions count from 1 at the newest exam, out of the fixture's exam and the two older ones.
  EXPECT_EQ(direction().nthExam, 1);
  EXPECT_EQ(direction().totalExamsCount, 3);

  // The newest exam has nothing newer.
  const std::size_t fetches = examListFetches();
  // A step would fetch the exam list, so an unchanged count shows that none was even tried.
  QTest::keyClick(screen, Qt::Key_Right);
  settle();
  EXPECT_EQ(examListFetches(), fetches);

  // Left goes to the older exam and gives direction 1; right goes to the newer one and gives -1.
  QTest::keyClick(screen, Qt::Key_Left);
  stepTo(olderIds[1]);
  EXPECT_EQ(direction().lastTransitionDirection, 1);
  // A held key repeats the step, down to the oldest exam and no further.
  QKeyEvent held(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier, QString(), true);
  // The event's last argument marks it as an auto-repeat. `QTest::keyClick` does not send such
  // events, so it is built by hand.
  QApplication::sendEvent(screen, &held);
  stepTo(olderIds[0]);
  const std::size_t atOldest = examListFetches();
  QTest::keyClick(screen, Qt::Key_Left);
  settle();
  EXPECT_EQ(examListFetches(), atOldest);
  // A step refused at the end must not block the next one in the other direction.
  QTest::keyClick(screen, Qt::Key_Right);
  stepTo(olderIds[1]);
  EXPECT_EQ(direction().lastTransitionDirection, -1);
  // Stepping shows other exams; the application's exam stays.
  EXPECT_EQ(container->read(providers::currentExamIdProvider), QString::fromStdString(examId));
}

TEST_F(GraphingScreenTest, AnOlderExamSlidesInFromTheLeftAndANewerOneFromTheRight) {
  seedOlderExams();
  openScreen();
  // Turns motion on for the rest of this test. The screen was opened before it, so only the steps
  // slide.
  const views::motion::Scope animated(true);
  // The second case starts where the first ended: one step to the older exam, then one back to the
  // newest.
  for (const auto& [key, id, fromLeft] :
       {std::tuple{Qt::Key_Left, olderIds[1], true}, std::tuple{Qt::Key_Right, examId, false}}) {
    SCOPED_TRACE(fromLeft ? "older" : "newer");
    QTest::keyClick(screen, key);
    stepTo(id);
    // After the step the shown view is the one coming in. It is fetched while still on its way, so
    // its x tells the side it came from.
    QWidget* entering = screen->graphArea()->shownView();
    ASSERT_TRUE(screen->graphArea()->sliding());
    harness.advance(std::chrono::milliseconds(40));
    if (fromLeft) {
      EXPECT_LT(entering->x(), 0);
    } else {
      EXPECT_GT(entering->x(), screen->graphArea()->width() / 4);
    }
    // 340 ms since the step in all, by which time the slide has to be over.
    harness.advance(std::chrono::milliseconds(300));
    EXPECT_FALSE(screen->graphArea()->sliding());
    EXPECT_EQ(entering->x(), 10);  // its inset
  }
}

TEST_F(GraphingScreenTest, OneExamStepsNowhereByKeyDragOrTool) {
  openScreen();
  const std::size_t fetches = examListFetches();
  // The tools only look disabled. They still take the clicks sent below, which then have to do
  // nothing.
  EXPECT_FALSE(tool("previous")->looksEnabled());
  EXPECT_FALSE(tool("next")->looksEnabled());
  QTest::keyClick(screen, Qt::Key_Left);
  QTest::keyClick(screen, Qt::Key_Right);
  // Three moves of 40 px make 120 px, as far as the quick drag that does step in the test with
  // three exams.
  drag(40, 3);
  drag(-40, 3);
  click(tool("previous"));
  click(tool("next"));
  settle();
  EXPECT_EQ(examListFetches(), fetches);
  EXPECT_EQ(analysedExamId(), examId);
}

TEST_F(GraphingScreenTest, AQuickDragStepsOnceAndASlowOneNever) {
  seedOlderExams();
  openScreen();
  struct Case {
    const char* what;
    double step;
    int updates;
    bool quick;
    std::string shown;  // the exam shown after it
  };
  // Speed decides, not distance: 12 moves of 10 px and 4 moves of 30 px both make 120 px, but only
  // the second steps. The cases build on each other, so each starts from the exam the previous one
  // left shown.
  const Case cases[] = {{"slow, 120 px right", 10, 12, false, examId},
                        {"quick, 120 px right", 30, 4, true, olderIds[1]},
                        {"slow back", -15, 8, false, olderIds[1]},
                        {"quick back", -25, 6, true, examId}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    drag(c.step, c.updates);
    // The result is not checked here, because the comparison after it names both exams when they
    // differ. The settle that follows gives an unwanted second step time to show.
    settleUntil([&] { return analysedExamId() == c.shown && !screen->graphArea()->sliding(); });
    settle();
    EXPECT_EQ(analysedExamId(), c.shown);
    // The press under a drag that stepped opens nothing of the bar it started on.
    if (c.quick) {
      EXPECT_EQ(router->current().location.name, routes::graphing);
    }
    while (router->canPop()) router->pop();
  }
}

TEST_F(GraphingScreenTest, StoredModesApplyByMemberNameAndAnUnknownNameGivesTheDefault) {
  // Covers a known name, an unknown one and another known one: "x" is no horary mode, so that
  // graph falls back to bar.
  preferenceValues = {{"default_orb_graph_mode", "bell"},
                      {"default_horary_graph_mode", "x"},
                      {"default_five_element_graph_mode", "byElement"}};
  openScreen();
  EXPECT_EQ(screen->orbMode(), graph::OrbGraphMode::bell);
  EXPECT_EQ(screen->horaryMode(), graph::HoraryGraphMode::bar);
  EXPECT_EQ(screen->fiveElementMode(), graph::FiveElementGraphMode::byElement);
  chooseTab("ORB");
  auto* orb = dynamic_cast<views::graphs::OrbGraph*>(screen->graphArea()->shownView());
  ASSERT_NE(orb, nullptr);
  // Bell has no entry of its own: none of the three is marked.
  for (const char* mode : {"Summary", "Simple", "Expert"})
    EXPECT_FALSE(entry(QString("mode.ORB.") + mode)->isCurrent());
  // The mode entries show only under the open tab.
  chooseTab("Baseline");
  // `findChild` gives null for a missing widget, which is the wanted result here.
  EXPECT_EQ(screen->findChild<NavTextButton*>("graphTypeNavList.mode.Horary.Bar"), nullptr);
  EXPECT_EQ(screen->findChild<NavTextButton*>("graphTypeNavList.mode.ORB.Summary"), nullptr);
}

TEST_F(GraphingScreenTest, AModeChangeIsStoredSilentlyAndRebuildsTheViews) {
  openScreen();
  int announced = 0;
  // The subscription is stored in `kept` so that it lives on through the test; the callback counts
  // how often the preferences are announced as changed.
  kept.push_back(container->listen(providers::databasePreferencesProvider, nullptr, [&] { ++announced; }));
  const int builds = screen->analysisBuilds();
  chooseTab("Horary");
  // The bar mode of Horary is drawn by `EnergyCycleGraph`, the round mode by `HoraryGraph`, so the
  // class of the view tells the mode.
  EXPECT_NE(dynamic_cast<views::graphs::EnergyCycleGraph*>(screen->graphArea()->shownView()), nullptr);
  click(entry("mode.Horary.Round"));
  // A mode change takes exactly one new analysis build; its end is the sign that the views were
  // made again.
  settleUntil([&] { return screen->analysisBuilds() == builds + 1; });
  settle();
  EXPECT_EQ(screen->horaryMode(), graph::HoraryGraphMode::round);
  EXPECT_NE(dynamic_cast<views::graphs::HoraryGraph*>(screen->graphArea()->shownView()), nullptr);
  const auto patches = preferencePatches();
  ASSERT_EQ(patches.size(), 1u);
  EXPECT_EQ(patches[0].jsonBody()["data"]["attributes"]["value"], "round");
  // Stored silently: the PATCH goes out, but listeners of the preferences are not told.
  EXPECT_EQ(announced, 0);
  // Round Horary has no suggested points under it.
  EXPECT_EQ(bar(), nullptr);
  auto* options = screen->findChild<QWidget*>("treatmentOptions");
  // The tiles may be gone or only hidden; either is right.
  EXPECT_TRUE(!options || !options->isVisible());
}

TEST_F(GraphingScreenTest, FiveElementsBackToBarAsksForTheByElementColumnsWithLoading) {
  openScreen();
  chooseTab("FiveElements");
  click(entry("mode.FiveElements.Round"));
  ASSERT_TRUE(settleUntil([&] { return screen->fiveElementMode() == graph::FiveElementGraphMode::fiveElements; }));
  EXPECT_EQ(bar(), nullptr);
  click(entry("mode.FiveElements.Bar"));
  // Index 3 stands for the by-element columns. The points are waited for together with the bar,
  // since the bar can be there before they arrive.
  ASSERT_TRUE(
      settleUntil([&] { return bar() && bar()->isVisible() && points() && points()->selectedGraphTypeIndex == 3; }));
  EXPECT_EQ(bar()->graphName(), "By Element");
  EXPECT_EQ(screen->fiveElementMode(), graph::FiveElementGraphMode::byElement);
}

TEST_F(GraphingScreenTest, HoraryModesKeepTheEnergyCycleColumnsAndNeverAskForAnotherTabs) {
  openScreen();
  chooseTab("Horary");
  ASSERT_TRUE(settleUntil([&] { return bar() && points() && points()->selectedGraphTypeIndex == 2; }));
  EXPECT_EQ(bar()->graphName(), "Energy Cycle");
  // Collects the column indexes met on the way. `watch` runs inside the wait conditions, so a
  // value that stands only for a while between the modes is caught when a check falls on it.
  std::set<int> seen;
  const auto watch = [&] {
    if (const auto p = points()) seen.insert(p->selectedGraphTypeIndex);
  };
  click(entry("mode.Horary.Round"));
  ASSERT_TRUE(settleUntil([&] {
    watch();
    return screen->horaryMode() == graph::HoraryGraphMode::round && !bar();
  }));
  click(entry("mode.Horary.Bar"));
  ASSERT_TRUE(settleUntil([&] {
    watch();
    return bar() && bar()->isVisible() && points() && points()->selectedGraphTypeIndex == 2;
  }));
  settle();
  watch();
  EXPECT_EQ(bar()->graphName(), "Energy Cycle");
  // Unlike Five Elements, no Horary mode asks for the by-element columns; once settled the bar holds
  // the energy-cycle order again.
  EXPECT_FALSE(seen.contains(3));
  // 2 is the energy-cycle order, the same index as before the modes were changed.
  EXPECT_EQ(points()->selectedGraphTypeIndex, 2);
}

TEST_F(GraphingScreenTest, ATabChoiceShowsAStoredViewAndAsksForItsColumnsWithoutANewAnalysis) {
  openScreen();
  ASSERT_TRUE(settleUntil([&] { return bar() && points(); }));
  const int builds = screen->analysisBuilds();
  const auto analysis = screen->analysis();
  // Fetched before its tab is opened: the view exists already, and the tab has to show this very
  // widget.
  QWidget* yinYang = screen->graphView("Yin/Yang");
  chooseTab("YinYang");
  ASSERT_TRUE(settleUntil([&] { return points() && points()->selectedGraphTypeIndex == 1; }));
  EXPECT_EQ(screen->analysisBuilds(), builds);
  // The same object, not an equal one.
  EXPECT_EQ(screen->analysis(), analysis);
  EXPECT_EQ(screen->graphArea()->shownView(), yinYang);
  EXPECT_EQ(bar()->graphName(), "Yin/Yang");
  for (const QString tab : {"Ratios", "Musculoskeletal", "Info"}) {
    chooseTab(QString(tab));
    EXPECT_EQ(screen->graphArea()->shownView(), screen->graphView(tab));
    // These three tabs have no suggested points below them, so the bar is either absent or hidden.
    EXPECT_FALSE(bar() && bar()->isVisible()) << tab.toStdString();
  }
  EXPECT_EQ(screen->analysisBuilds(), builds);
}

TEST_F(GraphingScreenTest, AStepOnAnOpenBarTabAsksTheNewAnalysisForThatTabsColumns) {
  seedOlderExams();
  openScreen();
  chooseTab("YinYang");
  QTest::keyClick(screen, Qt::Key_Left);
  stepTo(olderIds[1]);
  // `points()` reads by the treatment of the analysis now shown, so this waits for the new exam's
  // points in the Yin/Yang order, which is index 1.
  ASSERT_TRUE(settleUntil([&] { return points() && points()->selectedGraphTypeIndex == 1; }));
  EXPECT_EQ(bar()->treatment(), screen->analysis()->treatment);
}

TEST_F(GraphingScreenTest, ZoomShowsOnlyTheGraphUntilAClickOrTheWindowLeavingFullScreenEndsIt) {
  openScreen();
  // Carries changes of the window's full screen into the zoom provider. The "window" ending
  // depends on it.
  views::WindowManagerListener listener(windowManager(), *container, views::providerGraphingZoom());
  // The second turn also shows that zoom can be entered again after it ended.
  for (const char* ending : {"click", "window"}) {
    SCOPED_TRACE(ending);
    click(tool("zoom"));
    settle();
    EXPECT_TRUE(container->read(providers::graphingZoomProvider));
    // Entering zoom puts the window into full screen, and this is what the "window" ending takes
    // back.
    EXPECT_TRUE(windowManager().fullScreen);
    // The full screen of the zoom is not the window's own choice.
    EXPECT_FALSE(keyValueStore().value("preference_window_full_screen_key").value_or(QVariant(false)).toBool());
    EXPECT_FALSE(find(screen, "graphing.header")->isVisible());
    EXPECT_FALSE(find(screen, "graphing.leftColumn")->isVisible());
    EXPECT_FALSE(bar() && bar()->isVisible());
    auto* layer = find(screen, "graphing.zoomLayer");
    EXPECT_TRUE(layer->isVisible());
    // A click on a bar lands on the layer: no channel pop-over, the zoom ends.
    if (std::string(ending) == "click") click(layer);
    else windowManager().setFullScreen(false);
    settle();
    EXPECT_FALSE(container->read(providers::graphingZoomProvider));
    // No other route was opened, so the click did not reach the graph under the layer.
    EXPECT_EQ(router->current().location.name, routes::graphing);
    EXPECT_TRUE(find(screen, "graphing.header")->isVisible());
    EXPECT_FALSE(layer->isVisible());
  }
}

TEST_F(GraphingScreenTest, TheGenderSwitchSavesOnlyTheGraphGenderAndRedrawsWithIt) {
  {  // the patient's graphs take a gender
    auto record = standin->store().find("api/v1", "patients", patientId);
    record->attributes["show_gender_options"] = "Y";
    record->attributes["gender_selection_on_graphs"] = "Y";
    standin->store().update(*record);
  }
  openScreen();
  auto* track = find<QAbstractButton>(screen, "graphing.gender.track");
  EXPECT_TRUE(track->isChecked());  // "F"
  chooseTab("Ratios");
  // The body picture is prepared by workers, so let them finish before asking which one it is.
  harness.settleWorkers();
  // Kept for its address only after the redraw: the wait below takes another address as proof of a
  // new view.
  const auto* ratios = dynamic_cast<views::graphs::RatiosGraph*>(screen->graphView("Ratios"));
  ASSERT_NE(ratios, nullptr);
  EXPECT_EQ(ratios->body().imageGender(), "F");
  const std::size_t examFetches = sent("GET").size();
  click(track);
  ASSERT_TRUE(settleUntil([&] { return requestsOf("PATCH", "/api/v1/patients/" + patientId) == 1; }));
  // The provider changes before the graphs are drawn again, so both are waited for: the patient's
  // new gender and a new Ratios view.
  settleUntil([&] {
    return screen->analysedExam() && screen->analysedExam()->patient &&
           container->read(providers::currentPatientProvider)->graphEffectiveGender == "M" &&
           screen->graphView("Ratios") != ratios;
  });
  const auto patch = sent("PATCH", "/api/v1/patients/" + patientId)[0].jsonBody()["data"]["attributes"];
  // The dump is compared as a whole, so one more attribute in the request would fail.
  EXPECT_EQ(patch.dump(), R"({"graph_effective_gender":"M"})");
  EXPECT_GT(sent("GET").size(), examFetches);  // the exam fetched again
  auto* redrawn = dynamic_cast<views::graphs::RatiosGraph*>(screen->graphView("Ratios"));
  ASSERT_NE(redrawn, nullptr);
  harness.settleWorkers();
  settleUntil([&] { return redrawn->body().imageGender() == "M"; });
  EXPECT_EQ(redrawn->body().imageGender(), "M");  // the other body picture

  // A failed save tells why and puts the gender back.
  standin->scriptFaults("PATCH", "/api/v1/patients/" + patientId,
                        {standin::FaultStep::reply(500, R"({"message":"Server Error"})")});
  // The switch is looked up again, as the one clicked before may have been replaced by the redraw.
  click(find<QAbstractButton>(screen, "graphing.gender.track"));
  ASSERT_TRUE(settleUntil([&] { return !toastMessages().isEmpty(); }));
  settle();
  // The second click asked for the other gender; after the error the value is back at "M", the
  // last one saved.
  EXPECT_EQ(container->read(providers::currentPatientProvider)->graphEffectiveGender, "M");
  EXPECT_FALSE(find<QAbstractButton>(screen, "graphing.gender.track")->isChecked());

  chooseTab("Info");
  // Goes over all switches of that name, since hidden ones may still stand. None at all is fine
  // too.
  for (auto* track : screen->findChildren<QAbstractButton*>("graphing.gender.track")) EXPECT_FALSE(track->isVisible());
}

TEST_F(GraphingScreenTest, TheGenderSwitchShowsOnlyForPatientsWhoseGraphsTakeAGender) {
  openScreen();  // the fixture's patient has no gender selection
  for (auto* track : screen->findChildren<QAbstractButton*>("graphing.gender.track")) EXPECT_FALSE(track->isVisible());
}

TEST_F(GraphingScreenTest, APatientWithoutExamsIsOfferedANewOne) {
  // Taken out of the store before the screen opens, so the patient has no exam left when the list
  // is fetched.
  standin->store().softDelete("api/v1", "exams", examId);
  openScreen("none");
  // `noExam` is empty until the screen knows, and an undecided answer counts as no.
  ASSERT_TRUE(settleUntil([&] { return screen->noExam().value_or(false); }));
  EXPECT_TRUE(find(screen, "graphing.noExam")->isVisible());
  EXPECT_FALSE(find(screen, "graphing.header")->isVisible());
  harness.expectEveryFocusableNamed(screen);
}

TEST_F(GraphingScreenTest, EditReopensTheShownExamAndBackLeadsToTheOfficeVisit) {
  openScreen();
  click(tool("edit"));
  EXPECT_EQ(router->location(), QString::fromStdString("/new-exam?examId=" + examId));
  // Edit has moved the router elsewhere, so it is brought back before the second part.
  router->goNamed(routes::graphing);
  click(find(screen, "graphing.back"));
  EXPECT_EQ(router->current().location.name, routes::officeVisit);
  EXPECT_EQ(container->read(providers::currentSectionProvider), "Patient Records");
}

TEST_F(GraphingScreenTest, ToolsLookEnabledByThePositionOfTheShownExam) {
  seedOlderExams();
  openScreen();
  // One digit for each tool in the order listed, so "101111" means that only "next" looks
  // disabled.
  const auto looks = [&] {
    QString out;
    for (const char* name : {"previous", "next", "zoom", "trends", "compare", "edit"})
      out += tool(name)->looksEnabled() ? '1' : '0';
    return out;
  };
  EXPECT_EQ(looks(), "101111");  // the newest
  // Holds the answer back, so the state of loading lasts until the stalls are released and can be
  // looked at.
  standin->scriptFaults("GET", "/api/v1/exams", {standin::FaultStep::stallBeforeHeaders()});
  QTest::keyClick(screen, Qt::Key_Left);
  settle();
  // While the next exam loads, every tool looks as without an exam.
  EXPECT_EQ(looks(), "000000");
  // Has to come before `stepTo`, which waits for the very answer being held.
  standin->releaseStalls();
  stepTo(olderIds[1]);
  EXPECT_EQ(looks(), "111111");
  QTest::keyClick(screen, Qt::Key_Left);
  stepTo(olderIds[0]);
  EXPECT_EQ(looks(), "011111");  // the oldest
}

TEST_F(GraphingScreenTest, ToolIconsAndSlotsFollowTheWindowWidth) {
  struct Case {
    int width;
    int icon, inset, slot;
  };
  openScreen();
  // The widths lie around two limits that treat 1000 differently: icon and inset change from 999
  // to 1000, the slot width from 1000 to 1001.
  for (const Case& c : {Case{999, 18, 7, 38}, Case{1000, 20, 10, 38}, Case{1001, 20, 10, 46}}) {
    SCOPED_TRACE(c.width);
    window->resize(c.width, 720);
    // A resize can replace the bar, so wait until one with its row of points is shown again.
    settleUntil([&] { return bar() && bar()->primaryRow(); });
    settle();
    EXPECT_EQ(tool("zoom")->iconSide(), c.icon);
    EXPECT_EQ(tool("zoom")->sideInset(), c.inset);
    ASSERT_NE(bar(), nullptr);
    ASSERT_NE(bar()->primaryRow(), nullptr);
    EXPECT_EQ(bar()->primaryRow()->slotWidth(), c.slot);
  }
}

TEST_F(GraphingScreenTest, EveryControlHasANameInEachState) {
  openScreen();
  ASSERT_TRUE(settleUntil([&] { return bar() && points(); }));
  harness.expectEveryFocusableNamed(screen);
  // This tab adds mode entries and zoom adds its layer, so the names are checked again in each
  // state.
  chooseTab("ORB");
  harness.expectEveryFocusableNamed(screen);
  click(tool("zoom"));
  settle();
  harness.expectEveryFocusableNamed(screen);
}

}  // namespace
}  // namespace vx::test
