/*
 * Builds the thin coloured bar that the graphing views use as a rule.
 */
#include "views/screens/patient/graph/graphing/graphing_style.h"
#include "views/shared/theme/theme.h"

#include <algorithm>

namespace vx::views::graphing {

QWidget* greyRule(QWidget* parent, int height) {
  auto* rule = new QWidget(parent);
  // Raises a height of 0, the nav list's default, to a hairline.
  rule->setFixedHeight(std::max(height, theme::hairline));
  rule->setAutoFillBackground(true);
  QPalette palette = rule->palette();
  palette.setColor(QPalette::Window, ruleColor);
  rule->setPalette(palette);
  return rule;
}

}  // namespace vx::views::graphing
