// The begin-treatment screen on the stand-in: the plan's points in sorted order, stepping without
// wrapping, the bottom row's rules, the rows' marks, the first selection's view, leaving, and the
// index kept inside a shrinking list.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLayout>

#include "providers/body_reference_provider.h"
#include "providers/current_patient_provider.h"
#include "providers/current_section_provider.h"
#include "providers/current_treatment_plan_provider.h"
#include "providers/on_begin_treatment_screen_provider.h"
#include "providers/body_reference_loading_provider.h"
#include "state/provider_watcher.h"
#include "reference_screen_fixture.h"
#include "views/router/app_router.h"
#include "views/screens/body_reference/body_reference_image_canvas.h"
#include "views/screens/patient/begin_treatment/begin_treatment_screen.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/text/app_text.h"
#include "data_layer/cloud/cloud_access.h"

using namespace vx;
using namespace vx::test;
using vx::views::BeginTreatmentScreen;

namespace {

// The defaults describe a plain body point treated on both sides, so a test names just what
// differs. Designated initializers must follow the order of the fields: `.type` before `.modality`
// before `.left`.
struct PlannedPoint {
  std::string name;
  std::string type = "body";
  std::string modality = "treat";
  std::optional<std::string> reason = std::nullopt;
  bool left = true, right = true;
};

// Reuses the reference fixture's data and window but opens the begin-treatment screen in place of
// the reference screen. A plan has to be put before openTreatment, and preferenceValues filled
// before the first openPatient.
class BeginTreatment : public ReferenceScreenTest {
protected:
  void putPlan(const std::vector<PlannedPoint>& points) {
    // Dated by the test's clock rather than the machine's, so the plan's day agrees with the time
    // the screen runs in.
    const std::string plan = standin->put(
        "api/v1", "treatment-plans",
        Json{
            {"patient_uuid", patientId}, {"locked", false}, {"created_at", Timestamp::utc(clock.now()).toIsoString()}});
    for (const PlannedPoint& p : points) {
      // The points share sort order 0 in both fields, so these fields cannot account for LU 9
      // leading the list in putMixedPlan's tests.
      Json point{{"treatment_plan_uuid", plan},
                 {"item_name", p.name},
                 {"item_type", p.type},
                 {"left", p.left},
                 {"right", p.right},
                 {"treatment_modality", p.modality},
                 {"sort_order", 0},
                 {"divergent_sort_order", 0}};
      // The key is sent in either case, with null for a point without a reason.
      point["item_reason"] = p.reason ? Json(*p.reason) : Json(nullptr);
      standin->put("api/v1", "treatment-plan-points", std::move(point));
    }
  }
  // Stored order KI 1, LU 9, Yintang, Shen Men, CV 4, Master Oscillation Point and the ear's
  // LR 2; LU 9 is a tonified source point and sorts first.
  void putMixedPlan() {
    // Once sorted, the rows are 0 LU 9, 1 KI 1, 2 Yintang, 3 Shen Men, 4 CV 4, 5 Master
    // Oscillation Point and 6 LR 2. The tests address rows by these numbers, so a change here
    // shifts them.
    putPlan({{.name = "KI 1", .left = true, .right = false},
             {.name = "LU 9", .modality = "tonify", .reason = "Source point"},
             {.name = "Yintang"},
             {.name = "Shen Men", .type = "ear"},
             {.name = "CV 4"},
             {.name = "Master Oscillation Point", .type = "ear", .left = false, .right = true},
             {.name = "LR 2", .type = "ear"}});
  }
  // The tenant settings and the open patient, once.
  void openPatient() {
    // openTreatment calls this every time, also after a test has called it directly or when it
    // opens a second screen. Seeding and fetching again would replace the patient in the provider
    // midway.
    if (patientOpen_) return;
    patientOpen_ = true;
    seedPreferences(preferenceValues);
    Patient patient = run(Patient().fetchById(QString::fromStdString(patientId)));
    container->notifier(providers::currentPatientProvider).set(std::make_shared<const Patient>(std::move(patient)));
    container->notifier(providers::currentSectionProvider).set(QStringLiteral("Patient Records"));
  }
  // Pass false for `waitForPoint` when the plan has no points: settleOnSelection can never succeed
  // on an empty list. The screen is also stored in `screen`, so that the inherited TearDown
  // deletes it.
  BeginTreatmentScreen* openTreatment(QSize size = {1280, 720}, bool waitForPoint = true) {
    openPatient();
    treatment = new BeginTreatmentScreen(screenContext());
    screen = treatment;
    page->layout()->addWidget(treatment);
    harness.showAt(window.get(), size);
    dialogs->setGeometry(QRect(QPoint(), size));
    if (waitForPoint) EXPECT_TRUE(settleOnSelection()) << objectNamesBelow(treatment).toStdString();
    else settle();
    return treatment;
  }
  // The current point's picture and information are there.
  bool settleOnSelection() {
    return settleUntil([&] {
      // Guards the indexing below: the screen may be gone, or its list not loaded yet.
      if (!treatment || treatment->points().isEmpty()) return false;
      const auto s = state();
      const QString name = treatment->points()[treatment->currentIndex()].itemName.value_or(QString());
      // Compares the reference state with the name at the current index, so a state that still
      // holds the previous point does not pass.
      return s && s->currentPoint == name && s->pointCoord && s->pointCoord->image &&
             !container->read(providers::bodyReferenceLoadingProvider);
    });
  }
  // Counts up from row 0 until a number is missing, so a gap would cut the list short. A row
  // without a name label adds an empty string, which shows up in the comparison instead of
  // shifting the later names.
  QStringList rowNames() {
    QStringList names;
    for (int i = 0;; ++i) {
      auto* row = treatment->findChild<views::AppButton*>(QStringLiteral("beginTreatment.row.%1").arg(i));
      if (!row) break;
      auto* name = row->findChild<views::AppText*>("beginTreatment.rowName");
      names << (name ? name->text() : QString());
    }
    return names;
  }
  QWidget* row(int i) { return shown(QStringLiteral("beginTreatment.row.%1").arg(i)); }
  // Gives the visible buttons in the order of the widget tree, so comparing the list checks both
  // presence and order.
  QStringList actions() {
    QStringList shownActions;
    for (auto* button : treatment->findChildren<views::TreatmentActionButton*>())
      if (button->isVisibleTo(treatment)) shownActions << button->text();
    return shownActions;
  }
  // The wait follows whatever index is current, so it also passes when the press moved nothing.
  // Tests therefore check the point or the row afterwards, and use click() with settle() for
  // presses that should have no effect.
  void press(const QString& name) {
    click(shown(name));
    ASSERT_TRUE(settleOnSelection()) << "after " << name.toStdString();
  }
  // Leaves through the control `name` from another section: the office visit in place of the
  // screen, the section "Patient Records", the flag down.
  void leaveThrough(const QString& name) {
    // openPatient left the section at "Patient Records"; without this change the check at the end
    // would hold even if leaving set nothing.
    container->notifier(providers::currentSectionProvider).set(QStringLiteral("Reference"));
    // Taken before the click: a push would leave the stack one deeper and a pop one shallower,
    // while a replacement keeps the depth.
    const qsizetype depth = router->stack().size();
    click(shown(name));
    settle();
    EXPECT_EQ(router->current().location.name, "office-visit");
    EXPECT_EQ(router->stack().size(), depth) << "the location is replaced";
    EXPECT_EQ(container->read(providers::currentSectionProvider), "Patient Records");
    EXPECT_FALSE(container->read(providers::onBeginTreatmentScreenProvider));
  }
  QPointer<BeginTreatmentScreen> treatment;
  // Setting names with their values, handed to seedPreferences by the first openPatient; entries
  // added later have no effect.
  std::map<std::string, std::optional<std::string>> preferenceValues;
  bool patientOpen_ = false;
};

TEST_F(BeginTreatment, ListsAndStepsInSortedOrderWithoutWrapping) {
  putMixedPlan();
  openTreatment();
  // LU 9 was stored second and moves to the front, while the other six keep their stored order.
  // The rows show capitals and the short form of the master point's name.
  EXPECT_EQ(rowNames(), (QStringList{"LU 9", "KI 1", "YINTANG", "SHEN MEN", "CV 4", "MASTER OSC. POINT", "LR 2"}));
  EXPECT_EQ(state()->currentPoint, "LU 9") << "the first sorted point is selected first";
  EXPECT_TRUE(row(0)->property("current").toBool());
  EXPECT_TRUE(container->read(providers::onBeginTreatmentScreenProvider));
  ASSERT_TRUE(state()->pointInformation);
  EXPECT_EQ(state()->pointInformation->chineseName, "Taiyuan");
  screenshot(QStringLiteral("begin_treatment_first"));

  // With seven rows, wrapping would land on index 6 here.
  click(shown("beginTreatment.action.Previous"));
  settle();
  EXPECT_EQ(treatment->currentIndex(), 0) << "PREVIOUS on the first point";
  press("beginTreatment.action.Next");
  EXPECT_EQ(state()->currentPoint, "KI 1");
  EXPECT_TRUE(row(1)->property("current").toBool());
  EXPECT_FALSE(row(0)->property("current").toBool());
  // A tap on the current row does nothing; another row becomes current.
  click(row(1));
  settle();
  EXPECT_EQ(treatment->currentIndex(), 1);
  press("beginTreatment.row.0");
  EXPECT_EQ(state()->currentPoint, "LU 9");
}

TEST_F(BeginTreatment, TheLastPointStaysOnNext) {
  putPlan({{.name = "LU 9"}, {.name = "KI 1"}});
  openTreatment();
  press("beginTreatment.action.Next");
  // The first press moved from index 0 to 1, the end of the list; wrapping would bring the index
  // back to 0.
  click(shown("beginTreatment.action.Next"));
  settle();
  EXPECT_EQ(treatment->currentIndex(), 1);
  EXPECT_EQ(state()->currentPoint, "KI 1");
}

TEST_F(BeginTreatment, TheBottomRowFollowsThePointAndTheView) {
  putMixedPlan();
  openTreatment();
  struct Step {
    const char* point;
    QStringList actions;
  };
  const QStringList all{"Previous", "Next", "Anatomy", "Flip Image", "Tx Notes", "Tx Complete"};
  // An extra point hides both picture buttons (an ear point's name is no channel point's, so it
  // is one); an ear point of a channel hides only Anatomy.
  const QStringList neither{"Previous", "Next", "Tx Notes", "Tx Complete"};
  // These are sorted rows 0 to 3, reached by pressing Next, so the order of the steps has to match
  // the sorted list.
  const Step steps[] = {{"LU 9", all}, {"KI 1", all}, {"Yintang", neither}, {"Shen Men", neither}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.point);
    ASSERT_EQ(state()->currentPoint, step.point);
    settle();
    EXPECT_EQ(actions(), step.actions);
    // The last step stays where it is, since the test goes on by tapping row 6 directly.
    if (QString(step.point) != "Shen Men") press("beginTreatment.action.Next");
  }
  // Row 6 is the ear's LR 2, an ear point named like a channel point, the case in which Flip Image
  // stays.
  press("beginTreatment.row.6");
  EXPECT_EQ(state()->isAuricular, true);
  EXPECT_EQ(actions(), (QStringList{"Previous", "Next", "Flip Image", "Tx Notes", "Tx Complete"}));
  // While the anatomy shows, no Flip Image.
  press("beginTreatment.row.0");
  click(shown("beginTreatment.action.Anatomy"));
  // press() would not do here: LU 9's photo is already in place and would satisfy its wait at
  // once. So the test waits for the anatomy flag itself, and for loading to end.
  ASSERT_TRUE(settleUntil(
      [&] { return state()->showingAnatomy && !container->read(providers::bodyReferenceLoadingProvider); }));
  settle();
  EXPECT_EQ(actions(), (QStringList{"Previous", "Next", "Anatomy", "Tx Notes", "Tx Complete"}));
}

