#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include "state/state.h"
#include "views/shared/context/screen_context.h"
#include "views/shell/menus/windows_menu.h"

namespace vx::views {

// What the menus depend on, read from the state container.
struct AppMenuConditions {
  bool hasCurrentPatient = false;  // the open patient has an id
  bool showQuillClipboardMenu = false;  // an editor is registered for menu commands
  bool showMoveGraphMenuItem = false;  // a patient is open and the section is "Graphing"
  bool showEditMenu() const { return hasCurrentPatient || showQuillClipboardMenu; }
};

// The menus of the bar, in order: "Veltrix Clinical Suite", "Edit" (only with a patient open or an
// editor registered) and "Help". The actions act through `bar` (nothing once it is gone) and the
// context's router, services and container.
QList<WindowsMenu> appWindowsMenus(const AppMenuConditions& conditions, const ScreenContext& context,
                                   QPointer<QWidget> bar);

// The four clipboard entries: "Copy", "Cut", "Paste" and "Select All" of the editor registry.
WindowsMenuEntries quillEditWindowsMenuEntries();

// The menu bar over the routed pages: while a user is logged in the bar sits above `child`, which
// fills the rest; while nobody is logged in only `child` shows. The menus are made anew on every
// change of the logged-in flag, the open patient, the section, the application links (kept loaded
// for the Help menu while a user is logged in) and the editor registry.
class AppPlatformMenuBar : public QWidget {
  Q_OBJECT
public:
  AppPlatformMenuBar(const ScreenContext& context, QWidget* child, QWidget* parent = nullptr);

  // The bar while it shows, else nullptr.
  WindowsAppMenuBar* bar() const { return shown_ ? bar_ : nullptr; }
  QWidget* child() const { return child_; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void rebuild();
  void layoutChildren();

  ScreenContext context_;
  QPointer<QWidget> child_;
  WindowsAppMenuBar* bar_;
  bool shown_ = false;
  state::ProviderWatcher watcher_;
};

}  // namespace vx::views
