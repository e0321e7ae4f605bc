// The kit's UI ports over one window: the navigator moves the router, the toasts and the loading
// view show on the window's layers, an alert goes to the presenter with the window, and each port
// does nothing once what it drives is gone.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/run_task.h"
#include "support/screen_test.h"
#include "utils/app_state_globals.h"
#include "views/router/app_router.h"
#include "views/router/kit_ports.h"
#include "views/shared/loading/loading_overlay.h"
#include "views/shared/toasts/toast_layer.h"
#include "views/shared/toasts/toasts.h"

using namespace vx;
using namespace vx::views;
using namespace std::chrono_literals;

namespace {

providers::AppAlertRequest titled(const QString& title) {
  providers::AppAlertRequest alert;
  alert.title = title;
  return alert;
}

// Public: the table of gone targets below reaches the fixture through a reference.
class KitPortsTest : public test::ScreenTest {
public:
  // Everything hangs off one window: the page, the toast layer and the overlay are its children,
  // while the router and the kit are held apart, so a test can remove one target and leave the
  // rest standing.
  KitPortsTest() {
    setLoggedIn(true);
    window = std::make_unique<QWidget>();
    page = new QWidget(window.get());
    toastLayer = new ToastLayer(window.get());
    loading = new LoadingOverlay(page, window.get());
    router = std::make_unique<AppRouter>();
    showAt(window.get(), QSize(1000, 720));
    for (QWidget* layer : {page, static_cast<QWidget*>(toastLayer), static_cast<QWidget*>(loading)})
      layer->setGeometry(window->rect());
    // The kit gets plain pointers, so it owns neither the router nor the widgets. The presenter
    // shows nothing: it records the widget and the title it was called with, which lets a test
    // tell a presented alert from a dropped one.
    kit = std::make_unique<KitPorts>(router.get(), window.get(), loading,
                                     [this](const QWidget* over, providers::AppAlertRequest alert) {
                                       presented.push_back({over, alert.title});
                                     });
    ports = kit->ports();
  }
  // The login flag is set through a call and not held in the fixture, so it is put back here for
  // the next test.
  ~KitPortsTest() override {
    hideError();
    setLoggedIn(false);
  }
  QStringList toastTexts() const {
    QStringList out;
    for (Toast* t : toastLayer->toasts()) out << t->message();
    return out;
  }

  struct Presented {
    const QWidget* over;
    QString title;
  };
  // Declaration order matters: members are destroyed in reverse, so the kit goes before the router
  // and the window it points to. The three raw pointers below belong to the window through Qt's
  // parent link.
  std::unique_ptr<QWidget> window;
  QWidget* page = nullptr;
  ToastLayer* toastLayer = nullptr;
  LoadingOverlay* loading = nullptr;
  std::unique_ptr<AppRouter> router;
  std::unique_ptr<KitPorts> kit;
  providers::UiPorts ports;
  std::vector<Presented> presented;
};

TEST_F(KitPortsTest, TheNavigatorMovesTheRouterByName) {
  ports.navigator->goNamed(routes::userLogin);
  EXPECT_EQ(router->location(), "/user-login");
  // Pushing adds a page on top of the one set by goNamed, which gives the stack of two checked
  // below, and the parameters end up in the location as a query string.
  ports.navigator->pushNamed(routes::preferences, {{"section", "devices"}});
  EXPECT_EQ(router->location(), "/preferences?section=devices");
  EXPECT_EQ(router->stack().size(), 2);
  EXPECT_EQ(ports.navigator->queryParameter("section"), "devices");
  EXPECT_EQ(ports.navigator->queryParameter("missing"), std::nullopt);
  EXPECT_TRUE(ports.navigator->pop());
  EXPECT_EQ(router->location(), "/user-login");
  EXPECT_FALSE(ports.navigator->pop()) << "the last page stays";
  EXPECT_THROW(ports.navigator->goNamed("no-such-route"), std::invalid_argument);
}

TEST_F(KitPortsTest, LoadingShowsAndDismissesTheOverlayAndToastsShowOnTheWindow) {
  ports.loading->show("Saving...");
  EXPECT_TRUE(loading->isShown());
  EXPECT_EQ(loading->text(), "Saving...");
  ports.loading->dismiss();
  EXPECT_FALSE(loading->isShown());

  ports.toasts->showTips("Saved.", 3);
  ports.toasts->showError("Failed.", 5);
  ASSERT_EQ(toastTexts(), (QStringList{"Saved.", "Failed."}));
  EXPECT_EQ(toastLayer->toasts().last()->remaining(), 5s);
  // One call clears the layer although two messages were shown.
  ports.toasts->hideCurrent();
  EXPECT_TRUE(toastTexts().isEmpty());

  ports.alerts->showAppAlert(titled("Retest Splits"));
  ASSERT_EQ(presented.size(), 1u);
  EXPECT_EQ(presented[0].over, window.get());
  EXPECT_EQ(presented[0].title, "Retest Splits");
}

TEST_F(KitPortsTest, APortDoesNothingOnceWhatItDrivesIsGone) {
  struct Case {
    const char* gone;
    std::function<void(KitPortsTest&)> remove;
    std::function<void(KitPortsTest&)> use;
  };
  // The cases run in this order on one fixture, and what one removes stays removed for the next.
  // The window comes last because destroying it also destroys the overlay, which would leave the
  // overlay's own case with nothing to delete.
  const std::vector<Case> cases = {
      {"router", [](KitPortsTest& t) { t.router.reset(); },
       [](KitPortsTest& t) {
         t.ports.navigator->goNamed(routes::graphing);
         t.ports.navigator->pushNamed(routes::preferences);
         EXPECT_FALSE(t.ports.navigator->pop());
         EXPECT_EQ(t.ports.navigator->queryParameter("section"), std::nullopt);
       }},
      {"loading overlay",
       [](KitPortsTest& t) {
         // Deleting a child takes it out of its parent's list, so the window will not delete it a
         // second time.
         delete t.loading;
         t.loading = nullptr;
       },
       [](KitPortsTest& t) {
         t.ports.loading->show("Loading...");
         t.ports.loading->dismiss();
       }},
      {"window",
       [](KitPortsTest& t) {
         // The children die with the window, so the fixture's pointers to them are cleared at once
         // and nothing can follow them afterwards.
         t.window.reset();
         t.page = nullptr;
         t.toastLayer = nullptr;
         t.loading = nullptr;
       },
       [](KitPortsTest& t) {
         t.ports.toasts->showTips("Saved.");
         t.ports.toasts->showError("Failed.");
         t.ports.alerts->showAppAlert(titled("Retest Splits"));
         t.ports.alerts->showWarningAlert("No probe.", "Warning");
         // The presenter is still callable here; the list stays empty because the port checks for
         // its window first.
         EXPECT_TRUE(t.presented.empty());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gone);
    KitPortsTest& t = *this;
    c.remove(t);
    c.use(t);  // ASan and the checks above catch a port that still reaches its target
  }
}

}  // namespace
