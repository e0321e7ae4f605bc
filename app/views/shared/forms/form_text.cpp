#include "views/shared/forms/form_text.h"

#include "views/shared/theme/theme.h"

namespace vx::views {

QLabel* formBodyText(const QString& text, QWidget* parent, int weight, const QColor& color, Qt::Alignment alignment) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setFont(theme::font(theme::bodyFontSize, weight));
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, color);
  label->setPalette(pal);
  label->setAlignment(alignment);
  return label;
}

}  // namespace vx::views
