#pragma once

#include <QColor>
#include <QString>
#include <array>

// The application's shared colours and the colour groups of the graphs and the pressure gauge.
namespace vx {

// Reads "#RRGGBB" or "#AARRGGBB" (every '#' removed; six digits get alpha FF). Any other length
// gives opaque white. Meant for the constant texts of this file.
QColor toColor(const QString& text);

inline const QColor disabledColor = QColor::fromRgba(0xFFE0E0E0);
inline const QColor blueColor = QColor::fromRgba(0x807373C7);
inline const QColor darkGreyColor = QColor::fromRgba(0xFF52637C);
inline const QColor lightGreyColor = toColor(QStringLiteral("#C5CDD8"));
inline const QColor secondaryColor = toColor(QStringLiteral("#99ACC9"));
inline const QColor lighterGreyColor = QColor::fromRgba(0xFFDCDFE4);
inline const QColor textColor = toColor(QStringLiteral("#536780"));
inline const QColor backgroundLightGreyColor = QColor::fromRgba(0xFFF4F7FB);
inline const QColor darkSkinTone = QColor::fromRgba(0xFF715B43);
inline const QColor lightSkinTone = QColor::fromRgba(0xFFCEAA96);
inline const QColor strongTextColor = toColor(QStringLiteral("#52637C"));
inline const QColor whiteGreyColor = toColor(QStringLiteral("#C3CAD6"));
inline const QColor lightSkyBlueColor = toColor(QStringLiteral("#EDF4FF"));
// The theme's primary colour and the kit's default text colour (dark navy).
inline const QColor primaryColor = QColor::fromRgba(0xFF0F2955);
// Red 600 of the standard palette: the error toast's background.
inline const QColor errorToastColor = QColor::fromRgba(0xFFE53935);
// The error colour of the theme's colour scheme.
inline const QColor errorColor = QColor::fromRgba(0xFFF44336);
// Black at 40 %: behind dialogs and under the drawers.
inline const QColor dialogBarrierColor = QColor::fromRgba(0x66000000);
// The soft shadow of a toast.
inline const QColor toastShadowColor = QColor::fromRgba(0x07000000);
// The kit's status colours: the red of error texts and the no-connection picture, the green of
// a restored connection, the amber of warnings.
inline const QColor errorRedColor = QColor::fromRgba(0xFFE24C43);
inline const QColor restoredGreenColor = QColor::fromRgba(0xFF5B8C5E);
inline const QColor warningAmberColor = QColor::fromRgba(0xFFFBC02D);
// Placeholders: the light grey of skeleton shapes and the grey 400 of their icons.
inline const QColor skeletonColor = QColor::fromRgba(0xFFEEEEEE);
inline const QColor iconGreyColor = QColor::fromRgba(0xFFBDBDBD);

// Colours of the graphs: the element backgrounds and the channel-state bar colours.
struct GraphingColor {
  QColor neutral = QColor::fromRgba(0xFF7589A2);
  QColor metal = QColor::fromRgba(0xFFD8D8D8);
  QColor earth = QColor::fromRgba(0xFFE7E0D1);
  QColor emperorFire = QColor::fromRgba(0xFFE8C5C1);  // HT, SI; also the reference chart's Fire row
  QColor ministerFire = QColor::fromRgba(0xFFEAD0CD);  // PC, TE
  QColor water = QColor::fromRgba(0xFFC9E2E5);
  QColor wood = QColor::fromRgba(0xFFD2E0CE);
  QColor fire = QColor::fromRgba(0xFFD1A39F);

  // The channel states, shared by the bar charts, the legend, the round graphs and the popovers.
  QColor high = QColor::fromRgba(0xFFE24C43);
  QColor low = QColor::fromRgba(0xFF456EB5);
  QColor split = QColor::fromRgba(0xFF9775A9);
  QColor normal = QColor::fromRgba(0xFF5B8C5E);  // also the mean
  // The blue-grey of the plot background, header strips, bands and dividers.
  QColor band = QColor::fromRgba(0xFF99ACC9);
  QColor axisLabel = QColor::fromRgba(0xFF707070);  // the value axis numbers
  QColor headerText = QColor::fromRgba(0xFF56667F);  // the yin/yang and energy-cycle header words
  QColor text = QColor::fromRgba(0xFF0F2955);  // dark navy: graph texts on screen (black in print)
  // The horary chart's background, top to bottom.
  QColor horaryTop = QColor::fromRgba(0xFFC8CFDA);
  QColor horaryBottom = QColor::fromRgba(0xFFF5F5E5);

  // The bar colours of a channel state (compared in capitals): the state's colour and the same
  // colour at opacity 0.8. "LOW" blue, "HIGH" red, "SPLIT" purple, anything else green.
  static const std::array<QColor, 2>& getBarColor(const QString& state);
  // The opaque colour of a channel state, by the same rule.
  static const QColor& stateColor(const QString& state) { return getBarColor(state)[0]; }
  // The background colour of an element name (exact match); grey for any other name.
  static QColor elementColor(const QString& element);
};

struct PressureColor {
  QColor active = QColor::fromRgba(0xFF5B8C5E);
};

// The shared colour groups, created at first use.
struct AppColor {
  static const GraphingColor& graphing();
  static const PressureColor& pressure();
};

}  // namespace vx
