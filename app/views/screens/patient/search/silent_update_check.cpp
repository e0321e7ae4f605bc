#include "views/screens/patient/search/silent_update_check.h"

namespace vx::views {
namespace {

SilentUpdateCheck& installed() {
  static SilentUpdateCheck check;
  return check;
}

}  // namespace

void setSilentUpdateCheck(SilentUpdateCheck check) { installed() = std::move(check); }

void runSilentUpdateCheck(const ScreenContext& context, QWidget* view) {
  if (installed()) installed()(context, view);
}

}  // namespace vx::views
