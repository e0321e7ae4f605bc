/*
 * Decodes asset files on worker threads and hands the results out as futures, two kinds of which
 * are kept in process-wide hashes. Futures are stored while still pending, so callers that ask
 * during a decode share it. The workers never touch the hashes, which have no lock and are read
 * and changed on the calling side. A PNG-based reduction and a coordinate conversion stand apart
 * from the caches.
 */
#include "views/shared/images/image_painter.h"

#include <QBuffer>
#include <QException>
#include <QFile>
#include <QFutureWatcher>
#include <QHash>
#include <QImageReader>
#include <QtConcurrent/QtConcurrentRun>

#include "utils/sqlite/database_settings.h"

namespace vx::views {
namespace {

// Derives from QException so that a failure in a worker travels through the future to whoever asks
// for its result. raise() and clone() name the concrete type, which keeps the message from being
// sliced off.
class ImageLoadError : public QException {
public:
  explicit ImageLoadError(QString message) : message_(std::move(message)), text_(message_.toStdString()) {}
  const char* what() const noexcept override { return text_.c_str(); }
  void raise() const override { throw *this; }
  ImageLoadError* clone() const override { return new ImageLoadError(*this); }

private:
  QString message_;
  // Owns the characters that what() points to, so the pointer stays valid as long as the
  // exception.
  std::string text_;
};

QImage decodeAsset(const QString& path, int divisor, QSize* fullSize) {
  QFile file(assetFilePath(path));
  if (!file.open(QIODevice::ReadOnly)) throw ImageLoadError(QStringLiteral("Asset not found: ") + path);
  QImageReader reader(&file);
  const QSize size = reader.size();
  // Taken before scaling, so it stays the asset's own size: 1001 x 600 with divisor 4 reports 1001
  // x 600 and decodes to 250 x 150.
  if (fullSize) *fullSize = size;
  if (divisor > 1 && size.isValid()) reader.setScaledSize(QSize(size.width() / divisor, size.height() / divisor));
  QImage image = reader.read();
  if (image.isNull())
    throw ImageLoadError(QStringLiteral("Cannot decode ") + path + QStringLiteral(": ") + reader.errorString());
  return image;
}

QHash<QString, QFuture<QImage>>& assetImages() {
  static QHash<QString, QFuture<QImage>> cache;
  return cache;
}

QHash<QString, QFuture<DownscaledAssetImage>>& downscaledAssetImages() {
  static QHash<QString, QFuture<DownscaledAssetImage>> cache;
  return cache;
}

}  // namespace

QFuture<QImage> getUiImage(const QString& assetPath) {
  return QtConcurrent::run([assetPath] { return decodeAsset(assetPath, 1, nullptr); });
}

QFuture<QImage> getCachedAssetImage(const QString& assetPath) {
  auto& cache = assetImages();
  if (auto it = cache.find(assetPath); it != cache.end()) return *it;
  QFuture<QImage> future = getUiImage(assetPath);
  cache.insert(assetPath, future);
  // A failed load leaves the cache, so the next call tries again.
  auto* watcher = new QFutureWatcher<QImage>;
  // result() rethrows a stored exception, which is how a failed load is told from a good one.
  QObject::connect(watcher, &QFutureWatcher<QImage>::finished, [watcher, assetPath] {
    try {
      (void)watcher->result();
    } catch (...) {
      assetImages().remove(assetPath);
    }
    watcher->deleteLater();
  });
  // Set after connecting, so that the finished signal of a load that is already done is not
  // missed.
  watcher->setFuture(future);
  return future;
}

QFuture<DownscaledAssetImage> getDownscaledAssetImage(const QString& assetPath, int divisor) {
  // The divisor is part of the key as given, so 0 and 1 have separate entries although both decode
  // at full size.
  const QString key = assetPath + QLatin1Char('|') + QString::number(divisor);
  auto& cache = downscaledAssetImages();
  if (auto it = cache.find(key); it != cache.end()) return *it;
  QFuture<DownscaledAssetImage> future = QtConcurrent::run([assetPath, divisor] {
    DownscaledAssetImage out;
    out.image = decodeAsset(assetPath, std::max(divisor, 1), &out.fullSize);
    return out;
  });
  cache.insert(key, future);
  return future;
}

QFuture<QImage> getImageForCurrentView(const QImage& image) {
  return QtConcurrent::run([image] {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    buffer.close();
    // Reopening puts the position back at the start, where the reader expects the PNG header.
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.setScaledSize(QSize(image.width() / 4, image.height() / 4));
    return reader.read();
  });
}

QPointF calculateCoordsForDatabase(double shownHeight, double shownWidth, double fullHeight, double fullWidth, double x,
                                   double y) {
  // The shown sides must not be zero. A tap at (50, 100) on a picture shown 200 wide and 400 high,
  // with a full size of 400 x 800, is stored as (250, 500).
  return QPointF(x * (fullWidth * 2.5) / shownWidth, y * (fullHeight * 2.5) / shownHeight);
}

}  // namespace vx::views
