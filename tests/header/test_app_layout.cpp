// The page frame of the working pages: the side tabs of the patient pages with their sizes,
// actions and pill, the reports drawer they open, the flight into the treatment plan tab, and
// the release of the probe after a new exam.

#include <gtest/gtest.h>

#include <QTest>

#include "header_fixture.h"
#include "probe_driver/probe_central_factory.h"
#include "probe_driver/simulated_ble_central.h"
#include "providers/background_calls.h"
#include "providers/current_section_provider.h"
#include "providers/current_treatment_plan_provider.h"
#include "providers/graphing_zoom_provider.h"
#include "providers/paginated_current_exam_provider.h"
#include "providers/route_names.h"
#include "providers/run_add_to_cart_animation_provider.h"
#include "providers/sorvane_t7_manager_provider.h"
#include "providers/todays_visit_date_provider.h"
#include "support/run_task.h"
#include "support/zone_scope.h"
#include "utils/app_state_globals.h"
#include "views/router/router_view.h"
#include "views/screens/patient/treatment_plan/add_to_treatment_plan_wrapper.h"
#include "views/shell/app_layout/app_layout.h"
#include "views/shell/app_layout/fly_to_plan_layer.h"
#include "views/shell/app_layout/right_side_tabs.h"
#include "views/shell/app_layout/side_button.h"
#include "views/screens/drawers/reports_popover.h"
#include "views/screens/drawers/reports_workspace_factory.h"
#include "views/shell/header/main_header.h"

using namespace vx;
using namespace vx::test;
using namespace vx::views;
using namespace std::chrono_literals;

