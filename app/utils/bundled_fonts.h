#pragma once

#include <functional>

namespace vx {

// The application's own faces are added to the font database on a second thread at start, so the
// first frame (which draws no text) does not wait for the system's font configuration. Text laid
// out before they are in would fall back to another family: whatever is the first to measure or
// draw text calls waitForBundledFonts(), which returns at once when they are in or none are loading.
void startLoadingBundledFonts(std::function<void()> load);
void waitForBundledFonts();

}  // namespace vx
