// The side drawers' frame and the unsaved-changes protocol, with a small drawer of two tabs whose
// first tab edits a text and saves it, or refuses to.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "header_fixture.h"
#include "providers/route_names.h"
#include "utils/app_state_globals.h"
#include "utils/clock.h"
#include "views/router/router_view.h"
#include "views/shared/alerts/alerts.h"
#include "views/shared/animation/clock_animation.h"
#include "views/shared/alerts/app_alert_dialog.h"
#include "views/shared/text/app_text.h"
#include "views/shared/buttons/app_button.h"
#include "views/screens/drawers/side_drawer.h"
#include "views/screens/drawers/unsaved_changes_protocol.h"

using namespace vx;
using namespace vx::test;
using namespace vx::views;
using namespace std::chrono_literals;

namespace {

// What the test tab's save does.
struct SaveScript {
  // When set, the save reports false and leaves the drawer alone, as a failed request would.
  bool refuse = false;
  // Counted on entry, so a refused save counts too.
  int saves = 0;
};

// The pointer is taken by value, so the coroutine keeps its own QPointer, which turns null if the
// protocol is destroyed during the wait. The script is a plain pointer and has to outlive the
// save; here it points to a member of the fixture.
QCoro::Task<bool> saveTab(QPointer<UnsavedChangesProtocol> protocol, SaveScript* script) {
  ++script->saves;
  co_await delay(50ms);  // the request
  // The drawer may have gone while the coroutine was suspended, so the protocol is tested again
  // after the wait and before it is used.
  if (script->refuse || !protocol) co_return false;
  protocol->close();  // a tab's successful save closes the drawer itself
  co_return true;
}

// A tap on the backdrop goes to the protocol's requestClose, and the protocol answers through the
// callbacks given to it: one shows the alert, one closes the drawer, one switches the tab. An edit
// marks changes, and the save handed over at the end of the constructor is what the alert's Save
// Changes runs.
class TestDrawer : public SideDrawer {
public:
  // This callback goes to the base class before protocol is set. It reads the member only when it
  // is called, so it must not run during the base constructor.
  TestDrawer(ScreenContext context, SaveScript* script, QWidget* parent)
      : SideDrawer(context, &SideDrawer::standardPlace, parent, [this] { protocol->requestClose(); }) {
    protocol = new UnsavedChangesProtocol(
        [this](std::function<void()> discard, std::function<void()> save) {
          showUnsavedChangesAlert(this, std::move(discard), std::move(save));
        },
        [this] { closePopover(); }, [this](int tab) { activeTab = tab; }, this);
    auto* column = new QVBoxLayout(panel());
    editor = new QLineEdit(panel());
    editor->setObjectName("testDrawer.editor");
    editor->setAccessibleName("Text");
    column->addWidget(editor);
    column->addStretch();
    // textEdited fires for the user's typing but not for setText, so filling the field from code
    // would not count as a change.
    connect(editor, &QLineEdit::textEdited, this, [this] { protocol->setHasChanges(true); });
    // The save gets this guarded pointer rather than the drawer, so that it can notice after its
    // wait that the protocol is gone.
    QPointer<UnsavedChangesProtocol> p(protocol);
    protocol->setActiveTabSave([p, script] { return saveTab(p, script); });
  }
  UnsavedChangesProtocol* protocol = nullptr;
  QLineEdit* editor = nullptr;
  int activeTab = 0;
};

// The drawer is registered under a route, so opening it means pushing that route, and it counts as
// open while the route's name is on the stack.
class SideDrawerTest : public HeaderTest {
protected:
  void SetUp() override {
    HeaderTest::SetUp();
    // Every push builds a new drawer with the address of the same script. Tests therefore assign
    // to script to reset it and never replace the object.
    routerView->setFactory(routes::todaysVisit, [this](const AppRouter::Entry&, QWidget* parent) {
      return new TestDrawer(context, &script, parent);
    });
    openPatient("Ada", "Lovelace");
    setSection(section::patientRecords);
    goTo("office-visit");
  }
  TestDrawer* open() {
    router.pushNamed(routes::todaysVisit);
    pump();
    auto* drawer = dynamic_cast<TestDrawer*>(routerView->currentPage());
    EXPECT_TRUE(drawer);
    // Lets the slide of 300 ms finish, since taps at fixed points need the panel in its final
    // place.
    if (drawer) harness.advance(300ms);
    return drawer;
  }
  void edit(TestDrawer* drawer) {
    QTest::keyClicks(drawer->editor, "needle");
    pump();
  }
  void tapBackdrop(TestDrawer* drawer) {
    // x 10 lies left of the panel: at a window width of 1280 the panel is 800 wide and begins at
    // 480.
    QTest::mouseClick(drawer, Qt::LeftButton, {}, QPoint(10, drawer->height() / 2));
    pump();
  }
  // A failed assertion leaves only this function, not the test that called it. After the click it
  // returns at once, because the answer may have closed the alert whose buttons are being walked.
  void answer(const QString& button) {
    ASSERT_TRUE(topAlert());
    for (AppButton* b : topAlert()->buttons())
      if (b->shownText().compare(button, Qt::CaseInsensitive) == 0) {
        b->click();
        pump();
        return;
      }
    FAIL() << "no button " << button.toStdString();
  }
  bool drawerOpen() const { return stackNames().contains(routes::todaysVisit); }

