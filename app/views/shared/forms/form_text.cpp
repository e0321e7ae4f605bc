/*
 * Hands text, colour, weight and alignment on to AppText::body and returns the widget it gives.
 */
#include "views/shared/forms/form_text.h"

namespace vx::views {

AppText* formBodyText(const QString& text, QWidget* parent, int weight, const QColor& color, Qt::Alignment alignment) {
  return AppText::body(text, {.color = color, .fontWeight = weight, .textAlign = alignment}, parent);
}

}  // namespace vx::views
