// The root view: its layers bottom up, the design scale of the window, the text scale bounds, the
// offline overlay keeping keys and focus from the page, the loading overlay and the dialog layer.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QTest>

#include "main/veltrix_app.h"
#include "state/provider_container.h"
#include "waiting_splash_work.h"
#include "support/screen_test.h"
#include "utils/connectivity/no_internet_controller.h"
#include "views/router/app_router.h"
#include "views/router/navigator_key.h"
#include "views/router/router_view.h"
#include "utils/app_state_globals.h"
#include "views/shared/loading/loading_overlay.h"
#include "views/shell/menus/app_platform_menu_bar.h"
#include "views/shared/overlays/modal_host.h"
#include "views/shared/overlays/offline_overlay.h"
#include "support/run_task.h"
#include "views/router/route_table.h"
#include "views/shared/toasts/toast_layer.h"
#include "views/shared/toasts/toasts.h"

using namespace vx;
using namespace vx::views;
using namespace std::chrono_literals;

namespace {

// The design size is 1024 x 768. A window of 2048 x 1536 gives the factor 2 both ways, so 100
// becomes 200 and a font of 12 becomes 24, while capped() stops at factor 1.
TEST(DesignScale, WidthHeightAndCappedSizes) {
  const DesignScale wide(QSize(2048, 1536));
  EXPECT_DOUBLE_EQ(wide.w(100), 200);
  EXPECT_DOUBLE_EQ(wide.h(100), 200);
  EXPECT_DOUBLE_EQ(wide.font(12), 24);
  EXPECT_DOUBLE_EQ(wide.capped(100), 100) << "capped never grows";
  const DesignScale small(QSize(560, 324));
  EXPECT_DOUBLE_EQ(small.w(1024), 560);
  // The height of 324 is raised to 700 first, and 768 * 700 / 768 is 700. The width has no such
  // floor: it keeps its factor of 560 / 1024.
  EXPECT_DOUBLE_EQ(small.h(768), 700) << "a window lower than 700 counts as 700";
  // Below the design size capped() does shrink, by the width factor: 100 * 560 / 1024 is about
  // 54.7.
  EXPECT_DOUBLE_EQ(small.capped(100), 100 * 560.0 / 1024);
  // Exactly at the floor the true height is used, with the same result as for the lower window
  // above.
  EXPECT_DOUBLE_EQ(DesignScale(QSize(1024, 700)).h(768), 700);
}

TEST(DesignScale, TextScaleIsClampedToPointEightAndOnePointTwo) {
  EXPECT_DOUBLE_EQ(DesignScale(QSize(1024, 768), 1.5).textScale(), 1.2);
  EXPECT_DOUBLE_EQ(DesignScale(QSize(1024, 768), 0.5).textScale(), 0.8);
  EXPECT_DOUBLE_EQ(DesignScale(QSize(1024, 768), 1.1).textScale(), 1.1);
  // text() multiplies the design factor by the clamped text scale: 10 * 1 * 1.2 is 12, and not the
  // 15 that a scale of 1.5 would give.
  EXPECT_DOUBLE_EQ(DesignScale(QSize(1024, 768), 1.5).text(10), 12);
}

// Each test gets its own root view at 1000 x 720, the size that the geometry checks below count
// on. The container is declared before the view that uses it.
class VeltrixAppTest : public test::ScreenTest {
protected:
  VeltrixAppTest() {
    noInternetController().setState(true, false);
    app = std::make_unique<VeltrixApp>(container, services.get(), test::waitingSplashWork);
    showAt(app.get(), QSize(1000, 720));
  }
  ~VeltrixAppTest() override {
    // First the view, then the day of virtual time, then the connection state, which is global and
    // may have been left offline by a test.
    app.reset();
    advance(test::WaitingSplashWork::wait);
    noInternetController().setState(true, false);
  }
  state::ProviderContainer container;
  std::unique_ptr<VeltrixApp> app;
};

TEST_F(VeltrixAppTest, StartsOnTheSplashWithItsLayersInOrderAndTheWatchStarted) {
  EXPECT_TRUE(noInternetController().isListening());
  EXPECT_EQ(app->router().current().route->name, "splash");
  EXPECT_TRUE(navigatorKey().mounted());
  // The navigator key follows the page on show, not the root view, so whatever looks up a context
  // gets the current page.
  EXPECT_EQ(navigatorKey().currentContext(), app->routerView().currentPage());
  EXPECT_EQ(app->windowTitle(), "Veltrix Clinical Suite");
  EXPECT_EQ(app->locale(), QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(app->font().family(), "Inter");
  EXPECT_EQ(app->font().pixelSize(), 12);
  // Bottom up: base (pages, dialogs), toasts, loading, offline.
  const QObjectList order = app->children();
  // Qt paints sibling widgets in the order of children(), the later ones on top, so a smaller
  // index means a lower layer.
  auto at = [&](QObject* o) { return order.indexOf(o); };
  EXPECT_LT(at(&app->base()), at(&app->toasts()));
  EXPECT_LT(at(&app->toasts()), at(&app->loading()));
  EXPECT_LT(at(&app->loading()), at(&app->offlineOverlay()));
  EXPECT_EQ(app->designScale().window(), QSize(1000, 720));
  // Width 2048 gives the factor 2, so 10 becomes 20. Height 600 counts as 700, so 768 becomes 700.
  // The scale has to follow the resize without a new view.
  app->resize(2048, 600);
  processEvents();
  EXPECT_DOUBLE_EQ(app->designScale().w(10), 20);
  EXPECT_DOUBLE_EQ(app->designScale().h(768), 700);
  app->setSystemTextScale(1.5);
  EXPECT_DOUBLE_EQ(app->designScale().textScale(), 1.2);
}

TEST_F(VeltrixAppTest, WhileOfflineNeitherKeysNorFocusNorShortcutsReachThePage) {
  auto* page = app->routerView().currentPage();
  auto* field = new QLineEdit(page);
  field->setObjectName("page.field");
  field->show();
  int fired = 0;
  // The shortcut belongs to the page, yet it answers to keys anywhere in the window. Taking the
  // focus away from the page would therefore not be enough to silence it.
  auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_K), page);
  QObject::connect(shortcut, &QShortcut::activated, [&] { ++fired; });
  app->activateWindow();
  field->setFocus();
  processEvents();
  // Proves that the shortcut works while online; without this, the unchanged count further down
  // would show nothing.
  QTest::keyClick(app.get(), Qt::Key_K, Qt::ControlModifier);
  EXPECT_EQ(fired, 1);