TEST_F(BeginTreatment, RowsMarkEarPointsAndSidesAndShortenTheMasterPoint) {
  putMixedPlan();
  openTreatment();
  struct Row {
    int index;
    bool ear;
    // Without a value the row has neither arrow label, which is the case for CV 4 in row 4.
    std::optional<std::pair<QString, QString>> arrows;  // left, right asset
  };
  const QString l = "assets/svg/left_marked_arrow.svg", lOff = "assets/svg/left_marked_arrow_disabled.svg";
  const QString r = "assets/svg/right_marked_arrow.svg", rOff = "assets/svg/right_marked_arrow_disabled.svg";
  // KI 1 is planned for the left only, so its right arrow takes the disabled asset; the master
  // point in row 5 is the reverse.
  const Row rows[] = {{0, false, std::pair{l, r}}, {1, false, std::pair{l, rOff}}, {2, false, std::pair{l, r}},
                      {3, true, std::pair{l, r}},  {4, false, std::nullopt},       {5, true, std::pair{lOff, r}}};
  for (const Row& c : rows) {
    SCOPED_TRACE(c.index);
    QWidget* w = row(c.index);
    EXPECT_EQ(w->findChild<QLabel*>("beginTreatment.auricular") != nullptr, c.ear);
    auto* left = w->findChild<QLabel*>("beginTreatment.left");
    auto* right = w->findChild<QLabel*>("beginTreatment.right");
    // Both labels have to be there or both missing. The assertions also protect the property reads
    // below from a null pointer.
    ASSERT_EQ(left != nullptr, c.arrows.has_value());
    ASSERT_EQ(right != nullptr, c.arrows.has_value());
    if (!c.arrows) continue;
    EXPECT_EQ(left->property("asset").toString(), c.arrows->first);
    EXPECT_EQ(right->property("asset").toString(), c.arrows->second);
    EXPECT_FALSE(left->pixmap().isNull()) << "the arrow is drawn";
  }
  // The accessible name has the short form too, but in mixed case, unlike the capitals of the
  // visible text.
  EXPECT_TRUE(row(5)->accessibleName().startsWith("Master Osc. Point"));
}