  SaveScript script;
};

// The widths 849 and 850 sit on both sides of the point where the panel changes from 650 to 800.
// For 1280 the panel rests at x 480, starts at 480 + 3200 = 3680 and is at 480 + 1600 = 2080 half
// way.
TEST_F(SideDrawerTest, ThePanelSlidesInFromTheRightOver300msAtItsWidth) {
  const struct {
    QSize window;
    int width;
  } cases[] = {{QSize(1280, 720), 800}, {QSize(849, 699), 650}, {QSize(850, 720), 800}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window.width());
    resizeWindow(c.window);
    router.pushNamed(routes::todaysVisit);
    pump();
    auto* drawer = dynamic_cast<TestDrawer*>(routerView->currentPage());
    ASSERT_TRUE(drawer);
    const QRect place = drawer->panelPlace();
    EXPECT_EQ(place, QRect(c.window.width() - c.width, 60, c.width, c.window.height() - 80));
    EXPECT_EQ(drawer->panel()->x(), place.x() + 4 * c.width) << "four of its widths to the right";
    harness.advance(150ms);  // half way, as of the last frame
    // The distance covered in one frame, which is how far the drawn position may lag behind the
    // clock: at a width of 800, 3200 pixels in 300 ms, or about 10.7 for each ms of the frame
    // interval.
    const double frame = 4.0 * c.width * double(ClockAnimation::frameInterval.count()) / 300.0;
    EXPECT_NEAR(drawer->panel()->x(), place.x() + 2 * c.width, frame);
    harness.advance(150ms);
    EXPECT_EQ(drawer->panel()->geometry(), place);
    router.pop();
    pump();
  }
}

TEST_F(SideDrawerTest, APanelTapDoesNothingAndABackdropTapWithoutChangesCloses) {
  TestDrawer* drawer = open();
  ASSERT_TRUE(drawer);
  // The panel lies over the backdrop, so a tap on it must not fall through and close the drawer.
  QTest::mouseClick(drawer->panel(), Qt::LeftButton, {}, QPoint(400, 300));
  pump();
  EXPECT_TRUE(drawerOpen());
  EXPECT_FALSE(topAlert());
  tapBackdrop(drawer);
  EXPECT_FALSE(drawerOpen());
  EXPECT_FALSE(topAlert());
}

TEST_F(SideDrawerTest, AfterAnEditTheBackdropAsksAndEachAnswerDoesItsPart) {
  const struct {
    QString answer;
    bool refuse;
    int saves;
    bool staysOpen;
  } cases[] = {
      {"Continue Without Saving", false, 0, false},
      {"Save Changes", false, 1, false},
      {"Save Changes", true, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer.toStdString() + (c.refuse ? " (refused)" : ""));
    // Sets saves back to 0 as well, because a member that is not named takes its default.
    script = {.refuse = c.refuse};
    TestDrawer* drawer = open();
    ASSERT_TRUE(drawer);
    edit(drawer);
    tapBackdrop(drawer);
    ASSERT_TRUE(topAlert());
    EXPECT_EQ(topAlert()->titleView()->text(), "Unsaved Changes");
    EXPECT_TRUE(drawerOpen());
    int pops = 0;
    // Counts each stack change that finds the route gone. A successful save closes the drawer
    // itself, so a second close by the protocol would change the stack again and give 2.
    const auto counting = QObject::connect(&router, &AppRouter::stackChanged, [&] {
      if (!stackNames().contains(routes::todaysVisit)) ++pops;
    });
    answer(c.answer);
    // Longer than the 50 ms the save waits, so its result is in by now.
    harness.advance(100ms);  // the save's request
    // The lambda refers to the local pops, so it must be disconnected before this round ends, and
    // before the pop below.
    QObject::disconnect(counting);
    EXPECT_EQ(script.saves, c.saves);
    EXPECT_EQ(drawerOpen(), c.staysOpen);
    if (c.staysOpen) {
      EXPECT_EQ(drawer->editor->text(), "needle") << "the edits stay";
      EXPECT_TRUE(drawer->protocol->hasChanges());
      // Goes straight to the router, past the protocol, so no second alert comes up for the edits
      // that remain.
      router.pop();
      pump();
    } else {
      EXPECT_EQ(pops, 1) << "closed once";
    }
  }
}

// A save that succeeds is not tried here, because this tab's save closes the drawer and would
// leave no tab to look at.
TEST_F(SideDrawerTest, ATabSwitchWithChangesGoesOnOnlyAfterADiscardOrASave) {
  const struct {
    QString answer;
    bool refuse;
    int tab;
    bool changes;
  } cases[] = {
      {"Continue Without Saving", false, 1, false},
      {"Save Changes", true, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer.toStdString());
    script = {.refuse = c.refuse};
    TestDrawer* drawer = open();
    ASSERT_TRUE(drawer);
    drawer->protocol->requestTab(1);
    EXPECT_EQ(drawer->activeTab, 1) << "no changes: at once";
    // Put back by hand, so that the next request for tab 1 shows whether the protocol held it
    // back.
    drawer->activeTab = 0;
    edit(drawer);
    drawer->protocol->requestTab(1);
    pump();
    EXPECT_EQ(drawer->activeTab, 0);
    answer(c.answer);
    harness.advance(100ms);
    EXPECT_EQ(drawer->activeTab, c.tab);
    EXPECT_EQ(drawer->protocol->hasChanges(), c.changes);
    EXPECT_TRUE(drawerOpen());
    router.pop();
    pump();
  }
}

}  // namespace
