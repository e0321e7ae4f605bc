#include "views/shared/theme/theme.h"

#include <QWidget>
#include <algorithm>

#include "utils/constants/colors.h"

namespace vx::views::theme {

QFont font(double pixelSize, int weight) {
  QFont f(fontFamily);
  f.setPixelSize(std::max(1, int(pixelSize + 0.5)));
  f.setWeight(QFont::Weight(weight));
  return f;
}

QPalette palette() {
  QPalette p;
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    p.setColor(group, QPalette::Window, Qt::white);
    p.setColor(group, QPalette::Base, Qt::white);
    p.setColor(group, QPalette::WindowText, primaryColor);
    p.setColor(group, QPalette::Text, primaryColor);
    p.setColor(group, QPalette::ButtonText, primaryColor);
    p.setColor(group, QPalette::Button, Qt::white);
    p.setColor(group, QPalette::Highlight, primaryColor);
    p.setColor(group, QPalette::HighlightedText, Qt::white);
    p.setColor(group, QPalette::Link, secondaryColor);
  }
  return p;
}

void apply(QWidget* root) {
  root->setPalette(palette());
  root->setFont(font(bodyFontSize));
}

QWidget* rule(const QColor& color, QWidget* parent) {
  auto* line = new QWidget(parent);
  line->setFixedHeight(1);
  line->setAutoFillBackground(true);
  QPalette fill = line->palette();
  fill.setColor(QPalette::Window, color);
  line->setPalette(fill);
  return line;
}

}  // namespace vx::views::theme
