#pragma once

#include <QColor>

#include "utils/constants/colors.h"

// Sizes of the exam screen, in logical pixels at the design size (the screen scales them with
// its design scale), and the colours it takes from the application's palette.
namespace vx::exam::style {

// The top row.
inline constexpr int topRowHeight = 44;
inline constexpr int backIconSize = 26;
inline constexpr double titleFontSize = 20;
inline constexpr double captionFontSize = 18;
inline constexpr double modeButtonFontSize = 15;
inline constexpr int activeModeWeight = 700;
inline constexpr int modeWeight = 400;
inline constexpr int pagePadding = 12;

// The bottom bar.
inline constexpr int sideLabelWidth = 56;
inline constexpr double sideLabelFontSize = 14;
inline constexpr double channelFontSize = 14;
inline constexpr int fieldSpacing = 6;
inline constexpr int fieldHeight = 48;
inline constexpr int buttonColumnWidth = 200;
inline constexpr int restartButtonWidth = 112;
inline constexpr int restartButtonHeight = 90;
inline constexpr int saveButtonHeight = 56;
inline constexpr int buttonIconSize = 22;
inline constexpr int pointSetWidth = 170;
// The field's font follows its width, within these bounds.
inline constexpr double fieldFontMin = 13;
inline constexpr double fieldFontMax = 42;

// The volume sliders.
inline constexpr int volumeLeftGap = 155;
inline constexpr int volumeRightGap = 225;
inline constexpr int volumeHeight = 64;
// Where the slider track draws its thumb's centre, from its top.
inline constexpr int volumeThumbCentre = 38;
inline constexpr int volumeIconSize = 24;
inline constexpr double volumeLabelFontSize = 13;

// The restart dialog.
inline constexpr int restartDialogWidth = 420;
inline constexpr int restartDialogRadius = 20;
inline constexpr int restartDialogPadding = 24;
inline constexpr double restartDialogTitleSize = 20;
inline constexpr int closeIconSize = 18;

// The probe-name dialog.
inline constexpr int nameDialogWidth = 460;

inline const QColor ink = primaryColor;
inline const QColor muted = textColor;
inline const QColor fieldFill = QColor(Qt::white);
inline const QColor closeGrey = iconGreyColor;
inline const QColor barBackground = backgroundLightGreyColor;

}  // namespace vx::exam::style
