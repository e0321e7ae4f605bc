#include "views/shared/overlays/input_block.h"

#include <QWidget>
#include <algorithm>

namespace vx::views {
namespace {
constexpr const char* blockCount = "vx_inputBlockCount";
}

// A count, so two layers (a dialog and the offline screen) can each block and release the page.
// The theme's palette draws disabled widgets like enabled ones, so the page looks unchanged.
void setInputBlocked(QWidget* page, bool blocked) {
  if (!page) return;
  int count = page->property(blockCount).toInt();
  count = blocked ? count + 1 : std::max(0, count - 1);
  page->setProperty(blockCount, count);
  const bool enable = count == 0;
  if (page->isEnabled() == enable) return;
  if (!enable && page->hasFocus()) page->clearFocus();
  if (!enable)
    if (QWidget* focused = page->focusWidget()) focused->clearFocus();
  page->setEnabled(enable);
}

bool isInputBlocked(const QWidget* page) { return page && page->property(blockCount).toInt() > 0; }

}  // namespace vx::views