// One case: the value of the default_treatment_image setting, whether the anatomy shows before the
// screen opens, and whether it should show afterwards.
struct ViewCase {
  const char* setting;
  bool anatomyBefore;
  bool anatomyAfter;
};

class BeginTreatmentView : public BeginTreatment, public ::testing::WithParamInterface<ViewCase> {};

// "anatomical" opens on the anatomy from either view (a screen left in the anatomy is not switched
// back to the photo); any other setting keeps the view as it was.
TEST_P(BeginTreatmentView, TheFirstSelectionOpensOnTheSettingsView) {
  const ViewCase c = GetParam();
  putPlan({{.name = "LU 9"}, {.name = "KI 1"}});
  // Has to come before openPatient, which seeds the settings once.
  preferenceValues["default_treatment_image"] = c.setting;
  openPatient();
  // The reference state as another screen left it.
  state::ProviderWatcher* keep = nullptr;
  // The callback needs the watcher it belongs to, which has no address until make_unique returns.
  // `keep` stays null until then, and rebuildNow() makes the first real watch. That watch gives
  // the reference state a listener before the treatment screen exists.
  auto watcher = std::make_unique<state::ProviderWatcher>(*container, window.get(), [&] {
    if (keep) keep->watch(providers::bodyReferenceProvider);
  });
  keep = watcher.get();
  keep->rebuildNow();
  ASSERT_TRUE(settleUntil([&] { return state() != nullptr; }));
  // Toggled after the state has loaded, which the wait above ensures; the assertion below confirms
  // the starting view, so that the result can be put down to opening the screen.
  if (c.anatomyBefore) container->notifier(providers::bodyReferenceProvider).toggleAnatomy(100, 100);
  settle();
  ASSERT_EQ(state()->showingAnatomy, c.anatomyBefore);
  openTreatment();
  EXPECT_EQ(state()->showingAnatomy, c.anatomyAfter);
  EXPECT_EQ(state()->currentPoint, "LU 9");
  // The screen goes while the watch is still in place. The QPointer that TearDown uses is null
  // from here on, so nothing is deleted twice.
  delete treatment.data();
  watcher.reset();
}

