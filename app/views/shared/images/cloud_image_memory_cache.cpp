/*
 * Fetches the bytes of a cloud picture, decodes them on a worker thread and keeps the result as a
 * future in one hash. A call to load() finds a future for its key, pending or finished, and awaits
 * it, or becomes the one that fetches and fills it. The upload variant only adds headers before it
 * goes the same way. The hash has no lock; the worker touches only the bytes and bounds it is
 * given.
 */
#include "views/shared/images/cloud_image_memory_cache.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>
#include <stdexcept>

#include <qcoro/qcorofuture.h>

#include "data_layer/models/attachment.h"
#include "utils/round_half_away.h"
#include "utils/sqlite/logger.h"

namespace vx::views {

// A width of 100 and a height of 300 at ratio 1.5 give 200 x 600, since r is raised to 2; at ratio
// 3 they give 300 x 900.
QSize sizedDecodeBounds(std::optional<double> width, double height, double devicePixelRatio) {
  const double r = std::max(devicePixelRatio, 2.0);
  return QSize(width ? int(roundHalfAwayFromZero(*width * r)) : 0, int(roundHalfAwayFromZero(height * r)));
}

QImage decodeWithin(const QByteArray& bytes, QSize bounds) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setAutoTransform(true);
  QSize size = reader.size();
  // The reader reports the size as stored. A quarter turn swaps the sides, so that the bounds are
  // compared with the upright picture.
  if (size.isValid() && (reader.transformation() & QImageIOHandler::TransformationRotate90)) size.transpose();
  if (size.isValid()) {
    const double sx = bounds.width() > 0 ? double(bounds.width()) / size.width() : 1e9;
    const double sy = bounds.height() > 0 ? double(bounds.height()) / size.height() : 1e9;
    // The 1e9 of a free side never wins the minimum, and 1.0 prevents enlarging. A 4000 x 3000
    // picture in bounds 0 x 600 gives 0.2, hence 800 x 600.
    const double s = std::min({sx, sy, 1.0});
    if (s < 1.0) {
      QSize scaled(std::max(1, int(roundHalfAwayFromZero(size.width() * s))),
                   std::max(1, int(roundHalfAwayFromZero(size.height() * s))));
      // The reader scales before it rotates, so the target goes back to the stored orientation.
      if (reader.transformation() & QImageIOHandler::TransformationRotate90) scaled.transpose();
      reader.setScaledSize(scaled);
    }
  }
  return reader.read();
}

CloudImageMemoryCache::CloudImageMemoryCache() : QObject(QCoreApplication::instance()) {}

CloudImageMemoryCache::~CloudImageMemoryCache() = default;

CloudImageMemoryCache& CloudImageMemoryCache::instance() {
  static auto* cache = new CloudImageMemoryCache;
  return *cache;
}

void CloudImageMemoryCache::evict(const QString& url) {
  // One address may be cached under several bounds, so the whole hash is walked. Taking everything
  // after the first "|" keeps an address that itself contains one intact.
  for (auto it = images_.begin(); it != images_.end();)
    if (it.key().section(QLatin1Char('|'), 1) == url) it = images_.erase(it);
    else ++it;
}

QCoro::Task<std::optional<QImage>> CloudImageMemoryCache::loadWithUploadHeaders(QString url, QSize bounds) {
  data::HttpHeaders headers;
  try {
    headers = Attachment().buildJsonApiHeaders();
  } catch (const std::exception& e) {
    Logger::error(QString::fromUtf8(e.what()));
    co_return std::nullopt;
  }
  auto loading = load(std::move(url), std::move(headers), bounds);
  co_return co_await loading;
}

QCoro::Task<QImage> CloudImageMemoryCache::load(QString url, data::HttpHeaders headers, QSize bounds) {
  const QString key = QStringLiteral("%1x%2|").arg(bounds.width()).arg(bounds.height()) + url;
  auto it = images_.find(key);
  if (it == images_.end()) {
    auto promise = std::make_shared<QPromise<QImage>>();
    QFuture<QImage> future = promise->future();
    promise->start();
    // Stored before the first suspension, so that a second call for the same key meanwhile waits
    // here instead of downloading again.
    images_.insert(key, future);
    try {
      auto fetching = data::downloadBytes(url, headers);
      const QByteArray bytes = co_await fetching;
      QFuture<QImage> decoding = QtConcurrent::run(decodeWithin, bytes, bounds);
      const QImage image = co_await decoding;
      if (image.isNull()) throw std::runtime_error("The file is not a picture");
      promise->addResult(image);
      promise->finish();
      co_return image;
    } catch (...) {
      // Forget the failure: the next view that asks loads again.
      images_.remove(key);
      // Callers already waiting on the shared future get the same exception that is rethrown to
      // the first one.
      promise->setException(std::current_exception());
      promise->finish();
      throw;
    }
  }
  // A copy of the future, because the hash may change during the wait and invalidate the iterator.
  QFuture<QImage> shared = it.value();
  const QImage image = co_await shared;
  co_return image;
}

}  // namespace vx::views
