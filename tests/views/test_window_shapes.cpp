// The window's shapes through the window-manager service: the order of the operations, the
// start window surviving a refused operation, the main window's stored size and place, and the
// listener writing them back.

#include <gtest/gtest.h>

#include "state/provider_container.h"
#include "support/screen_test.h"
#include "utils/app_state_globals.h"
#include "views/router/navigator_key.h"
#include "views/shared/toasts/toast_layer.h"
#include "views/shared/toasts/toasts.h"
#include "views/shell/window/window_shapes.h"

using namespace vx;
using namespace vx::views;

namespace {

// Held in a function-local static because a Qt message handler is a plain function pointer and can
// carry no state; the list therefore outlives a single test.
QStringList& consoleLines() {
  static QStringList lines;
  return lines;
}

void capture(QtMsgType, const QMessageLogContext&, const QString& message) { consoleLines() << message; }

// The constructor empties the console lines, since that list is static and would otherwise still
// hold messages captured by an earlier test.
class WindowShapesTest : public test::ScreenTest {
protected:
  WindowShapesTest() { consoleLines().clear(); }
  QStringList& calls() { return windowManager().calls; }
  void store(const QString& key, double v) { keyValueStore().values.insert(key, v); }
  state::ProviderContainer container;
};

// Full screen and maximized are set beforehand so that the steps leaving them show up; the next
// test sets neither and expects no "fullScreen false" or "unmaximize" in its list.
TEST_F(WindowShapesTest, TheStartWindowIsShapedInOrderAndShownOpaqueAndFocused) {
  windowManager().fullScreen = true;
  windowManager().maximized = true;
  configureSmallWindow();
  EXPECT_EQ(calls(), (QStringList{"titleBar false", "fullScreen false", "unmaximize", "maximum 560x324",
                                  "minimum 560x324", "size 560x324", "center", "title Veltrix Clinical Suite",
                                  "opacity 0", "size 560x324", "center", "opacity 1", "focus"}));
}

// The refused call is still recorded, and the steps after it (size, center, title, opacity 0) are
// skipped; just opacity 1 and focus follow the refusal.
TEST_F(WindowShapesTest, ARefusedOperationIsLoggedAndTheWindowStillBecomesOpaqueAndFocused) {
  const QtMessageHandler previous = qInstallMessageHandler(capture);
  windowManager().failOn = "minimum";
  EXPECT_NO_THROW(configureSmallWindow());
  // Put back before the checks, so later messages go to the earlier handler and not into the
  // captured lines.
  qInstallMessageHandler(previous);
  EXPECT_EQ(calls(), (QStringList{"titleBar false", "maximum 560x324", "minimum 560x324", "opacity 1", "focus"}));
  EXPECT_EQ(windowManager().opacity, 1.0);
  ASSERT_FALSE(consoleLines().isEmpty());
  EXPECT_TRUE(consoleLines().join('\n').contains("Could not configure the small window: refused: minimum 560x324"));
}

// The flag picks the height: true gives 560x500 and false 560x324, while the about window goes
// from 800x600 to 800x720. Of these shapes the about window alone is also centred.
TEST_F(WindowShapesTest, FixedShapesSetMaximumMinimumThenSize) {
  configureSmallScreenInfoWindow(true);
  configureSmallScreenInfoWindow(false);
  configureFirstUserSizeWindow();
  configureAboutAppSizeWindow();
  configureAboutAppSizeWindow(true);
  EXPECT_EQ(calls(), (QStringList{"maximum 560x500", "minimum 560x500", "size 560x500", "maximum 560x324",
                                  "minimum 560x324", "size 560x324", "maximum 560x450", "minimum 560x450",
                                  "size 560x450", "maximum 800x600", "minimum 800x600", "size 800x600", "center",
                                  "maximum 800x720", "minimum 800x720", "size 800x720", "center"}));
  // Unlike configureSmallWindow(), which logs a refusal and goes on, a fixed shape lets the
  // exception out to its caller.
  windowManager().failOn = "size";
  EXPECT_THROW(configureFirstUserSizeWindow(), platform::WindowManagerError) << "refusals reach the caller";
}

TEST_F(WindowShapesTest, ShapesCloseTheToastsUnlessTheLoginKeepsThem) {
  QWidget window;
  auto* page = new QWidget(&window);
  auto* layer = new ToastLayer(&window);
  showAt(&window, QSize(600, 400));
  layer->setGeometry(window.rect());
  showError(page, "Invalid session. Please login again.");
  configureSmallScreenInfoWindow(false, /*closeToasts=*/false);
  EXPECT_EQ(layer->toasts().size(), 1);
  configureSmallWindow();
  EXPECT_TRUE(layer->toasts().isEmpty());
}

TEST_F(WindowShapesTest, TheMainWindowTakesTheStoredSizeAndPlaceEachDefaultedOnItsOwn) {
  struct Case {
    // An empty optional leaves its key out of the store. Width falls back to 1000 and height to
    // 720 separately, but a place needs both x and y: with x 40 alone the window is centred.
    std::optional<double> width, height, x, y;
    QStringList placing;  // the operations after the size
    QSize size;
  };
  // In the last case 460,160 with a size of 1000x720 puts the window's centre at 960,520, so the
  // expected place rests on the primary screen the tests run with.
  const QList<Case> cases = {
      {{}, {}, {}, {}, {"alignTopLeft", "center"}, QSize(1000, 720)},
      {1500, {}, {}, {}, {"alignTopLeft", "center"}, QSize(1500, 720)},
      {{}, 900, 40, {}, {"alignTopLeft", "center"}, QSize(1000, 900)},
      {1200, 800, 100, 50, {"alignTopLeft", "position 100,50"}, QSize(1200, 800)},
      // Off every screen (a monitor that is gone): centred on the primary screen's available area.
      {1000, 720, 5000, 3000, {"alignTopLeft", "position 460,160"}, QSize(1000, 720)},
  };
  for (const Case& c : cases) {
    // One container and one window manager serve all the cases, so stored values and recorded
    // calls are emptied first; a width left from the case before would hide the default.
    keyValueStore().values.clear();
    calls().clear();
    if (c.width) store("preference_window_width_key", *c.width);
    if (c.height) store("preference_window_height_key", *c.height);
    if (c.x) store("preference_window_x_key", *c.x);
    if (c.y) store("preference_window_y_key", *c.y);
    configureNormalSizeWindow(container);
    const QString size = QString("size %1x%2").arg(c.size.width()).arg(c.size.height());
    EXPECT_EQ(calls(), QStringList({"opacity 0", "maximum 7680x4320", "minimum 1000x720", size}) + c.placing +
                           QStringList({"fullScreen false", "opacity 1", "titleBar true"}))
        << size.toStdString();
  }
}

TEST_F(WindowShapesTest, TheListenerStoresSizePlaceAndTheFullScreenTheUserChose) {
  bool zoomed = false;
  int zoomSetOff = 0;
  GraphingZoomAccess zoom{[&](state::ProviderContainer&) { return zoomed; },
                          [&](state::ProviderContainer&, bool on) {
                            zoomed = on;
                            if (!on) ++zoomSetOff;
                          }};
  configureNormalSizeWindow(container, zoom);
  WindowManagerListener* first = currentWindowListener();
  configureNormalSizeWindow(container, zoom);
  EXPECT_NE(currentWindowListener(), first) << "one listener at a time";
  auto& w = windowManager();
  w.rect = QRect(30, 40, 1300, 800);
  // The signal carries just the size, yet x is expected in the store too, so the place must come
  // from the window manager; rect is therefore set before the signal.
  emit w.resized(w.rect.size());
  EXPECT_EQ(keyValueStore().values.value("preference_window_width_key").toDouble(), 1300);
  EXPECT_EQ(keyValueStore().values.value("preference_window_height_key").toDouble(), 800);
  EXPECT_EQ(keyValueStore().values.value("preference_window_x_key").toDouble(), 30);
  w.rect.moveTopLeft(QPoint(70, 80));
  emit w.moved(w.rect.topLeft());
  EXPECT_EQ(keyValueStore().values.value("preference_window_y_key").toDouble(), 80);

  // The graph zoom's full screen and back leaves the flag false.
  zoomed = true;
  // While the zoom flag is on, entering full screen writes nothing; leaving it writes false and
  // turns the zoom off once.
  w.setFullScreen(true);
  EXPECT_FALSE(keyValueStore().values.contains("preference_window_full_screen_key"));
  w.setFullScreen(false);
  EXPECT_EQ(keyValueStore().values.value("preference_window_full_screen_key"), false);
  EXPECT_EQ(zoomSetOff, 1);
  EXPECT_FALSE(zoomed);
  // The system's full screen is stored until it is left.
  w.setFullScreen(true);
  EXPECT_EQ(keyValueStore().values.value("preference_window_full_screen_key"), true);
  w.setFullScreen(false);
  EXPECT_EQ(keyValueStore().values.value("preference_window_full_screen_key"), false);
}

}  // namespace