INSTANTIATE_TEST_SUITE_P(Settings, BeginTreatmentView,
                         ::testing::Values(ViewCase{"anatomical", false, true}, ViewCase{"anatomical", true, true},
                                           ViewCase{"photo", false, false}, ViewCase{"photo", true, true}),
                         [](const auto& info) {
                           // Gives names such as anatomical_fromPhoto. The setting alone would not
                           // do, as each value occurs twice and GoogleTest requires unique names.
                           return std::string(info.param.setting) +
                                  (info.param.anatomyBefore ? "_fromAnatomy" : "_fromPhoto");
                         });

TEST_F(BeginTreatment, TheCloseButtonAndTxCompleteGoToTheOfficeVisitAndClearTheFlag) {
  putPlan({{.name = "LU 9"}});
  for (const char* exit : {"beginTreatment.close", "beginTreatment.action.TxComplete"}) {
    SCOPED_TRACE(exit);
    // Leaving changes the router's location, but the widget was placed in the page by hand and
    // stays there, so the second round removes it before opening another.
    if (treatment) {
      delete treatment.data();
      settle();
    }
    // Puts the location on the stack that leaving is expected to replace.
    router->pushNamed(QStringLiteral("begin-treatment"));
    openTreatment();
    // Without seeing the flag up first, finding it down after leaving would prove nothing.
    ASSERT_TRUE(settleUntil([&] { return container->read(providers::onBeginTreatmentScreenProvider); }));
    leaveThrough(exit);
  }
}

