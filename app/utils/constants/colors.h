#pragma once

#include <QColor>
#include <QString>
#include <array>
#include <utility>
#include <vector>

// The application's shared colours and the colour groups of the graphs and the pressure gauge.
namespace vx {

// Reads "#RRGGBB" or "#AARRGGBB" (every '#' removed; six digits get alpha FF). Any other length
// gives opaque white. Meant for the constant texts of this file.
QColor toColor(const QString& text);

inline const QColor disabledColor = QColor::fromRgba(0xFFE0E0E0);
inline const QColor blueColor = QColor::fromRgba(0x807373C7);
inline const QColor darkGreyColor = QColor::fromRgba(0xFF52637C);
inline const QColor lightGreyColor = toColor(QStringLiteral("#C5CDD8"));
inline const QColor reportsTabColor = QColor::fromRgba(0xFFF2E5D8);
inline const QColor secondaryColor = toColor(QStringLiteral("#99ACC9"));
inline const QColor lighterGreyColor = QColor::fromRgba(0xFFDCDFE4);
inline const QColor textColor = toColor(QStringLiteral("#536780"));
inline const QColor backgroundLightGreyColor = QColor::fromRgba(0xFFF4F7FB);
inline const QColor darkSkinTone = QColor::fromRgba(0xFF715B43);
inline const QColor lightSkinTone = QColor::fromRgba(0xFFCEAA96);
inline const QColor strongTextColor = toColor(QStringLiteral("#52637C"));
inline const QColor whiteGreyColor = toColor(QStringLiteral("#C3CAD6"));
inline const QColor lightSkyBlueColor = toColor(QStringLiteral("#EDF4FF"));
// The even rows of striped tables.
inline const QColor tableStripeColor = QColor::fromRgba(0xFFFAFAFA);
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
// The kit's blue: the start page's progress bar over its track (secondaryColor), primary buttons,
// the form fields' borders, links, the download icons and the probe list's "click to connect";
// also the graphs' low channel state.
inline const QColor progressBarColor = QColor::fromRgba(0xFF456EB5);
// The amber of a probe being connected.
inline const QColor connectingAmberColor = QColor::fromRgba(0xFFB79E13);
// The thin grey of outlines: enabled form borders, the release notes' box, the cover page's frame.
inline const QColor outlineGreyColor = QColor::fromRgba(0xFFC8C7CC);
// The thin border inside the margins of every exported report page.
inline const QColor reportPageBorderColor = QColor::fromRgba(0xFF6D6D6D);
// The dark slate of the cover page's open-in-full button.
inline const QColor darkSlateColor = QColor::fromRgba(0xFF2F3E4E);
inline const QColor warningAmberColor = QColor::fromRgba(0xFFFBC02D);
// A probe's signal: weak orange, medium yellow, strong green (the firmware mark's green too).
inline const QColor signalWeakColor = QColor::fromRgba(0xFFFF9800);
inline const QColor signalMediumColor = QColor::fromRgba(0xFFFBC02D);
inline const QColor signalStrongColor = QColor::fromRgba(0xFF388E3C);
// Placeholders: the light grey of skeleton shapes and the grey 400 of their icons.
inline const QColor skeletonColor = QColor::fromRgba(0xFFEEEEEE);
inline const QColor iconGreyColor = QColor::fromRgba(0xFFBDBDBD);
// Grey 100 of the standard palette: the card around the crash report's comment.
inline const QColor grey100Color = QColor::fromRgba(0xFFF5F5F5);
// Slate: the agreement's checkbox and its label, the icons of the video and new-graph buttons
// and the video pop-over's close cross.
inline const QColor slateColor = QColor::fromRgba(0xFF56667F);
// The graphing workspace: the treatment options' panel, and the back of the bar graphs' area
// (the light grey #C5CDD8 at 20 %).
inline const QColor treatmentOptionsPanelColor = QColor::fromRgba(0xFFFDF6F4);
inline const QColor barGraphAreaColor = QColor::fromRgba(0x33C5CDD8);
// The note editor: its frame and the line under its toolbar, the links in its text, and the grey
// box of an embedded object it cannot show.
inline const QColor quillCanvasBorderColor = QColor::fromRgba(0xFF92A6C3);
inline const QColor quillLinkColor = QColor::fromRgba(0xFF456EB5);
inline const QColor quillEmbedColor = QColor::fromRgba(0xFFE0E0E0);

// Washes and shades drawn over the white surfaces of the kit: black at low opacity under a
// hovered or focused icon button (the info button, the visit glyphs, the header's icons) and when
// pressed, the rings of the soft drop shadows, and the dimming around a crop selection.
inline const QColor hoverWashColor = QColor::fromRgba(0x14000000);  // black at 20 / 255
inline const QColor infoButtonPressedWashColor = QColor::fromRgba(0x1A000000);
inline const QColor faintWashColor = QColor::fromRgba(0x0C000000);  // the drawer button's hover too
inline const QColor drawerButtonPressedWashColor = QColor::fromRgba(0x18000000);
inline const QColor preferenceButtonHoverWashColor = QColor::fromRgba(0x10000000);
inline const QColor preferenceButtonPressedWashColor = QColor::fromRgba(0x1C000000);
inline const QColor loggingDrawerShadowRingColor = QColor::fromRgba(0x06000000);
inline const QColor probeListShadowRingColor = QColor::fromRgba(0x08000000);
inline const QColor probeListBarrierColor = QColor::fromRgba(0x0D000000);  // black at 5 %
inline const QColor avatarShadowRingColor = QColor::fromRgba(0x04000000);
inline const QColor avatarPhotoDimColor = QColor::fromRgba(0x809E9E9E);  // grey 500 at 50 %
inline const QColor skinSwatchShadowColor = QColor::fromRgba(0x46000000);
inline const QColor cropShadeColor = QColor::fromRgba(0x6E000000);
inline const QColor dateFieldShadowColor = QColor::fromRgba(0x3C000000);  // the date picker's drop shadow
// White washes: the skeleton's shimmer band (clear at its edges), the toast's pressed close
// button, the glow around the drawers' panels.
inline const QColor shimmerClearColor = QColor::fromRgba(0x00FFFFFF);
inline const QColor shimmerBandColor = QColor::fromRgba(0x96FFFFFF);
inline const QColor toastCloseWashColor = QColor::fromRgba(0x28FFFFFF);
inline const QColor drawerGlowColor = QColor::fromRgba(0x4DFFFFFF);  // white at 30 %
// The kit's accents: the notification badge and patient-location points (errorColor), the
// search highlight (yellow 200), the slate of the info button's icon and border, the grey 500 of
// close crosses and quote bars.
inline const QColor searchHighlightColor = QColor::fromRgba(0xFFFFF59D);
inline const QColor closeCrossGreyColor = QColor::fromRgba(0xFF9E9E9E);
inline const QColor reportInkColor = QColor::fromRgba(0xFF252525);  // the page header's clinic texts
// The visit drawers: the band of an archived visit or note.
inline const QColor archiveBandColor = QColor::fromRgba(0xFFEFDEDE);
// The Windows-style menu bar: bar, its bottom line and separators, text, titles open / pressed /
// hovered and the far shadow of its panel (its border is hoverWashColor, its near shadow
// faintWashColor).
inline const QColor windowsMenuBarColor = QColor::fromRgba(0xFFF3F3F3);
inline const QColor windowsMenuLineColor = QColor::fromRgba(0xFFE5E5E5);
inline const QColor windowsMenuTextColor = QColor::fromRgba(0xFF1A1A1A);
inline const QColor windowsMenuTitlePressedColor = QColor::fromRgba(0xFFDEDEDE);
inline const QColor windowsMenuTitleHoveredColor = QColor::fromRgba(0xFFE9E9E9);
inline const QColor windowsMenuShadowFarColor = QColor::fromRgba(0x24000000);
// The services dialogs' info box border (grey 400 at 50 %).
inline const QColor servicesInfoBoxBorderColor = QColor::fromRgba(0x80BDBDBD);
// The field menus' highlighted entry (the primary colour at 8 %).
inline const QColor menuHighlightColor = QColor::fromRgba(0x140F2955);
// The body reference charts: header cells, the vertical points' table colours by point.
inline const QColor bodyChartHeaderColor = QColor::fromRgba(0xFFA6B3C7);
inline const QColor bodyChartWoodPointColor = QColor::fromRgba(0xFFA4DAB8);
inline const QColor bodyChartMetalPointColor = QColor::fromRgba(0xFFCED4DB);
inline const QColor bodyChartEarthPointColor = QColor::fromRgba(0xFFE6E7BA);
inline const QColor bodyChartFirePointColor = QColor::fromRgba(0xFFF4C6BF);
inline const QColor bodyChartWaterPointColor = QColor::fromRgba(0xFFC2CBE9);
inline const QColor bodyChartMinisterFirePointColor = QColor::fromRgba(0xFFE4B8BD);
// The graph legend's tint of its marks (blue grey 500).
inline const QColor legendMarkTintColor = QColor::fromRgba(0xFF607D8B);
// Report pages: plain black and white, the badge backgrounds (grey, red, cyan).
inline const QColor reportBadgeGreyColor = QColor::fromRgba(0xFFE7E6E6);
inline const QColor reportBadgeRedColor = QColor::fromRgba(0xFFFDE2E2);
inline const QColor reportBadgeCyanColor = QColor::fromRgba(0xFFBAF0FD);
inline const QColor blackColor = QColor::fromRgba(0xFF000000);
inline const QColor whiteColor = QColor::fromRgba(0xFFFFFFFF);
// The see-through white behind the info button's pop-over (white at 20 %).
inline const QColor infoBarrierColor = QColor::fromRgba(0x33FFFFFF);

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
  QColor low = progressBarColor;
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

// The graphing workspace's pop-overs: the channel picture's frame, the view tabs, the point
// marker and the point picture's boxes.
struct PopoverColor {
  QColor imageBorder = QColor::fromRgba(0xFF52637C);
  QColor otherState = QColor::fromRgba(0xFF56667F);  // the status colour of an unknown status
  QColor tabSelected = QColor::fromRgba(0xFF56667F);
  QColor tabIdle = QColor::fromRgba(0xFFC8C7CC);
  QColor marker = QColor::fromRgba(0xFF00FF00);
  QColor markerRim = QColor::fromRgba(0xFFFFFFFF);
  QColor imageLoading = QColor::fromRgba(0xFFF5F5F5);
  QColor infoBox = QColor::fromRgba(0xFFEEEEF0);
  QColor infoBorder = QColor::fromRgba(0xFF707070);
  QColor panelShadow = QColor::fromRgba(0x4DFFFFFF);  // white at 30 %
};
inline const PopoverColor popoverColor;

struct PressureColor {
  QColor active = QColor::fromRgba(0xFF5B8C5E);
};

// The shared colour groups, created at first use.
struct AppColor {
  static const GraphingColor& graphing();
  static const PressureColor& pressure();
};

// Colours of the O.R.B. chart, its score scale and its summary.
struct OrbColor {
  QColor line = QColor::fromRgba(0xFFC8C7CC);  // slice dividers, outlines, the scale's border
  QColor text = QColor::fromRgba(0xFF56667F);  // ring labels, hub text, scale bands, rating word
  QColor hub = QColor::fromRgba(0xFFE8ECF0);
  QColor hubOutline = QColor::fromRgba(0xCCFFFFFF);
  QColor rulerLabel = QColor::fromRgba(0xFF9AA3B2);
  // The score scale from its top (well balanced, green) to its bottom (poorly balanced, red).
  std::array<std::pair<double, QColor>, 6> scaleStops = {{{0.0, QColor::fromRgba(0xFF5B8C5E)},
                                                          {0.3, QColor::fromRgba(0xFF91C292)},
                                                          {0.5, QColor::fromRgba(0xFFFFFFFF)},
                                                          {0.6, QColor::fromRgba(0xFFFFD1CC)},
                                                          {0.7, QColor::fromRgba(0xFFF28D88)},
                                                          {1.0, QColor::fromRgba(0xFFE24C43)}}};
};
inline const OrbColor orbColor;

// The element circles of the round five-element graph.
struct FiveElementColor {
  QColor fire = QColor::fromRgba(0xFFD1A39F);
  QColor earth = QColor::fromRgba(0xFFCFC2A9);
  QColor metal = QColor::fromRgba(0xFFB1B2B2);
  QColor water = QColor::fromRgba(0xFF9AC4CA);
  QColor wood = QColor::fromRgba(0xFFABC1A1);
};
inline const FiveElementColor fiveElementColor;

// The ratios graph: the gauges' grey parts and crosshair, their colour sweeps (position along the
// axis from 0 to 200, colour) and the balance marker.
struct RatiosColor {
  QColor grey = QColor::fromRgba(0xFF757575);
  QColor marker = QColor::fromRgba(0xFFF44336);
  std::vector<std::pair<double, QColor>> qiLevelStops = {{0.2, QColor::fromRgba(0xFF396DBD)},
                                                         {0.3, QColor::fromRgba(0xFF4C8D56)},
                                                         {0.6, QColor::fromRgba(0xFF4C8D56)},
                                                         {0.95, QColor::fromRgba(0xFFF2601D)}};
  std::vector<std::pair<double, QColor>> stabilityStops = {
      {0.1, QColor::fromRgba(0xFFF2601D)}, {0.25, QColor::fromRgba(0x80F2601D)}, {0.3, QColor::fromRgba(0x66F2601D)},
      {0.4, QColor::fromRgba(0x0DF2601D)}, {0.4, QColor::fromRgba(0xFFFFFFFF)},  {0.6, QColor::fromRgba(0xFFFFFFFF)},
      {0.6, QColor::fromRgba(0x0D4C8D56)}, {0.65, QColor::fromRgba(0x664C8D56)}, {0.75, QColor::fromRgba(0x804C8D56)},
      {0.9, QColor::fromRgba(0xFF4C8D56)}};
  std::vector<std::pair<double, QColor>> yinYangStops = {{0.0, QColor::fromRgba(0xFF000000)},
                                                         {0.5, QColor::fromRgba(0xB3000000)},
                                                         {0.5, QColor::fromRgba(0xFF9E9E9E)},
                                                         {0.9, QColor::fromRgba(0xFFE0E0E0)}};
};
inline const RatiosColor ratiosColor;

// The musculoskeletal graph: label and leader lines, dividers, and the text of a channel that is
// neither High, Low nor Split (black at 87 %).
struct MusculoskeletalColor {
  QColor label = QColor::fromRgba(0xFF56667F);
  QColor leader = QColor::fromRgba(0xA656667F);
  QColor divider = QColor::fromRgba(0xFFE0E0E0);
  QColor otherState = QColor::fromRgba(0xDD000000);
};
inline const MusculoskeletalColor musculoskeletalColor;

}  // namespace vx
