#pragma once

#include <QString>

#include "platform/platform_export.h"

namespace vx::platform {

// The folder holding the platform-services library, beside which the application's libraries
// and the ones it loads on first use lie (data/ of the build or the installation).
VX_PLATFORM_EXPORT QString libraryFolder();

}  // namespace vx::platform
