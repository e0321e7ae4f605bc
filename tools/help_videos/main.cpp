// Makes the application's placeholder help videos: help_videos <folder> writes
// <folder>/intro_video.mp4 and <folder>/new_graph_video.mp4, a few seconds each, silent.

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <cstdio>

#include "mjpeg_mp4.h"

namespace {

constexpr int kFramesPerSecond = 5;
constexpr int kJpegQuality = 70;

// One frame: the title over a bar that fills as the video goes, and the time.
QImage frame(const QString& title, int index, int count, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(QColor(0x0F, 0x29, 0x55));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QFont font = p.font();
  // Text sizes and positions are fractions of the frame, so the layout follows its size: a height
  // of 270 gives a 33-pixel title.
  font.setPixelSize(size.height() / 8);
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRect(0, size.height() / 5, size.width(), size.height() / 4), Qt::AlignCenter, title);
  font.setBold(false);
  font.setPixelSize(size.height() / 14);
  p.setFont(font);
  p.setPen(QColor(0x99, 0xAC, 0xC9));
  p.drawText(QRect(0, size.height() / 2 - size.height() / 12, size.width(), size.height() / 8), Qt::AlignCenter,
             QStringLiteral("Veltrix Clinical Suite"));
  const QRectF track(size.width() * 0.1, size.height() * 0.7, size.width() * 0.8, size.height() * 0.05);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x52, 0x63, 0x7C));
  p.drawRoundedRect(track, track.height() / 2, track.height() / 2);
  QRectF done = track;
  // Counting from index + 1 makes the bar end full: of 30 frames, the first fills 1/30 and the
  // last all of it. The width is a floating-point value, so the division loses no fraction.
  done.setWidth(track.width() * (index + 1) / count);
  p.setBrush(QColor(0x99, 0xAC, 0xC9));
  p.drawRoundedRect(done, track.height() / 2, track.height() / 2);
  // Whole seconds elapsed: frames 0 to 4 show 00:00, and the last of 30 frames, index 29, shows
  // 00:05.
  const int seconds = index / kFramesPerSecond;
  p.setPen(Qt::white);
  p.drawText(QRect(0, int(size.height() * 0.78), size.width(), size.height() / 8), Qt::AlignCenter,
             QStringLiteral("00:%1").arg(seconds, 2, 10, QLatin1Char('0')));
  return image;
}

// All frames are drawn and encoded in memory before the file is opened. Six seconds at 5 frames
// per second make 30 frames.
bool write(const QDir& folder, const QString& file, const QString& title, int seconds) {
  vx::tools::MjpegMovie movie;
  movie.size = QSize(480, 270);
  movie.framesPerSecond = kFramesPerSecond;
  const int count = seconds * kFramesPerSecond;
  for (int i = 0; i < count; ++i)
    movie.jpegFrames << vx::tools::encodeJpeg(frame(title, i, count, movie.size), kJpegQuality);
  QFile out(folder.filePath(file));
  if (!out.open(QIODevice::WriteOnly) || out.write(vx::tools::writeMp4(movie)) < 0) {
    std::fprintf(stderr, "help_videos: cannot write %s\n", qPrintable(out.fileName()));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Must come before the application object, which loads its platform plugin on construction. The
  // offscreen one lets the tool run without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Drawing text needs a QGuiApplication. It also takes Qt's own options out of argc and argv, so
  // the count below sees only what is left.
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: help_videos <folder>\n");
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!QDir().mkpath(folder.path())) return 1;
  // The second video is not attempted when the first fails, and either failure gives exit code 1.
  const bool ok = write(folder, QStringLiteral("intro_video.mp4"), QStringLiteral("Intro"), 6) &&
                  write(folder, QStringLiteral("new_graph_video.mp4"), QStringLiteral("New Graph"), 5);
  return ok ? 0 : 1;
}