  noInternetController().setState(false, true);
  processEvents();
  EXPECT_TRUE(app->offlineOverlay().isVisible());
  EXPECT_EQ(app->offlineOverlay().geometry(), app->rect());
  EXPECT_FALSE(field->hasFocus());
  // Tried a second time with the overlay already up: it is not enough to remove the focus once,
  // the page must not be able to take it back either.
  field->setFocus();
  EXPECT_FALSE(field->hasFocus());
  QTest::keyClick(app.get(), Qt::Key_K, Qt::ControlModifier);
  // Sends the keys straight to the field, past the question of focus, so the field itself has to
  // refuse them.
  QTest::keyClicks(field, "typed");
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(field->text(), "");

  noInternetController().setState(true, false);
  processEvents();
  EXPECT_FALSE(app->offlineOverlay().isVisible());
  // The focus is given by hand, so this checks that the page accepts input again, not that the old
  // focus returns by itself.
  field->setFocus();
  QTest::keyClicks(field, "typed");
  EXPECT_EQ(field->text(), "typed");
}

TEST_F(VeltrixAppTest, TheLoadingOverlayBlocksInputUntilHidden) {
  auto* page = app->routerView().currentPage();
  app->loading().show("Loading...");
  EXPECT_TRUE(app->loading().isVisible());
  EXPECT_EQ(app->loading().text(), "Loading...");
  // isEnabled() is also false when a parent is disabled, so the check holds wherever above the
  // page the input is blocked.
  EXPECT_FALSE(page->isEnabled());
  EXPECT_EQ(find<QWidget>(app.get(), "loadIndicator")->accessibleName(), "Loading");
  screenshot(app.get(), "shell", "loading");
  app->loading().hide();
  EXPECT_FALSE(app->loading().isVisible());
  EXPECT_TRUE(page->isEnabled());
}

