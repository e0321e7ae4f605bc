#pragma once

#include <QColor>

// Colours and sizes of the application services' dialogs and screens.
namespace vx::views::services_theme {

inline const QColor upToDateGreen = QColor::fromRgba(0xFF5B8C5E);
inline const QColor downloadBlue = QColor::fromRgba(0xFF456EB5);
inline const QColor notesBorder = QColor::fromRgba(0xFFC8C7CC);
inline const QColor navy = QColor::fromRgba(0xFF0F2955);
inline const QColor grey50 = QColor::fromRgba(0xFFFAFAFA);
inline const QColor grey100 = QColor::fromRgba(0xFFF5F5F5);
inline const QColor grey300 = QColor::fromRgba(0xFFE0E0E0);
inline const QColor white = QColor::fromRgba(0xFFFFFFFF);
// The thin light grey border of the information dialogs' boxes, at half opacity.
inline const QColor infoBoxBorder = QColor::fromRgba(0x80BDBDBD);

inline constexpr int alertIconSize = 70;
inline constexpr int dialogRadius = 25;
inline constexpr int dialogPadding = 24;
inline constexpr int gap = 10;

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
