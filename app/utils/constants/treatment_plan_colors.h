#pragma once

// The colours of the treatment plan's views, beside the application's palette (colors.h).

#include <QColor>

namespace vx {

// A stressed food of the diet.
inline const QColor dietHighlightColor = QColor::fromRgba(0xFF388E3C);
// The outline of the treatment plan drawer's tabs.
inline const QColor planTabOutlineColor = QColor::fromRgba(0xFF92A6C3);
// The back of the diet tab's symptom panel: #B9CBE5 at 15 %.
inline const QColor dietPanelColor = QColor::fromRgba(0x26B9CBE5);
// The grey lines between the plan table's rows.
inline const QColor planTableLineColor = QColor::fromRgba(0xFF9E9E9E);

}  // namespace vx
