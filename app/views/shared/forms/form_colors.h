#pragma once

#include <QColor>

#include "utils/constants/colors.h"

// The colours of the kit's form fields.
namespace vx::views::formColors {

// Borders, the switch track and the slider's active part.
inline const QColor blue = progressBarColor;
// The enabled border and the slider's inactive part.
inline const QColor inactiveGrey = outlineGreyColor;
// Error borders and the date field's error line.
inline const QColor red = errorRedColor;
// The disabled border; the type-ahead's hint.
inline const QColor disabledBlue = secondaryColor;
// Labels inside boxes, arrows, icons, the checkbox and read-only text.
inline const QColor slate = slateColor;
// Entered text and menu rows (the kit's navy).
inline const QColor text = primaryColor;
// The hover and keyboard highlight of a menu row.
inline const QColor menuHighlight = menuHighlightColor;

}  // namespace vx::views::formColors
