#pragma once

#include "utils/replaying_value.h"

namespace vx::views {

// Whether the platform's accessibility settings ask for reduced animations. The desktops this
// build runs on report no such setting, so it is false unless something sets it (tests do).
// Animated views follow its changes.
ReplayingValue<bool>& reducedMotion();

}  // namespace vx::views
