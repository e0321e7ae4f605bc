#pragma once

// The colours of the trends pop-over and of the begin-treatment screen.

#include <QColor>

namespace vx {

// The trends pop-over: the element chips and lines, the O.R.B. line, the chart labels and title
// bars, the charts' boxes (at 15 %) and grid, the ends of the area fill below the lines, and the
// tooltip's box.
struct TrendsColor {
  QColor fire = QColor::fromRgba(0xFFE2623B);
  QColor earth = QColor::fromRgba(0xFF347136);
  QColor metal = QColor::fromRgba(0xFF8D96A2);
  QColor water = QColor::fromRgba(0xFF456EB5);
  QColor wood = QColor::fromRgba(0xFF7C6852);
  QColor orbLine = QColor::fromRgba(0xFF52637C);
  QColor label = QColor::fromRgba(0xFF99ACC9);
  QColor chartBox = QColor::fromRgba(0x2699ACC9);
  QColor grid = QColor::fromRgba(0xFFBDBDBD);
  QColor areaTopFrom = QColor::fromRgba(0xFFF0DFCD);
  QColor areaTopToward = QColor::fromRgba(0xFFF2E5D8);
  QColor areaBottomFrom = QColor::fromRgba(0xFF56667F);
  QColor areaBottomToward = QColor::fromRgba(0xFF99ACC9);
  QColor tooltip = QColor::fromRgba(0xFF56667F);
  QColor close = QColor::fromRgba(0xFF56667F);
  QColor divider = QColor::fromRgba(0xFFE0E0E0);
};
inline const TrendsColor trendsColor;

// The begin-treatment screen: the points list's rule and row borders, the current row, the
// information panel (at 70 %) and the action buttons' pictures and labels.
struct BeginTreatmentColor {
  QColor rule = QColor::fromRgba(0xFF52637C);
  QColor rowBorder = QColor::fromRgba(0xFF92A6C3);
  QColor currentRow = QColor::fromRgba(0xFF56667F);
  QColor infoPanel = QColor::fromRgba(0xB3DCDFE4);
  QColor action = QColor::fromRgba(0xFF56667F);
  QColor close = QColor::fromRgba(0xFF52637C);
};
inline const BeginTreatmentColor beginTreatmentColor;

}  // namespace vx
