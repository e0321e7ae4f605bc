#pragma once

#include "views/shared/context/screen_context.h"
#include "views/shell/menus/windows_menu.h"

namespace vx::views {

// The entries of the Help menu: "Remote Connection...", a separator, "About Veltrix Clinical Suite",
// "View License" (the agreement to read), "View Changelog", a separator, "Veltrix User Resources"
// and "Support" (the cloud's links of those titles), and while a user is logged in a separator and
// "Check for Updates" (a manual check). The entries act on the page on screen.
WindowsMenuEntries appHelpMenuEntries(const ScreenContext& context);

// Opens the agreement over the current page; `mustAccept` keeps it open until it is accepted.
void showLicenseAppDialog(const ScreenContext& context, bool mustAccept);

}  // namespace vx::views
