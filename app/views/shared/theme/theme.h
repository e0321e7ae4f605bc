#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

class QWidget;

namespace vx::views {

// The application's light theme: Inter, body text 12 px regular in the primary colour, white
// surfaces, compact density. Every size here is a design unit (DesignScale).
namespace theme {

inline const QString fontFamily = QStringLiteral("Inter");
inline constexpr int bodyFontSize = 12;
inline constexpr int bodyFontWeight = 400;

// The spacing scale: the margins, gaps and paddings of screens, in design units. The steps are
// the distances the screens have always used; a screen names its step rather than a number.
namespace space {
inline constexpr int xxs = 2;  // between the lines of a list
inline constexpr int xxsPlus = 3;
inline constexpr int xs = 4;
inline constexpr int s = 5;  // between a heading and its line
inline constexpr int sPlus = 6;  // between the rows of the drawers' lists
inline constexpr int sm = 8;
inline constexpr int m = 10;  // between the parts of a dialog, inside framed boxes
inline constexpr int ml = 12;
inline constexpr int lMinus = 15;  // around the pop-overs' content
inline constexpr int l = 16;
inline constexpr int xl = 20;
inline constexpr int xxl = 24;  // around a card's content
inline constexpr int xxlPlus = 25;
inline constexpr int xxxl = 30;
inline constexpr int xxxxl = 40;
}  // namespace space

// Lines: a one-pixel rule or frame (and the one-pixel margin inside a framed box), a two-pixel
// divider.
inline constexpr int hairline = 1;
inline constexpr int thickRule = 2;

// Toasts.
inline constexpr int toastWidth = 400;
inline constexpr int toastMaxWidthLoggedIn = 500;
inline constexpr int toastMaxWidthLoggedOut = 1000;
inline constexpr int toastMarginLeftLoggedIn = 5;
inline constexpr int toastMarginTopLoggedIn = 60;
inline constexpr int toastOuterMarginX = 12;
inline constexpr int toastOuterMarginY = 8;
inline constexpr int toastRadius = 8;
inline constexpr int toastIconSize = 20;
inline constexpr int toastIconGap = 10;
inline constexpr int toastCloseIconSize = 16;
inline constexpr int toastClosePadding = 4;
inline constexpr int toastShadowOffsetY = 16;
inline constexpr int toastShadowBlur = 16;

// Dialog cards (the route placeholders' see-through card, the loading dialog).
inline constexpr int cardRadius = 12;
inline constexpr int cardPadding = space::xxl;
inline constexpr int cardSpacing = space::ml;
inline constexpr int loadingIndicatorSize = 36;
inline constexpr double loadingIndicatorStroke = 4.0;
inline constexpr int headingFontSize = 20;

// Patient lists and forms.
inline constexpr int tableRowHeight = 40;
inline constexpr int tableRowHeightWithPhoto = 50;
inline constexpr int tableAvatarSize = 40;
inline constexpr int tableIconSize = 18;
inline constexpr int tableCellPadding = 8;
inline constexpr int tableHeaderHeight = 36;

// The body font at `pixelSize` logical pixels.
QFont font(double pixelSize, int weight = bodyFontWeight);
// The theme's palette: primary text on white.
QPalette palette();
// Applies font and palette to `root` and everything below it.
void apply(QWidget* root);
// A horizontal rule one logical pixel high, filled with `color`, as wide as its layout gives it.
QWidget* rule(const QColor& color, QWidget* parent);

}  // namespace theme
}  // namespace vx::views
