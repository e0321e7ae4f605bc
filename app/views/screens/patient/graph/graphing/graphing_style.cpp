#include "views/screens/patient/graph/graphing/graphing_style.h"

#include <algorithm>

namespace vx::views::graphing {

QWidget* greyRule(QWidget* parent, int height) {
  auto* rule = new QWidget(parent);
  rule->setFixedHeight(std::max(height, 1));
  rule->setAutoFillBackground(true);
  QPalette palette = rule->palette();
  palette.setColor(QPalette::Window, ruleColor);
  rule->setPalette(palette);
  return rule;
}

}  // namespace vx::views::graphing
