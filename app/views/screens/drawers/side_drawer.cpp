/*
 * Places the right-hand drawer on its page and gives it two ways out, a pop of its route or
 * another route in its stead. Both share one closing flag, so the first call wins and a later one
 * does nothing.
 */
#include "views/screens/drawers/side_drawer.h"

#include "providers/ui_ports.h"
#include "views/router/app_router.h"

namespace vx::views {

QRect SideDrawer::standardPlace(QSize page) {
  // A page 850 wide gets the 800 panel, one 849 wide the 650 panel.
  const int width = page.width() < narrowWindowWidth ? narrowPanelWidth : panelWidth;
  return QRect(page.width() - width, panelTop, width, std::max(0, page.height() - panelTop - panelBottomInset));
}

SideDrawer::SideDrawer(ScreenContext context, Placement placement, QWidget* parent, std::function<void()> onBackdrop)
    : ShellDrawer(
          std::move(placement), false,
          [this, onBackdrop = std::move(onBackdrop)] {
            if (onBackdrop) onBackdrop();
            else closePopover();
          },
          parent, SlideFrom::right),
      context_(context) {}

void SideDrawer::closePopover() {
  if (closing_) return;
  closing_ = true;
  slideOut();
  if (context_.ui.navigator) context_.ui.navigator->pop();
}

}  // namespace vx::views

namespace vx::views {

void SideDrawer::closeReplacedBy(const QString& route) {
  if (closing_) return;
  closing_ = true;
  slideOut();
  if (context_.router) context_.router->replaceNamed(route);
}

}  // namespace vx::views
