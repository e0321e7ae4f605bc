#pragma once

// Writes the two reference databases, encrypted with the given key, with the tables and columns
// the application reads: "Images" (name, image, extension), "PointCoords" (point_name, gender,
// base_image_name, point_type, center_x, center_y, zoom_level, target_width, target_height) and
// "sound" (name, data).

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

namespace vx::reference_assets {

struct Picture {
  QString name;
  QByteArray image;  // encoded; a null array is stored as NULL
  QString extension = QStringLiteral("png");
};

// Values as stored: numbers, text or null (a QVariant of another kind is stored as text).
struct PointRow {
  QVariant point_name, gender, base_image_name, point_type;
  QVariant center_x, center_y, zoom_level, target_width, target_height;
};

struct Recording {
  QString name;
  QByteArray data;  // a null array is stored as NULL
};

// Both write the whole file anew (to a temporary file renamed at the end) and check that it does
// not begin with the plain SQLite header. They throw std::runtime_error on any failure, and
// refuse an empty key.
void writeImageDatabase(const QString& path, const QByteArray& key, const QList<Picture>& pictures,
                        const QList<PointRow>& points);
void writeSoundDatabase(const QString& path, const QByteArray& key, const QList<Recording>& recordings);

}  // namespace vx::reference_assets
