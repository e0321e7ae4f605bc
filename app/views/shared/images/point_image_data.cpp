/*
 * Turns the current point's name into lookup arguments, awaits the lookup, then decodes the
 * picture and hands a scale and translation to the transformation controller. Extra and special
 * points keep scale 1 and are not centred on their coordinates. The task uses this object's
 * members again after it resumes, so the object must outlive the task.
 */
#include "views/shared/images/point_image_data.h"

#include <algorithm>

namespace vx::views {

QString PointImageData::meridianName() const {
  // "LU 7" gives "LU", while an unlisted first word or an empty name gives "EX".
  const QString first = currentPoint.section(QLatin1Char(' '), 0, 0);
  return first.size() == 2 && channelNames.contains(first) ? first : QStringLiteral("EX");
}

bool PointImageData::isSpecialPoint() const {
  return currentPoint == QLatin1String("KI") || currentPoint == QLatin1String("PC");
}

QCoro::Task<> PointImageData::retrievePoint() {
  const bool extra = meridianName() == QLatin1String("EX");
  const bool special = isSpecialPoint();
  const bool skip = extra || special;
  PointLookupRequest request{
      .gender = patient.gender.value_or(QStringLiteral("M")),
      .isExtra = extra,
      .side = leftRightSelector,
      .pointName = currentPoint,
      .showAnatomy = showingAnatomy,
      .theme = patient.skinTone == QStringLiteral("dark") ? QStringLiteral("Dark") : QStringLiteral("Light"),
      .withEmptyPoint = skip,
      .options = SelectPointOptions{.isAuricular = isAuricular.value_or(false)},
  };
  auto lookingUp = lookup(std::move(request));
  const PointCoord found = co_await lookingUp;
  pointCoord = found;

  // The fit factor pairs the canvas width with the picture's height (and height with width), as
  // the point image view scales the picture when it draws it; both must use the same factor.
  const auto& ref = found.image;
  // Without positive picture dimensions the default stays, which also avoids dividing by zero. A
  // 400 by 600 canvas and a picture 2000 wide and 1000 high give min(400 / 1000, 600 / 2000) =
  // 0.3.
  double fit = defaultFit;
  if (ref && ref->width && ref->height && *ref->width > 0 && *ref->height > 0)
    fit = std::min(canvasSize.width() / *ref->height, canvasSize.height() / *ref->width);
  if (ref && ref->image) image = QImage::fromData(*ref->image);

  const double cx = found.center_x.value_or(0);
  const double cy = found.center_y.value_or(0);
  double s = 1, tx = 0, ty = 0;
  if (!(showingAnatomy || extra || special)) {
    s = found.zoom_level.value_or(100) / 100;
    // Moves the scaled point to the middle: with a canvas 400 wide, cx 300, fit 0.5 and s 2, tx is
    // 200 - 300 = -100, and the point lands at 300 - 100 = 200.
    tx = canvasSize.width() / 2 - cx * fit * s;
    ty = canvasSize.height() / 2 - cy * fit * s;
  }
  if (isAuricular.value_or(false) || special) {
    tx = 0;
    ty = 0;
    // A jing-well picture is centred across.
    if (special) {
      const double width = ref && ref->width ? *ref->width : defaultImageWidth;
      tx = canvasSize.width() / 2 - width / 2 * fit * s;
    }
  }
  transformationController->setScaleAndTranslation(s, tx, ty);
}

}  // namespace vx::views
