#pragma once

#include "views/screens/account/account_widgets.h"
#include "views/shared/context/screen_context.h"

namespace vx::views {

// The entries of the Help menu: "View License" opens the agreement to read.
WindowsMenuEntries appHelpMenuEntries(const ScreenContext& context);

// Opens the agreement over the current page; `mustAccept` keeps it open until it is accepted.
void showLicenseAppDialog(const ScreenContext& context, bool mustAccept);

}  // namespace vx::views
