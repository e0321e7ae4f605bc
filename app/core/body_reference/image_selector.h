#pragma once

#include <QString>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include "core/body_reference/point_coord.h"
#include "core/body_reference/reference_image.h"
#include "utils/sqlite/database_helper.h"

namespace vx {

struct SelectPointOptions {
  bool isAuricular = false;  // an ear point: its ear chart, no coordinates
  bool transparentImage = false;  // the channel's overlay without the body
};

// Reads the pictures of the reference image database "Images_DB.dat" by name, measures them, and
// places a point on its chart from the "PointCoords" table. The selector holds nothing itself:
// every instance reads through the one connection of the process.
class ImageSelector {
public:
  static inline const QString databaseName = QStringLiteral("Images_DB.dat");
  // Width of the chart pictures: a left-side point sits at chartWidth - center_x.
  static constexpr double chartWidth = 2048;

  // Opens the database ahead of the first request; failures are only logged.
  static QCoro::Task<> init();
  static QCoro::Task<DatabaseHelper> getDatabaseHelper();

  // The picture with the pixel size of its first frame. ReferenceDataError "No image '<name>'
  // found." when the database has no such picture, or with the decoder's error when the bytes
  // do not decode.
  QCoro::Task<ReferenceImage> getReferenceImage(QString name) const;

  // The placement of `pointName` for `gender` ("M" or "F") on the chart of `side` ("Left" or
  // "Right") in `theme` ("Dark" or "Light"), with that chart loaded. An empty name gives an
  // empty placement without any lookup. A point without a row gets the default placement (and
  // an error line in the local log); a row without center_x cannot be mirrored for the left side
  // (MissingValueError); a stored coordinate that is not a number fails the read (JsonTypeError).
  QCoro::Task<PointCoord> selectPoint(QString gender, bool isExtra, QString side, QString pointName, bool showAnatomy,
                                      QString theme, bool withEmptyPoint, SelectPointOptions options = {}) const;

  // The picture name of a placement: the chart of the point's base picture, or the ear, anatomy,
  // extra-point or jing-well measurement picture when those apply (the last that applies wins).
  static QString pictureName(const QString& genderWord, const QString& side, const QString& pointName,
                             const QString& baseImageName, bool isExtra, bool showAnatomy, const QString& theme,
                             const SelectPointOptions& options);

  // Drops the process-wide connection (tests, each with its own files).
  static void resetForTesting();

private:
  QCoro::Task<QVariantMap> _getImageRow(QString name) const;
  QCoro::Task<QVariantMap> _getPointCoordsRow(QString pointName, QString gender) const;
};

}  // namespace vx
