#pragma once

#include <QWidget>
#include <functional>

#include "state/state.h"
#include "views/shared/context/screen_context.h"

namespace vx::views {

// The quiet check for a newer desktop release that the patient search runs each time its hidden
// layout is built: the application's container overrides silentUpdateCheckProvider with the
// updater's (it shows its update dialog only when a release is pending and its reminder is not
// snoozed). In a container without it the call does nothing.
using SilentUpdateCheck = std::function<void(const ScreenContext& context, QWidget* view)>;

class SilentUpdateCheckState : public state::Notifier<SilentUpdateCheck> {
public:
  SilentUpdateCheck build(state::Ref) { return {}; }
};

inline const auto silentUpdateCheckProvider =
    state::valueProvider<SilentUpdateCheckState>("silentUpdateCheckProvider", state::Lifetime::kept);

// Runs the check of the context's container, if it has one.
void runSilentUpdateCheck(const ScreenContext& context, QWidget* view);

}  // namespace vx::views
