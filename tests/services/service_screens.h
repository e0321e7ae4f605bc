#pragma once

// Screenshots of the service screens into the build's screens/services/ folder, drawn with the
// bundled Inter faces, for the tests that run against the stand-in rather than the screen fixture.

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QImage>
#include <QWidget>

namespace vx::test {

inline void loadBundledFonts() {
  static const bool loaded = [] {
    const QDir dir(QStringLiteral(VX_DATA_DIR "/assets/fonts/inter/static"));
    for (const char* face : {"inter_regular", "inter_medium", "inter_semibold", "inter_bold"})
      QFontDatabase::addApplicationFont(dir.filePath(QLatin1String(face) + QStringLiteral(".ttf")));
    return true;
  }();
  (void)loaded;
}

// Renders `widget` into screens/services/<name>_<w>x<h>.png; returns whether it was written.
inline bool saveServiceScreen(QWidget* widget, const QString& name) {
  QApplication::processEvents();
  QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  widget->render(&image);
  const QDir dir(QStringLiteral(VX_SCREENS_DIR "/services"));
  QDir().mkpath(dir.path());
  return image.save(dir.filePath(QStringLiteral("%1_%2x%3.png").arg(name).arg(widget->width()).arg(widget->height())));
}

}  // namespace vx::test
