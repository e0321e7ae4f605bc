/*
 * Builds the drawer once, in its constructor: a title row with a close button, and below it a body
 * that the registered factory may fill. The base class receives place() to position the panel, and
 * both the close button and the workspace end in closePopover().
 */
#include "views/screens/drawers/reports_popover.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "state/provider_container.h"
#include "utils/constants/colors.h"
#include "views/screens/drawers/drawer_strings.h"
#include "views/screens/drawers/reports_workspace_factory.h"
#include "views/shared/text/app_text.h"

namespace vx::views {

QRect ReportsPopover::place(QSize page) {
  // The height is clamped at zero: with a top of 60, a page 40 high would otherwise give -20.
  return QRect(0, panelTop, page.width(), std::max(0, page.height() - panelTop));
}

ReportsPopover::ReportsPopover(ScreenContext context, const QueryParameters& query, QWidget* parent)
    : SideDrawer(context, &ReportsPopover::place, parent) {
  setObjectName(QStringLiteral("reportsPopover"));
  auto* column = new QVBoxLayout(panel());
  column->setContentsMargins(0, contentInset, 0, contentInset);
  column->setSpacing(0);

  auto* titleRow = new QHBoxLayout;
  titleRow->setContentsMargins(contentInset, 0, contentInset, 0);
  auto* title = AppText::h1(drawer_strings::reportsTitle, {.caseType = AppTextCaseType::none}, panel());
  title->setObjectName(QStringLiteral("reportsPopover.title"));
  titleRow->addWidget(title, 1);
  auto* close = new DrawerCloseButton(slateColor, panel());
  close->setObjectName(QStringLiteral("reportsPopover.close"));
  close->setAccessibleName(drawer_strings::close);
  connect(close, &QAbstractButton::clicked, this, &SideDrawer::closePopover);
  titleRow->addWidget(close);
  column->addLayout(titleRow);
  column->addSpacing(titleGap);

  auto* body = new QWidget(panel());
  body->setObjectName(QStringLiteral("reportsPopover.body"));
  auto* bodyLayout = new QVBoxLayout(body);
  bodyLayout->setContentsMargins(contentInset, 0, contentInset, 0);
  if (context.container) {
    // Both the handle and the function inside it may be empty; either case leaves workspace_ null.
    if (const ReportsWorkspaceFactoryHandle factory = context.container->read(reportsWorkspaceFactoryProvider);
        factory && *factory) {
      // The workspace may keep the close callback longer than the drawer lives, so it holds a
      // guarded pointer and does nothing once the drawer is gone.
      QPointer<ReportsPopover> self(this);
      workspace_ = (*factory)(
          [self] {
            if (self) self->closePopover();
          },
          query, body);
      if (workspace_) bodyLayout->addWidget(workspace_);
    }
  }
  column->addWidget(body, 1);
}

}  // namespace vx::views
