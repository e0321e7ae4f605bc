/*
 * Builds the shared frame of a drawer tab: a borderless scroll area filling the tab, and the
 * column that a subclass puts its content into.
 */
#include "views/screens/drawers/treatment_plan_tab.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace vx::views {

QVBoxLayout* TreatmentPlanTab::scrollingColumn(int inset) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* area = new QScrollArea(this);
  area->setFrameShape(QFrame::NoFrame);
  // The content follows the viewport's width, so the column normally scrolls only vertically.
  area->setWidgetResizable(true);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(inset, 0, inset, 0);
  area->setWidget(content);
  outer->addWidget(area);
  return column;
}

}  // namespace vx::views
