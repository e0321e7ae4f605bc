// The root view shows the kit's status screens: the offline page inside the offline overlay and
// as the route "no-internet", the fatal-error page as "fatal-error" with the route's error text.

#include <gtest/gtest.h>

#include "main/veltrix_app.h"
#include "state/provider_container.h"
#include "waiting_splash_work.h"
#include "support/screen_test.h"
#include "utils/connectivity/no_internet_controller.h"
#include "views/router/app_router.h"
#include "views/router/router_view.h"
#include "views/shared/overlays/offline_overlay.h"
#include "views/shared/status/fatal_error_screen.h"
#include "views/shared/status/no_internet_screen.h"

using namespace vx;
using namespace vx::views;

namespace {

class StatusRoutesTest : public test::ScreenTest {
protected:
  StatusRoutesTest() {
    noInternetController().setState(true, false);
    app = std::make_unique<VeltrixApp>(container, services.get(), test::waitingSplashWork);
    showAt(app.get(), QSize(1000, 720));
  }
  ~StatusRoutesTest() override {
    app.reset();
    advance(test::WaitingSplashWork::wait);
    noInternetController().setState(true, false);
  }
  state::ProviderContainer container;
  std::unique_ptr<VeltrixApp> app;
};

TEST_F(StatusRoutesTest, TheStatusRoutesAndTheOfflineOverlayShowTheKitsScreens) {
  // The overlay's screen is made the first time it is needed.
  EXPECT_FALSE(app->offlineOverlay().findChild<NoInternetScreen*>());
  noInternetController().setState(false, true);
  processEvents();
  auto* overlayScreen = app->offlineOverlay().findChild<NoInternetScreen*>();
  ASSERT_TRUE(overlayScreen);
  EXPECT_TRUE(overlayScreen->isVisible());
  EXPECT_EQ(overlayScreen->geometry(), app->rect());
  noInternetController().setState(true, false);
  processEvents();
  EXPECT_FALSE(overlayScreen->isVisible());

  app->router().goNamed("fatal-error", {}, {{"error", "boom"}});
  processEvents();
  auto* fatal = qobject_cast<FatalErrorScreen*>(app->routerView().currentPage());
  ASSERT_TRUE(fatal);
  EXPECT_EQ(fatal->errorText(), "boom");

  app->router().goNamed("no-internet");
  processEvents();
  EXPECT_TRUE(qobject_cast<NoInternetScreen*>(app->routerView().currentPage()));
}

}  // namespace
