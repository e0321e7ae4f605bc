#pragma once

// The in-memory cache of pictures from the cloud service, keyed by address and decode bounds.
// Bytes come through the data layer; decoding runs on a worker at the reduced size, so that a large
// photo costs no more memory than its box needs. The application's container has it as the
// providers' cloud image cache, so that a replaced or removed file is loaded anew.

#include <QFuture>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/downloads/file_downloads.h"
#include "providers/extensions/cloud_image_cache.h"

namespace vx::views {

// The decode bounds of a cloud image shown `width` (none: unconstrained) by `height` logical
// pixels: with r the larger of the device pixel ratio and 2, width x r and height x r rounded; a
// width of 0 leaves the width free.
QSize sizedDecodeBounds(std::optional<double> width, double height, double devicePixelRatio);

// Decodes `bytes` (EXIF orientation applied) scaled down to fit within `bounds` keeping its
// proportions (never scaled up; a zero side is free). A null image when the bytes are no picture.
QImage decodeWithin(const QByteArray& bytes, QSize bounds);

class CloudImageMemoryCache final : public QObject, public providers::CloudImageCache {
  Q_OBJECT
public:
  static CloudImageMemoryCache& instance();
  ~CloudImageMemoryCache() override;

  // The decoded picture; the first call for an address and bounds fetches and decodes, later ones
  // share the result. A failed load is forgotten so that the next call tries again. Throws
  // FileDownloadException, or std::runtime_error for bytes that are no picture.
  QCoro::Task<QImage> load(QString url, data::HttpHeaders headers, QSize bounds);
  // The same with the clinic's and user's headers of the cloud service's uploads. Headers that
  // cannot be made (no clinic stored) are logged as an error and give none; a failed load throws.
  QCoro::Task<std::optional<QImage>> loadWithUploadHeaders(QString url, QSize bounds);
  void evict(const QString& url) override;
  int size() const { return int(images_.size()); }

private:
  CloudImageMemoryCache();
  QHash<QString, QFuture<QImage>> images_;  // "bounds|address"
};

}  // namespace vx::views
