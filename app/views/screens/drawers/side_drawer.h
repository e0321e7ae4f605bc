#pragma once

// The frame of the patient pages' side drawers: the shell drawer's scrim and panel, the panel
// sliding in from the right over 300 ms. Closing slides it back out and pops the drawer's route
// in the same step, so that the slide and the page's fade run together.

#include <functional>

#include "views/shared/context/screen_context.h"
#include "views/shell/header/shell_drawer.h"

namespace vx::views {

class SideDrawer : public ShellDrawer {
  Q_OBJECT
public:
  static constexpr int panelWidth = 800;
  static constexpr int narrowPanelWidth = 650;  // in a window narrower than narrowWindowWidth
  static constexpr int narrowWindowWidth = 850;
  static constexpr int panelTop = 60;
  static constexpr int panelBottomInset = 20;

  // The visit and notes drawers' panel: at the right edge, 60 from the top and 20 from the bottom.
  static QRect standardPlace(QSize page);

  // `onBackdrop`: what a tap on the scrim does (none: closePopover).
  SideDrawer(ScreenContext context, Placement placement, QWidget* parent = nullptr,
             std::function<void()> onBackdrop = nullptr);

  // Slides out and pops the drawer's route; later calls do nothing.
  void closePopover();
  // Slides out and puts `route` in the drawer's place (the page beneath it then shows anew);
  // nothing once the drawer is closing.
  void closeReplacedBy(const QString& route);
  bool closing() const { return closing_; }

protected:
  const ScreenContext& context() const { return context_; }

private:
  ScreenContext context_;
  bool closing_ = false;
};

}  // namespace vx::views
