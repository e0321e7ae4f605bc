// The root view builds the help-video pop-over on its route, with the video the query chooses,
// and the pop-over's close cross leaves the route.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QtTest/QTest>

#include "main/veltrix_app.h"
#include "state/provider_container.h"
#include "support/screen_test.h"
#include "utils/connectivity/no_internet_controller.h"
#include "views/router/app_router.h"
#include "views/router/router_view.h"
#include "views/shared/video/intro_video_popover.h"
#include "waiting_splash_work.h"

using namespace vx;
using namespace vx::views;

namespace {

// Shows the whole root view on a start page that does no start-up work, so the routes a test
// pushes are the only ones that change the stack.
class HelpVideoRouteTest : public test::ScreenTest {
protected:
  HelpVideoRouteTest() {
    noInternetController().setState(true, false);
    app = std::make_unique<VeltrixApp>(container, services.get(), test::waitingSplashWork);
    showAt(app.get(), QSize(1000, 720));
  }
  ~HelpVideoRouteTest() override {
    // The view has to go before the day passes; otherwise the end of the waiting step would move
    // the start page on while the view still stands.
    app.reset();
    advance(test::WaitingSplashWork::wait);
  }
  // Declared before app, which is built on it, so it also outlives the view.
  state::ProviderContainer container{VeltrixApp::providerOverrides()};
  std::unique_ptr<VeltrixApp> app;
};

TEST_F(HelpVideoRouteTest, TheQueryChoosesTheVideoAndTheCrossLeaves) {
  // A missing video and an unknown one both fall back to the intro video.
  const std::pair<QueryParameters, QString> cases[] = {
      {{{"video", "new-graph"}}, "assets/videos/new_graph_video.mp4"},
      {{}, "assets/videos/intro_video.mp4"},
      {{{"video", "other"}}, "assets/videos/intro_video.mp4"},
  };
  for (const auto& [query, asset] : cases) {
    SCOPED_TRACE(asset.toStdString());
    auto pushed = app->router().pushNamed(IntroVideoPopover::route, query);
    processEvents();
    auto* popover = qobject_cast<IntroVideoPopover*>(app->routerView().currentPage());
    ASSERT_TRUE(popover);
    EXPECT_EQ(popover->videoAsset(), asset);
    // The start page and the pop-over; the cross brings this back to 1, so each case begins from
    // the same stack.
    EXPECT_EQ(app->router().stack().size(), 2);
    QTest::mouseClick(find<QAbstractButton>(popover, "introVideo.close"), Qt::LeftButton);
    processEvents();
    EXPECT_EQ(app->router().stack().size(), 1);
  }
}

}  // namespace