namespace {

// Adds the reports drawer to the header's fixture and reads the frame through the router's stack.
// Nothing is cached: frame() and tabs() are asked again each time, so they follow a change of
// page.
class AppLayoutTest : public HeaderTest {
protected:
  void SetUp() override {
    HeaderTest::SetUp();
    routerView->setFactory(routes::reports, [this](const AppRouter::Entry& entry, QWidget* parent) {
      return new ReportsPopover(context, entry.location.query, parent);
    });
  }
  // The frame of the page on the bottom of the stack.
  AppLayout* frame() const {
    // Entry 0 stays the page itself while drawers lie above it, so the tabs can still be read with
    // a drawer open.
    return router.stack().isEmpty() ? nullptr : qobject_cast<AppLayout*>(routerView->pageOf(router.stack()[0].id));
  }
  // Null without a page and also on a page whose frame has no tabs.
  RightSideTabs* tabs() const { return frame() ? frame()->tabs() : nullptr; }
  // Empty when the tabs are missing, hidden as a whole or hidden one by one; the tests need not
  // tell these apart.
  QStringList shownTabs() const {
    QStringList names;
    if (tabs() && tabs()->isVisible())
      for (SideButton* b : tabs()->buttons())
        if (b->isVisible()) names << b->label();
    return names;
  }
  // The section is set first, so the page already comes up under it.
  void openPage(const QString& word, const QString& route) {
    setSection(word);
    goTo(route);
  }
  // Takes null too and reports it as a failure, so the result of tab() can be passed on unchecked.
  void press(SideButton* button) {
    ASSERT_TRUE(button && button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    pump();
  }
  // Needs a page with tabs, since tabs() is used without a check; an unknown label gives nullptr.
  SideButton* tab(const QString& label) const {
    for (SideButton* b : tabs()->buttons())
      if (b->label() == label) return b;
    return nullptr;
  }
  // Needed before a flight is started: as long as the provider holds no function,
  // flyToTreatmentPlan does not fly but returns at once.
  void waitForTheFlight() {
    // The layer hands its run function over after the frame's build.
    EXPECT_TRUE(settleUntil([&] { return container->read(providers::runAddToCartAnimationProvider) != nullptr; }));
  }
};

TEST_F(AppLayoutTest, TheFourTabsStandOnThePatientPagesOutsideTheNewExamAndTheReference) {
  openPatient("Ada", "Lovelace");
  const QStringList all{"Notes", "Add Record", "Treatment Plan", "Reports"};
  const struct {
    QString section;
    const char* route;
    QStringList tabs;
  } cases[] = {
      {section::patientRecords, "office-visit", all},
      {section::graphing, "graphing", all},
      {section::customTreatments, "edit-library", all},
      {section::reference, "body-reference", {}},
      {section::newExam, "new-exam", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.route);
    openPage(c.section, c.route);
    // Compares names and order, so a tab out of its place fails as well.
    EXPECT_EQ(shownTabs(), c.tabs);
  }
  // On the patient search the frame has no tabs at all.
  openPage(section::selectPatient, routes::patientSearch);
  ASSERT_TRUE(frame());
  // Unlike the reference and the new exam, where tabs() may exist and merely show nothing, the
  // search page has none.
  EXPECT_EQ(frame()->tabs(), nullptr);
  EXPECT_TRUE(frame()->header()->isVisible());
}

TEST_F(AppLayoutTest, ZoomTakesTheHeaderAndTheTabsAwayAndBringsThemBack) {
  openPatient("Ada", "Lovelace");
  openPage(section::graphing, "graphing");
  // Both directions in one run: the second pass shows that the same frame gets its header and its
  // four tabs back.
  for (const bool zoomed : {true, false}) {
    container->notifier(providers::graphingZoomProvider).set(zoomed);
    pump();
    EXPECT_EQ(frame()->header()->isVisible(), !zoomed);
    EXPECT_EQ(shownTabs().size(), zoomed ? 0 : 4);
  }
}

// The heights stand on both sides of the two limits. Between 699 and 700 the icon and the gaps
// grow; between 799 and 800 only the label's weight changes, from 500 to 700.
TEST_F(AppLayoutTest, TheTabsFollowTheWindowsHeight) {
  openPatient("Ada", "Lovelace");
  openPage(section::patientRecords, "office-visit");
  const struct {
    int height;
    SideButtonLook look;
  } cases[] = {
      {699, {.iconSize = 11, .iconGap = 0, .labelGap = 0, .labelWeight = 500}},
      {700, {.iconSize = 15, .iconGap = 6, .labelGap = 10, .labelWeight = 500}},
      {799, {.iconSize = 15, .iconGap = 6, .labelGap = 10, .labelWeight = 500}},
      {800, {.iconSize = 15, .iconGap = 6, .labelGap = 10, .labelWeight = 700}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    resizeWindow(QSize(1280, c.height));
    // Runs along with the loop: each tab has to begin exactly where the one above it ended.
    int top = RightSideTabs::topOffset;
    for (SideButton* b : tabs()->buttons()) {
      EXPECT_EQ(b->look(), c.look) << b->label().toStdString();
      // Upright along the right edge: higher than wide, flush with the page's edge, one under
      // the other.
      const QRect place(b->mapTo(frame(), QPoint(0, 0)), b->size());
      EXPECT_GT(place.height(), place.width());
      // QRect::right() is the last column inside the rectangle, hence the 1 taken off the width.
      EXPECT_EQ(place.right(), frame()->width() - 1);
      // The offset counts from the lower edge of the header, while the tab's place is measured in
      // the whole frame.
      EXPECT_EQ(place.top(), top + MainHeader::barHeight);
      top += place.height();
    }
  }
}

TEST_F(AppLayoutTest, ReportsCarriesTheShownExamsLocalDayOnlyInTheGraphingSection) {
  ZoneScope zone("America/New_York");
  const std::string patientId = openPatient("Ada", "Lovelace");
  standin->defineRelation("exams", "patient", {"patients", "belongsTo", "patient_uuid"});
  standin->defineRelation("exams", "imbalance-overrides", {"exam-imbalance-overrides", "hasMany", "exam_uuid"});
  // Late in the evening of 5 March in New York, already 6 March in UTC.
  const std::string examId = standin->put(
      "api/v1", "exams", Json{{"patient_uuid", patientId}, {"method", "source"}, {"screening_mode", false}});
  // 02:00 UTC is 21:00 of the day before in New York, five hours behind in early March. A day
  // taken from the UTC time would read 2024-03-06 and fail below.
  standin->store().setCreatedAt("api/v1", "exams", examId, "2024-03-06T02:00:00.000000Z");

  openPage(section::graphing, "graphing");
  // Before the exam has loaded (nothing has asked for it yet): no parameters.
  press(tab("Reports"));
  EXPECT_EQ(router.current().location.name, routes::reports);
  EXPECT_TRUE(router.current().location.query.isEmpty());
  router.pop();
  pump();

  // Listening is what makes the exam load, and the subscription stays until the end of the test,
  // so the last check runs with the exam still there.
  auto keep = container->listen(providers::paginatedCurrentExamProvider, nullptr, [] {});
  ASSERT_TRUE(settleUntil([&] { return container->read(providers::paginatedCurrentExamProvider).isData(); }));
  press(tab("Reports"));
  // Both parameters belong together: the day opens the right date, the id tells which exam of that
  // day is meant.
  const QueryParameters expected{{"selected-date", "2024-03-05"}, {"selected-exam", QString::fromStdString(examId)}};
  EXPECT_EQ(router.current().location.query, expected);
  router.pop();
  pump();

  // The same exam in another section: no parameters.
  setSection(section::patientRecords);
  pump();
  press(tab("Reports"));
  // The exam is still loaded, so it is the section alone that drops the parameters.
  EXPECT_TRUE(router.current().location.query.isEmpty());
}

// In Tokyo, nine hours ahead of UTC, local midnight is 15:00 UTC of the previous day, so a visit
// day cut from the UTC time would not pass.
TEST_F(AppLayoutTest, AddRecordAndTreatmentPlanOpenTheirDrawersForToday) {
  ZoneScope zone("Asia/Tokyo");
  openPatient("Ada", "Lovelace");
  openPage(section::patientRecords, "office-visit");
  const struct {
    const char* tab;
    QString route;
  } cases[] = {
      {"Add Record", routes::todaysVisit}, {"Treatment Plan", routes::treatmentPlan}, {"Notes", routes::notes}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tab);
    const Timestamp epoch = Timestamp::utc(TimePoint{});
    // Set back before every press. The epoch is never today, so a drawer that leaves the day alone
    // can be told from one that sets it.
    container->notifier(providers::todaysVisitDateProvider).set(epoch);
    press(tab(c.tab));
    EXPECT_EQ(router.current().location.name, c.route);
    const Timestamp day = container->read(providers::todaysVisitDateProvider);
    if (c.route == routes::notes) {
      EXPECT_EQ(day, epoch) << "the notes leave the visit day alone";
    } else {
      // Today's local midnight.
      const auto local = Timestamp::nowUtc().toLocal();
      // The day has to be stored as a local time; the next check then compares it with the local
      // date at 00:00.
      EXPECT_FALSE(day.isUtc());
      EXPECT_EQ(day.toLocal(), LocalTimePoint(std::chrono::floor<date::days>(local)));
    }
    router.pop();
    pump();
  }
}

TEST_F(AppLayoutTest, ThePillCountsTheNeedlesOfAPlanWithAPointListAndNothingElse) {
  openPage(section::patientRecords, "office-visit");
  // The button exists from the start and is only hidden, so this one pointer serves the whole
  // test.
  auto* button = tabs()->treatmentPlanButton();
  EXPECT_FALSE(button->isVisible()) << "no open patient: no tab";

  // Without the points relation the plan comes without a point list.
  openPatient("Ada", "Lovelace");
  // While the plan loads the button is visible too, so the wait also asks for the end of loading.
  ASSERT_TRUE(settleUntil([&] { return button->isVisible() && button->pill() != TreatmentPlanButton::Pill::loading; }));
  EXPECT_EQ(button->pill(), TreatmentPlanButton::Pill::none);
  // The tab stands upright, so the pill makes it higher, not wider.
  const int narrow = button->height();

  // With it: one needle per marked side; a point without a marked side counts none.
  standin->definePlanRelations();
  // Another patient, whose plan has not been fetched yet and thus comes with the relation now
  // defined.
  const std::string other = openPatient("Grace", "Hopper");
  const std::string plan = standin->put("api/v1", "treatment-plans", Json{{"patient_uuid", other}, {"locked", false}});
  standin->store().setCreatedAt("api/v1", "treatment-plans", plan, Timestamp::nowUtc().toIsoString());
  const auto putPoint = [&](const char* name, bool left, bool right) {
    standin->put("api/v1", "treatment-plan-points",
                 Json{{"treatment_plan_uuid", plan},
                      {"item_name", name},
                      {"item_type", "body"},
                      {"left", left},
                      {"right", right},
                      {"sort_order", 0},
                      {"divergent_sort_order", 0}});
  };
  putPoint("LU 9", false, false);
  ASSERT_TRUE(settleUntil([&] { return button->pill() == TreatmentPlanButton::Pill::count; }));
  // Zero needles still show a pill with 0; it goes away only when the plan has no point list at
  // all.
  EXPECT_EQ(button->count(), 0) << "a point list without needles";
  pump();
  EXPECT_EQ(button->height(), narrow + TreatmentPlanButton::pillGap + TreatmentPlanButton::pillWidth);

  putPoint("KI 3", true, true);
  putPoint("ST 36", true, false);
  // The plan is already loaded, so points put since show only after a new fetch.
  container->invalidate(providers::currentTreatmentPlanProvider(QString::fromStdString(other)));
  // KI 3 gives two needles, ST 36 one and LU 9 none. The wait includes the number, because a pill
  // with the old count is there from before.
  ASSERT_TRUE(settleUntil([&] { return button->pill() == TreatmentPlanButton::Pill::count && button->count() == 3; }));
  shot("tabs_with_pill");
  EXPECT_EQ(button->objectName(), AppConstant::treatmentPlanButtonKey);
}

// A view with an item to add, on the page under the frame.
AddToTreatmentPlanWrapper* placeItem(QWidget* page) {
  auto* child = new QWidget;
  child->setFixedSize(60, 40);
  // The id has to be the one the test hands to flyToTreatmentPlan.
  auto* item = new AddToTreatmentPlanWrapper(QStringLiteral("item.1"), nullptr, child, QStringLiteral("Add"), page);
  item->move(300, 400);
  // A widget added to a parent that is already visible stays hidden until it is shown, and its
  // place is needed for the flight.
  item->show();
  return item;
}

// Runs along the animation's time: the top of the jump at 150 ms, the middle of the flight at 450,
// the landing at 600, then the bounce. The add may go on only after all of it.
TEST_F(AppLayoutTest, AnItemFliesToThePlanTabJumpingFirstAndTheTabBouncesBeforeTheAdd) {
  openPatient("Ada", "Lovelace");
  standin->definePlanRelations();
  openPage(section::patientRecords, "office-visit");
  AddToTreatmentPlanWrapper* item = placeItem(frame()->body());
  auto* target = tabs()->treatmentPlanButton();
  ASSERT_TRUE(settleUntil([&] { return target->isVisible(); }));
  waitForTheFlight();

  bool landed = false;
  // The lambda captures nothing and gets all it needs as parameters: a coroutine's parameters live
  // in its own frame, while captures would die with the temporary lambda at the first suspension.
  spawn([](state::ProviderContainer* c, QPointer<QWidget> from, bool* done) -> QCoro::Task<> {
    co_await flyToTreatmentPlan(c, QStringLiteral("item.1"), from);
    *done = true;
  }(container.get(), item, &landed));
  pump();
  FlyToPlanLayer* layer = frame()->flyLayer();
  // Asks the layer each time it is called, so it follows the copy as the clock moves.
  const auto centre = [&] { return QRectF(layer->copyPlace()).center(); };
  // Both ends are taken in the frame's coordinates, the same in which the copy's place is
  // compared.
  const QPointF start = QRectF(item->mapTo(frame(), QPoint(0, 0)), QSizeF(item->size())).center();
  const QPointF end = QRectF(target->mapTo(frame(), QPoint(0, 0)), QSizeF(target->size())).center();
  // The copy has a size of its own, 30 by 30, whatever the item's, here 60 by 40; it starts
  // centred on the item.
  EXPECT_EQ(layer->copyPlace().size(), QSize(30, 30));
  // Two pixels of room for rounding to whole positions.
  EXPECT_LE((centre() - start).manhattanLength(), 2.0);

  harness.advance(150ms);  // the top of the jump
  EXPECT_LT(centre().y(), start.y() - 30);
  // The jump goes straight up; the way to the side begins only afterwards.
  EXPECT_NEAR(centre().x(), start.x(), 1.0);
  harness.advance(300ms);  // half way through the flight, faster towards its end
  EXPECT_GT(centre().x(), start.x());
  // Less than half of the way after half of the time: that is how the speeding up shows.
  EXPECT_LT(centre().x() - start.x(), (end.x() - start.x()) / 2);
  EXPECT_FALSE(landed);
  harness.advance(150ms);  // landed: the tab bounces
  // The copy is gone on landing, but the caller still waits for the bounce.
  EXPECT_TRUE(layer->copyPlace().isEmpty());
  EXPECT_FALSE(landed);
  // Twice the duration leaves room for the end of the bounce to reach the waiting coroutine.
  harness.advance(TreatmentPlanButton::bounceDuration * 2);
  EXPECT_TRUE(landed);
}

TEST_F(AppLayoutTest, WithoutAHandedOverFlightTheAddGoesOnAtOnce) {
  // Clears whatever a frame may have handed over. No page is opened here, so nothing puts a
  // function back.
  container->notifier(providers::runAddToCartAnimationProvider).set(nullptr);
  bool done = false;
  spawn([](state::ProviderContainer* c, bool* finished) -> QCoro::Task<> {
    co_await flyToTreatmentPlan(c, QStringLiteral("item.1"), nullptr);
    *finished = true;
  }(container.get(), &done));
  // One round of the event loop and no advance of the clock: the add must not wait for any
  // animation time.
  pump();
  EXPECT_TRUE(done);
}

TEST_F(AppLayoutTest, TheReportsDrawerSlidesInWithTheRegisteredWorkspaceWhoseCancelClosesIt) {
  openPatient("Ada", "Lovelace");
  openPage(section::patientRecords, "office-visit");
  press(tab("Reports"));
  auto* drawer = qobject_cast<ReportsPopover*>(routerView->currentPage());
  ASSERT_TRUE(drawer);
  // A missing factory is a valid state: the drawer opens and slides in, only without content.
  EXPECT_EQ(drawer->workspace(), nullptr) << "none registered: an empty body";
  harness.advance(300ms);
  // Compared after the slide has run out; before that the panel is still on its way to this place.
  EXPECT_EQ(drawer->panel()->geometry(), ReportsPopover::place(drawer->size()));
  router.pop();
  pump();

  std::function<void()> cancel;
  QueryParameters given;
  // Registered after the first drawer was closed, so the drawer opened next is the one that picks
  // it up.
  container->notifier(reportsWorkspaceFactoryProvider)
      .set(std::make_shared<const ReportsWorkspaceFactory>(
          [&](std::function<void()> close, const QueryParameters& query, QWidget* parent) {
            // Kept outside the factory, so the test can later close the drawer the way a
            // workspace's cancel button would.
            cancel = std::move(close);
            given = query;
            auto* w = new QWidget(parent);
            w->setObjectName("workspace");
            return w;
          }));
  press(tab("Reports"));
  drawer = qobject_cast<ReportsPopover*>(routerView->currentPage());
  ASSERT_TRUE(drawer && drawer->workspace());
  EXPECT_TRUE(drawer->panel()->isAncestorOf(drawer->workspace()));
  // The section is not graphing, so the query handed through to the workspace is empty.
  EXPECT_TRUE(given.isEmpty());
  ASSERT_TRUE(cancel);
  cancel();
  pump();
  // Only the drawer's route is gone, and the page beneath it is still there.
  EXPECT_EQ(stackNames(), QStringList{"office-visit"});
}

TEST_F(AppLayoutTest, LeavingTheNewExamReleasesTheProbeUnlessTheClinicKeepsItConnected) {
  // Both settings precede the first read of the probe manager, which is then built on the
  // simulated central.
  store().values.insert(probe::kUseSimulatedProbeKey, true);
  putSetting("persistent_probe_connection", "false");
  openPatient("Ada", "Lovelace");
  openPage(section::newExam, "new-exam");
  const auto manager = container->read(providers::sorvaneT7ManagerProvider);
  // A cast to a reference: were the central not the simulated one, it would throw and end the test
  // here, not return null.
  auto& central = dynamic_cast<probe::SimulatedBleCentral&>(manager->central());
  const QString probeId = QStringLiteral("AA:00:00:00:00:01");
  probe::SimulatedProbe::Setup setup;
  setup.remoteId = probeId;
  setup.advertisedName = QStringLiteral("Sorvane T7|T7000123");
  setup.serialNumber = QStringLiteral("T7000123");
  central.addProbe(setup);
  // Used twice, since the first half of the test ends with the probe released. The scan comes
  // before the connection, and the clock moves 10 ms in between.
  const auto connect = [&] {
    EXPECT_TRUE(runTask(manager->startScan(), virtualTime(clock)));
    clock.advance(10ms);
    EXPECT_TRUE(runTask(manager->connectDevice(probeId), virtualTime(clock)));
    ASSERT_TRUE(central.isConnected(probeId));
  };
  int disconnects = 0;
  // The central is also the context object, so the connection ends together with it.
  QObject::connect(&central, &probe::SimulatedBleCentral::connectionStateChanged, &central,
                   [&](const QString& id, probe::BleConnectionState state) {
                     // Counts only this probe's finished disconnections, not the states on the way
                     // there.
                     if (id == probeId && state == probe::BleConnectionState::disconnected) ++disconnects;
                   });
  connect();
  setSection(section::graphing);
  // Leaving the link takes the probe's own time: wait for the end of it, not for its start.
  ASSERT_TRUE(settleUntil([&] { return central.connectionState(probeId) == probe::BleConnectionState::disconnected; }));
  harness.settle();
  // Settled first, so that a second release on its way would be counted too.
  EXPECT_EQ(disconnects, 1);

  // Connected again while in the graphing section: the change that follows leaves graphing, not
  // the new exam, and must not touch the link.
  connect();
  setSection(section::patientRecords);
  harness.settle();
  EXPECT_TRUE(central.isConnected(probeId)) << "only leaving the new exam releases the probe";
}

TEST_F(AppLayoutTest, Screenshots) {
  openPatient("Ada", "Lovelace");
  standin->definePlanRelations();
  // One window for each look of the tabs: 720 lies between the two limits, 800 brings the bold
  // labels and 699 the small icons without gaps.
  for (const QSize size : {QSize(1280, 720), QSize(1280, 800), QSize(840, 699)}) {
    SCOPED_TRACE(size.height());
    resizeWindow(size);
    openPage(section::patientRecords, "office-visit");
    // Waits until the pill is settled, or the picture could catch it loading.
    ASSERT_TRUE(settleUntil([&] {
      auto* button = tabs()->treatmentPlanButton();
      return button->isVisible() && button->pill() != TreatmentPlanButton::Pill::loading;
    }));
    shot("tabs");
    press(tab("Reports"));
    harness.advance(300ms);
    shot("reports_drawer");
    // Closes the drawer, so the next size starts from the bare page.
    router.pop();
    pump();
  }
}

}  // namespace
