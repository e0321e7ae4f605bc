/*
 * Resolves a point request to a chart placement with its picture. selectPoint drives the path: it
 * reads the coordinate row or fills in a default, mirrors it for the left side, has pictureName
 * compose the chart's name, and loads that chart through getReferenceImage. Both table lookups go
 * through one process-wide database object, so selectors share a connection and hold no state.
 */
#include "core/body_reference/image_selector.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include "core/analysis_errors.h"
#include "core/body_reference/reference_data_error.h"
#include "core/body_reference/reference_database.h"
#include "utils/sqlite/logger.h"

namespace vx {
namespace {

// The local static is built on the first call and handed out by reference, which is what makes
// separate selectors use one connection.
body_reference::ReferenceDatabase& database() {
  static body_reference::ReferenceDatabase db(ImageSelector::databaseName);
  return db;
}

}  // namespace

QCoro::Task<> ImageSelector::init() {
  database().helper();
  co_return;
}

QCoro::Task<DatabaseHelper> ImageSelector::getDatabaseHelper() { co_return database().helper(); }

void ImageSelector::resetForTesting() { database().reset(); }

QCoro::Task<QVariantMap> ImageSelector::_getImageRow(QString name) const {
  co_return database().firstRow(QStringLiteral("Images"), QStringLiteral("name = ?"), {name});
}

QCoro::Task<QVariantMap> ImageSelector::_getPointCoordsRow(QString pointName, QString gender) const {
  co_return database().firstRow(QStringLiteral("PointCoords"), QStringLiteral("point_name = ? AND gender = ?"),
                                {pointName, gender});
}

QCoro::Task<ReferenceImage> ImageSelector::getReferenceImage(QString name) const {
  QCoro::Task<QVariantMap> lookup = _getImageRow(name);
  const QVariantMap row = co_await lookup;
  // firstRow gives an empty row for a failed query as well as for no match, so this message covers
  // both.
  if (row.isEmpty()) throw ReferenceDataError(QStringLiteral("No image '") + name + QStringLiteral("' found."));
  ReferenceImage picture = ReferenceImage::fromJson(body_reference::rowToJson(row));

  // The buffer must outlive the reader, which pulls bytes from it, and setData has to come before
  // open. A row without image bytes becomes an empty buffer, so it fails at the null-frame test
  // below.
  QBuffer buffer;
  buffer.setData(picture.image.value_or(QByteArray()));
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  const QImage firstFrame = reader.read();
  if (firstFrame.isNull()) throw ReferenceDataError(reader.errorString());
  picture.width = firstFrame.width();
  picture.height = firstFrame.height();
  co_return picture;
}

// Later assignments overwrite earlier ones, so the order of the tests is the precedence. With
// "Male", "Right", "Dark", base picture "LU" and no flags the result is "ChannelMaleDarkRight-LU".
QString ImageSelector::pictureName(const QString& genderWord, const QString& side, const QString& pointName,
                                   const QString& baseImageName, bool isExtra, bool showAnatomy, const QString& theme,
                                   const SelectPointOptions& options) {
  QString p = pointName;
  QString name;
  if (options.isAuricular) {
    p.replace(QLatin1Char(' '), QLatin1Char('_'));
    // Long and short spellings end in one name: "Master Osc. Point" becomes "Master_Osc._Point",
    // then "Master_Oscillation_Point", then "Master_Oscillation".
    if (p.contains(QLatin1String("Master_Oscillation")) || p.contains(QLatin1String("Master_Osc."))) {
      p.replace(QLatin1String("Master_Osc."), QLatin1String("Master_Oscillation"));
      p.remove(QLatin1String("_Point"));
    }
    name = QStringLiteral("Auriculo") + theme + side + QLatin1Char('_') + p;
  } else if (options.transparentImage) {
    name = QStringLiteral("Channel") + genderWord + theme + QStringLiteral("Transparent-") + baseImageName;
  } else {
    name = QStringLiteral("Channel") + genderWord + theme + side + QLatin1Char('-') + baseImageName;
  }
  // Spaces are removed from a copy, because p is still needed unchanged for the names below.
  if (showAnatomy) name = QStringLiteral("Anatomy-") + QString(p).remove(QLatin1Char(' '));
  if (isExtra && !options.isAuricular)
    name = QStringLiteral("ExtraPoints") + genderWord + theme + side + QLatin1Char('-') + p;
  // Compares the whole name, so "KI 1" does not match. This name carries no side: left and right
  // share the picture.
  if (p == QLatin1String("KI") || p == QLatin1String("PC"))
    name = QStringLiteral("Measurement") + genderWord + QStringLiteral("JingWell") + theme + QLatin1Char('-') + p;
  return name;
}

// The texts are taken by value so that the coroutine owns them across its suspensions.
QCoro::Task<PointCoord> ImageSelector::selectPoint(QString gender, bool isExtra, QString side, QString pointName,
                                                   bool showAnatomy, QString theme, bool withEmptyPoint,
                                                   SelectPointOptions options) const {
  if (pointName.isEmpty()) co_return PointCoord{};

  std::optional<PointCoord> found;
  if (!options.isAuricular && !isExtra && !withEmptyPoint) {
    QCoro::Task<QVariantMap> lookup = _getPointCoordsRow(pointName, gender);
    const QVariantMap row = co_await lookup;
    if (row.isEmpty()) {
      Logger::error(QStringLiteral("No point '") + pointName + QStringLiteral("' found. Gender: '") + gender +
                        QStringLiteral("'. Falling back to no point logic."),
                    {.type = LogType::local});
    } else {
      found = PointCoord::fromJson(body_reference::rowToJson(row));
    }
  }
  PointCoord coord;
  if (found) {
    coord = *found;
  } else {
    // The point's own name stands in as the base picture. The centre is set to 0.0 rather than
    // left unset, so the left-side branch can still mirror it.
    coord.base_image_name = pointName;
    coord.gender = gender;
    coord.center_x = 0.0;
    coord.center_y = 0.0;
    coord.zoom_level = 100.0;
    coord.target_width = 0.0;
    coord.target_height = 0.0;
  }
  if (side == QLatin1String("Left")) {
    // Tests whether a value is present, not whether it is zero: 0.0 passes. A center_x of 600
    // becomes 2048 - 600 = 1448.
    if (!coord.center_x)
      throw MissingValueError(QStringLiteral("Point '") + pointName + QStringLiteral("' (gender '") + gender +
                              QStringLiteral("') has no center_x to place it on the left side."));
    coord.center_x = chartWidth - *coord.center_x;
  }

  // Any gender other than "M" selects the female charts.
  const QString genderWord = gender == QLatin1String("M") ? QStringLiteral("Male") : QStringLiteral("Female");
  const QString name = pictureName(genderWord, side, pointName, coord.base_image_name.value_or(QString()), isExtra,
                                   showAnatomy, theme, options);
  QCoro::Task<ReferenceImage> load = getReferenceImage(name);
  coord.image = co_await load;
  co_return coord;
}

}  // namespace vx
