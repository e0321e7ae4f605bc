// The window's full-screen flag and the graphing zoom that drives it.

#include <gtest/gtest.h>

#include "probe_provider_test.h"
#include "providers/fullscreen_provider.h"
#include "providers/graphing_zoom_provider.h"

using namespace vx;
using namespace vx::test;
using vx::providers::fullscreenProvider;
using vx::providers::graphingZoomProvider;

namespace {

class WindowProviderTest : public ProbeProviderTest {
protected:
  // The cast is unchecked, so it relies on the services of the test base holding a
  // FakeWindowManager; any other window manager there would make each use of this undefined.
  platform::fakes::FakeWindowManager& window() {
    return *static_cast<platform::fakes::FakeWindowManager*>(services->windowManager());
  }
  state::AsyncValue<bool> fullscreen() { return container->read(fullscreenProvider); }
};

class Fullscreen : public WindowProviderTest {};
class GraphingZoom : public WindowProviderTest {};

}  // namespace

TEST_F(Fullscreen, TheFirstEventIsTheWindowsStateThenEveryEntryAndExit) {
  // Set as a plain field before anything watches, so the provider has to read the state itself
  // when listen first builds it. That first value is not passed to the callback: shown later holds
  // just the exit and the entry.
  window().fullScreen = true;  // already in full screen when the header first watches
  std::vector<state::AsyncValue<bool>> shown;
  auto header =
      container->listen(fullscreenProvider, nullptr, [&](const state::AsyncValue<bool>& s) { shown.push_back(s); });
  ASSERT_TRUE(fullscreen().isData());
  EXPECT_TRUE(fullscreen().value());

  window().setFullScreen(false);  // left with the keyboard
  window().setFullScreen(true);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_FALSE(shown[0].value());
  EXPECT_TRUE(shown[1].value());

  EXPECT_EQ(window().fullScreenListeners(), 2);  // its listener, registered while the provider lives
  header->cancel();
  endTurn();
  // Cancelling the one listener and ending the turn lets the provider go, and its window listeners
  // must go with it: the count falls from 2 to 0.
  ASSERT_FALSE(container->exists(fullscreenProvider));
  EXPECT_EQ(window().fullScreenListeners(), 0);
}

TEST_F(GraphingZoom, SetAsksTheWindowEveryTimeButOnlyAChangeIsAnnounced) {
  int changes = 0;
  auto keep = count(graphingZoomProvider, changes);
  auto header = container->listen(fullscreenProvider, nullptr, [] {});
  EXPECT_FALSE(container->read(graphingZoomProvider));

  container->notifier(graphingZoomProvider).set(true);
  container->notifier(graphingZoomProvider).set(true);
  // Both set(true) calls reach the window, but the second leaves the value as it was, so changes
  // stays at 1.
  EXPECT_EQ(window().fullScreenRequests, 2);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(fullscreen().value());

  container->notifier(graphingZoomProvider).set(false);
  EXPECT_EQ(changes, 2);
  EXPECT_FALSE(window().fullScreen);
  EXPECT_FALSE(fullscreen().value());
}
