#pragma once

// The pictures of the reference image database, drawn with QPainter, and the point coordinates
// that go with the channel charts.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <functional>

#include "database_writer.h"

namespace vx::reference_assets {

struct PictureJob {
  QString name;
  std::function<QImage()> render;
};

// Every picture the application asks for, by name, each with the code that draws it.
QList<PictureJob> pictureJobs();
// The picture of that name (a null image when there is none).
QImage renderPicture(const QString& name);
QByteArray encodePng(const QImage& image);

// One row per point of the fourteen channels and gender, placed as the channel charts of the
// right side show it.
QList<PointRow> pointRows();

// Loads the Inter faces the pictures are labelled with; call once before drawing.
void loadFonts();

}  // namespace vx::reference_assets