TEST_F(BeginTreatment, AnEmptyPointListIsTreatedAsNoPoints) {
  // The plan exists but has no points, which differs from a patient without a plan.
  putPlan({});
  router->pushNamed(QStringLiteral("begin-treatment"));
  openTreatment({1280, 720}, false);
  ASSERT_TRUE(settleUntil([&] { return isShown("beginTreatment.noPoints"); }));
  QStringList texts;
  for (auto* text : shown("beginTreatment.noPoints")->findChildren<views::AppText*>()) texts << text->text();
  EXPECT_TRUE(texts.contains("No Points Found For This Treatment")) << texts.join(" | ").toStdString();
  EXPECT_FALSE(isShown("beginTreatment.view"));
  screenshot(QStringLiteral("begin_treatment_no_points"));
  ASSERT_TRUE(settleUntil([&] { return container->read(providers::onBeginTreatmentScreenProvider); }));
  leaveThrough("beginTreatment.goToOfficeVisit");
}

TEST_F(BeginTreatment, RemovedPointsKeepTheIndexInsideTheList) {
  putPlan({{.name = "LU 9"}, {.name = "KI 1"}, {.name = "LR 1"}});
  openTreatment();
  press("beginTreatment.action.Next");
  press("beginTreatment.action.Next");
  // The removed point has to be the last and the current one, so that index 2 falls outside the
  // remaining two and must drop to 1, KI 1.
  ASSERT_EQ(treatment->currentIndex(), 2);
  auto& plan = container->notifier(providers::currentTreatmentPlanProvider(QString::fromStdString(patientId)));
  ASSERT_EQ(run(plan.deletePointIndex(2)), std::optional<bool>(true));
  ASSERT_TRUE(settleUntil([&] { return treatment->points().size() == 2; }));
  EXPECT_EQ(treatment->currentIndex(), 1);
  ASSERT_TRUE(settleOnSelection());
  EXPECT_EQ(state()->currentPoint, "KI 1");
  EXPECT_TRUE(row(1)->property("current").toBool());
}

// A second tap before the first selection has finished: the first one's end neither lowers the
// loading flag nor fetches the texts; the second one's does both, for its own point.
TEST_F(BeginTreatment, AQuickSecondTapSupersedesTheFirst) {
  using namespace std::chrono_literals;
  // Timeline, with a selection taking 100 ms: KI 1 is tapped at 0 ms and LU 9 at 50 ms. At 110 ms
  // the first would have ended while the second has run for 60 ms; at 170 ms the second has had
  // 120 ms and is done.
  putPlan({{.name = "LU 9"}, {.name = "KI 1"}, {.name = "LR 1"}});
  openTreatment();
  click(row(1));
  harness.advance(50ms);
  click(row(0));
  harness.advance(60ms);
  EXPECT_EQ(state()->currentPoint, "LU 9");
  EXPECT_TRUE(container->read(providers::bodyReferenceLoadingProvider)) << "the second selection is still running";
  // Texts present at this moment would have come from the superseded selection.
  EXPECT_EQ(state()->pointInformation, nullptr) << "the first selection's end fetched no texts";
  harness.advance(60ms);
  EXPECT_FALSE(container->read(providers::bodyReferenceLoadingProvider));
  ASSERT_NE(state()->pointInformation, nullptr);
  EXPECT_EQ(state()->pointInformation->chineseName, "Taiyuan");
  EXPECT_EQ(treatment->currentIndex(), 0);
}

TEST_F(BeginTreatment, ScreenshotsAtThreeWindowSizes) {
  putMixedPlan();
  openTreatment();
  for (const QSize size : {QSize(1280, 720), QSize(2000, 1200), QSize(840, 699)}) {
    harness.showAt(window.get(), size);
    settle();
    // A minimum size larger than the requested one would have forced the window to grow.
    EXPECT_EQ(window->size(), size) << "the screen holds the window no larger";
    const double side = BeginTreatmentScreen::canvasSize(size);
    // The smaller of the two remainders decides: 1280 x 720 gives min(730, 420) = 420 and 2000 x
    // 1200 gives 900, both from the height, while 840 x 699 gives min(290, 399) = 290 from the
    // width.
    EXPECT_EQ(side, std::min(size.width() - 550, size.height() - 300));
    EXPECT_EQ(shown<views::body_reference::BodyReferenceImageCanvas>("beginTreatment.canvas")->width(), int(side));
    screenshot(QStringLiteral("begin_treatment_%1x%2").arg(size.width()).arg(size.height()));
  }
}

}  // namespace
