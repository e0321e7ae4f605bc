/*
 * Builds the fixed list of named rectangles for the jing-well chart, placing some by absolute
 * pixels and the others relative to the picture width, so that only the latter move when the width
 * changes.
 */
#include "core/body_reference/jing_well_areas.h"

namespace vx {

QList<JingWellArea> jingWellAreas(double w) {
  const auto fromLeft = [](const char* name, double l, double t, double r, double b) {
    return JingWellArea{QString::fromLatin1(name), QRectF(QPointF(l, t), QPointF(r, b))};
  };
  // left = W less the offset, right = left plus the width.
  const auto fromRight = [w](const char* name, double offset, double t, double width, double b) {
    // The offset runs from the picture's right edge to the rectangle's left edge. For w = 2048,
    // "SI 1" has offset 250 and width 140, giving 1798 to 1938.
    const double left = w - offset;
    return JingWellArea{QString::fromLatin1(name), QRectF(QPointF(left, t), QPointF(left + width, b))};
  };
  // Names repeat, also within one foot, so a name does not identify a single rectangle. The two
  // sides are not exact mirrors: "HT 9" is 150 wide on the left and 140 on the right, so neither
  // side can be derived from the other.
  return {fromLeft("SI 1", 110, 380, 250, 490),           fromLeft("HT 9", 260, 450, 410, 560),
          fromLeft("TE 1", 260, 585, 450, 695),           fromLeft("PC 9", 620, 680, 840, 790),
          fromLeft("LI 1", 860, 580, 1080, 690),          fromLeft("LU 11", 1100, 110, 1450, 250),
          fromRight("SI 1", 140 + 110, 380, 140, 490),    fromRight("HT 9", 140 + 260, 450, 140, 560),
          fromRight("TE 1", 190 + 260, 585, 190, 695),    fromRight("PC 9", 190 + 620, 680, 220, 790),
          fromRight("LI 1", 190 + 860, 580, 220, 690),    fromLeft("BL 67", 250, 1760, 435, 1870),
          fromLeft("KI 1", 250, 1900, 435, 2010),         fromLeft("KI 1", 450, 1760, 505, 1865),
          fromLeft("GB 44", 350, 2000, 535, 2110),        fromLeft("GB 44", 500, 1870, 555, 2000),
          fromLeft("ST 45", 550, 2050, 735, 2160),        fromLeft("ST 45", 680, 1920, 755, 2050),
          fromLeft("LR 1", 780, 2080, 965, 2190),         fromLeft("LR 1", 880, 1920, 955, 2080),
          fromLeft("SP 1", 1010, 1880, 1220, 1990),       fromRight("BL 67", 180 + 250, 1760, 185, 1870),
          fromRight("KI 1", 180 + 250, 1900, 185, 2010),  fromRight("KI 1", 50 + 450, 1760, 55, 1865),
          fromRight("GB 44", 180 + 350, 2000, 185, 2110), fromRight("GB 44", 50 + 500, 1870, 55, 2000),
          fromRight("ST 45", 180 + 550, 2050, 185, 2160), fromRight("ST 45", 50 + 680, 1920, 75, 2050),
          fromRight("LR 1", 180 + 780, 2080, 185, 2190),  fromRight("LR 1", 50 + 880, 1920, 75, 2080),
          fromRight("SP 1", 180 + 1010, 1880, 210, 1990)};
}

}  // namespace vx
