/*
 * Runs whatever check the container's provider holds; no container or an empty function means
 * nothing happens.
 */
#include "views/screens/patient/search/silent_update_check.h"

namespace vx::views {

void runSilentUpdateCheck(const ScreenContext& context, QWidget* view) {
  if (!context.container) return;
  if (const SilentUpdateCheck check = context.container->read(silentUpdateCheckProvider)) check(context, view);
}

}  // namespace vx::views
