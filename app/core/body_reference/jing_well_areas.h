#pragma once

// The clickable areas of the jing-well chart picture: 31 rectangles in pixels of the picture, in
// list order (where areas overlap, the first wins). The areas of the second hand and foot are
// placed from the picture's right edge, with the numbers the picture is laid out for.

#include <QList>
#include <QRectF>
#include <QString>
#include <utility>

namespace vx {

using JingWellArea = std::pair<QString, QRectF>;

// The areas of a picture `width` pixels wide.
QList<JingWellArea> jingWellAreas(double width);

}  // namespace vx
