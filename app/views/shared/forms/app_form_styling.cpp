/*
 * Turns a field's enabled, focused and error flags into a named outline and draws it. The flags
 * select a name, the name is looked up in a short list, and the painter strokes the result.
 */
#include "views/shared/forms/app_form_styling.h"

#include <QPainter>
#include <QPainterPath>

#include "views/shared/forms/form_colors.h"

namespace vx::views {

QStringList InputBorders::names() const {
  QStringList out;
  for (const auto& [name, border] : entries_) out << name;
  return out;
}

OutlineBorder InputBorders::operator[](const QString& name) const {
  for (const auto& [n, border] : entries_)
    if (n == name) return border;
  // The fallback has width 1, radius 5 and an unset colour.
  return {};
}

QString InputBorders::nameFor(const InputBorderState& state) {
  // Disabled is tested first, so focus has no influence on a disabled field.
  if (!state.enabled) return state.error ? errorBorder : disabledBorder;
  if (state.focused) return state.error ? focusedErrorBorder : focusedBorder;
  return state.error ? errorBorder : enabledBorder;
}

InputBorders AppFormStyling::inputBorders(bool enableErrorBorder) {
  const OutlineBorder border{formColors::blue, 1};
  const OutlineBorder focused{formColors::blue, 1.5};
  return InputBorders({
      {InputBorders::enabledBorder, {formColors::inactiveGrey, 1}},
      {InputBorders::border, border},
      {InputBorders::focusedBorder, focused},
      {InputBorders::focusedErrorBorder, enableErrorBorder ? OutlineBorder{formColors::red, 1.5} : focused},
      {InputBorders::disabledBorder, {formColors::disabledBlue, 1}},
      {InputBorders::errorBorder, enableErrorBorder ? OutlineBorder{formColors::red, 1} : border},
  });
}

void AppFormStyling::paintBorder(QPainter& painter, const QRectF& rect, const OutlineBorder& border) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // A pen is centred on its path, so the path moves inwards by half the stroke: a width of 1.5
  // insets each side by 0.75.
  const double half = border.width / 2;
  painter.setPen(QPen(border.color, border.width));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(rect.adjusted(half, half, -half, -half), border.radius, border.radius);
  painter.restore();
}

}  // namespace vx::views