TEST_F(VeltrixAppTest, DialogsKeepInputInTheTopOneAndTheirBarrierClosesThemWhenAllowed) {
  auto* page = app->routerView().currentPage();
  auto* first = new QWidget;
  first->setMinimumSize(200, 100);
  auto* second = new QWidget;
  second->setMinimumSize(100, 50);
  // The fields left out of the options keep their defaults. The second dialog does not name
  // barrierDismissible, and a click closes it, so closing by the barrier is the default.
  app->dialogs().open(first, {.barrierDismissible = false});
  EXPECT_FALSE(page->isEnabled());
  app->dialogs().open(second, {.barrierColor = QColor(0, 0, 0, 10)});
  processEvents();
  // Opening the second dialog shuts the first one off as well as the page; closing it gives the
  // input back to the first alone.
  EXPECT_FALSE(first->isEnabled());
  EXPECT_TRUE(second->isEnabled());
  EXPECT_EQ(app->dialogs().topOptions().barrierColor, QColor(0, 0, 0, 10));
  // A point in the corner, outside the small dialogs, so the click lands on the barrier.
  QTest::mouseClick(&app->dialogs(), Qt::LeftButton, {}, QPoint(5, 5));
  processEvents();
  EXPECT_EQ(app->dialogs().top(), first) << "the second dialog's barrier closed it";
  EXPECT_TRUE(first->isEnabled());
  QTest::mouseClick(&app->dialogs(), Qt::LeftButton, {}, QPoint(5, 5));
  processEvents();
  EXPECT_EQ(app->dialogs().top(), first) << "the first dialog's barrier does not close it";
  // close() works whatever the barrier allows. With the last dialog gone the layer hides itself,
  // so it cannot catch clicks meant for the page.
  app->dialogs().close(first);
  processEvents();
  EXPECT_EQ(app->dialogs().count(), 0);
  EXPECT_FALSE(app->dialogs().isVisible());
  EXPECT_TRUE(page->isEnabled());
}

TEST_F(VeltrixAppTest, TheStartWindowShowsTheSplash) {
  // The small start window, where the width factor is 560 / 1024; the splash and its logo have to
  // be there at that size too.
  app->resize(560, 324);
  processEvents();
  EXPECT_TRUE(find(app.get(), "splashScreen"));
  EXPECT_TRUE(find(app.get(), "splash.logo"));
  screenshot(app.get(), "shell", "start");
}

TEST_F(VeltrixAppTest, EveryControlOfEveryRouteHasAnAccessibleName) {
  // Shown first, so that the toast's close button is among the controls looked at.
  showTips(app->routerView().currentPage(), "A toast with its close button");
  int checked = 0;
  for (const RouteDefinition& route : routeTable()) {
    // An opaque route fills the window and can stand alone. A see-through one is pushed over
    // "graphing", so it has a real page beneath it.
    if (route.opaque) app->router().goNamed(route.name);
    else {
      app->router().goNamed("graphing");
      auto open = test::startTask(app->router().pushNamed(route.name));
    }
    processEvents();
    for (QWidget* w : app->findChildren<QWidget*>()) {
      // Only what a keyboard user can reach counts: hidden widgets and those without a focus
      // policy are skipped.
      if (!w->isVisibleTo(app.get()) || w->focusPolicy() == Qt::NoFocus) continue;
      ++checked;
      EXPECT_FALSE(w->accessibleName().isEmpty())
          << route.name.toStdString() << ": " << w->metaObject()->className() << " " << w->objectName().toStdString();
    }
  }
  // The loop would also pass with nothing to look at, so a lower bound on the number of controls
  // keeps the test from becoming empty.
  EXPECT_GT(checked, 40) << "the see-through cards' Close buttons and the toast's close button were looked at";
  hideError();
}

// The bar is made at login and removed at logout, and the page area gives up exactly its height:
// 720 - 32 leaves 688, starting at y = 32.
TEST_F(VeltrixAppTest, TheMenuBarStandsAboveThePagesOnlyWhileLoggedIn) {
  EXPECT_EQ(app->menuBar().bar(), nullptr);
  EXPECT_EQ(app->routerView().geometry(), app->rect());
  setLoggedIn(true);
  processEvents();
  ASSERT_NE(app->menuBar().bar(), nullptr);
  EXPECT_EQ(app->menuBar().bar()->geometry(), QRect(0, 0, 1000, 32));
  EXPECT_EQ(app->routerView().geometry(), QRect(0, 32, 1000, 720 - 32));
  EXPECT_EQ(app->menuBar().bar()->titles(), (QStringList{"Veltrix Clinical Suite", "Help"}));
  // The dialogs stay above the bar.
  const QObjectList layers = app->base().children();
  EXPECT_LT(layers.indexOf(&app->menuBar()), layers.indexOf(&app->dialogs()));
  // Checks that the whole area goes back to the page, and also leaves the global login state as
  // the next test expects it.
  setLoggedIn(false);
  processEvents();
  EXPECT_EQ(app->menuBar().bar(), nullptr);
  EXPECT_EQ(app->routerView().geometry(), app->rect());
}

}  // namespace
