#pragma once

#include <QWidget>
#include <functional>

#include "views/shared/context/screen_context.h"

namespace vx::views {

// The quiet check for a newer desktop release that the patient search runs each time its hidden
// layout is built: the updater installs it (it shows its update dialog only when a release is
// pending and its reminder is not snoozed). Until one is installed the call does nothing.
using SilentUpdateCheck = std::function<void(const ScreenContext& context, QWidget* view)>;
void setSilentUpdateCheck(SilentUpdateCheck check);
void runSilentUpdateCheck(const ScreenContext& context, QWidget* view);

}  // namespace vx::views
