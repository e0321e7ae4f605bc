// The wait for the application's own faces: what lays out text first waits for the load running on
// the second thread, and returns at once when none runs.

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "utils/bundled_fonts.h"

namespace {

TEST(BundledFonts, TheWaitReturnsOnlyOnceTheLoadHasEnded) {
  vx::waitForBundledFonts();  // none loading: returns at once

  std::promise<void> gate;
  std::shared_future<void> opened = gate.get_future().share();
  std::atomic<bool> loaded{false};
  vx::startLoadingBundledFonts([opened, &loaded] {
    opened.wait();
    loaded = true;
  });
  std::thread opener([&gate] { gate.set_value(); });
  vx::waitForBundledFonts();
  EXPECT_TRUE(loaded) << "the wait came back before the faces were in";
  opener.join();
}

}  // namespace
