#pragma once

#include <QColor>

#include "utils/constants/colors.h"
#include "views/shared/theme/theme.h"

// Colours and sizes of the application services' dialogs and screens.
namespace vx::views::services_theme {

inline const QColor upToDateGreen = restoredGreenColor;
inline const QColor downloadBlue = progressBarColor;
inline const QColor notesBorder = outlineGreyColor;
inline const QColor navy = primaryColor;
inline const QColor grey50 = tableStripeColor;
inline const QColor grey100 = grey100Color;
inline const QColor grey300 = disabledColor;
inline const QColor white = whiteColor;
// The thin light grey border of the information dialogs' boxes, at half opacity.
inline const QColor infoBoxBorder = servicesInfoBoxBorderColor;

inline constexpr int alertIconSize = 70;
inline constexpr int dialogRadius = 25;
inline constexpr int dialogPadding = theme::cardPadding;
inline constexpr int gap = theme::space::m;

// The update prompt.
inline constexpr int promptMaxWidth = 450;
inline constexpr int promptMaxHeight = 500;
inline constexpr int notesMinHeight = 150;
inline constexpr double notesBorderWidth = 0.7;
inline constexpr int notesRadius = 6;

// The e-mail history.
inline constexpr int tableRadius = 5;
inline constexpr int refreshIconSize = 20;
inline constexpr int rowHeight = 36;
inline constexpr int headHeight = 40;

}  // namespace vx::views::services_theme
