#pragma once

// The shared cache of files downloaded from the cloud service (documents, cover pages). Files sit
// in a folder named by the cache key under the application-support folder, listed in a JSON index
// beside it (written atomically). An entry is fresh for `stalePeriod` after its download; beyond
// `maxObjects` entries the least recently used one leaves. Downloads go through the cache's own
// long-lived QNetworkAccessManager, routed through the same proxy as the transport and bounded
// by a transfer time-out.

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <map>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/contracts/request_headers.h"
#include "data_layer/downloads/file_downloads.h"

class QNetworkAccessManager;

namespace vx::data {

struct FileCacheConfig {
  QString key;
  QString rootFolder;  // the index and the folder of files are made inside it
  std::chrono::seconds stalePeriod{604800};
  int maxObjects = 20;
  std::chrono::milliseconds transferTimeout{60000};
};

class VeltrixFileCacheManager : public QObject {
  Q_OBJECT
public:
  static constexpr const char* kKey = "srvntcvlxcstchmgr";

  explicit VeltrixFileCacheManager(FileCacheConfig config, QObject* parent = nullptr);
  ~VeltrixFileCacheManager() override;

  // The cache of the process: the one installed with setInstance, else one made at first use in
  // the application-support folder of the platform's path service.
  static VeltrixFileCacheManager& instance();
  // Installs `cache` (not owned) as the process's cache; nullptr goes back to the built-in one.
  static void setInstance(VeltrixFileCacheManager* cache);
  static VeltrixFileCacheManager* installedInstance();

  using ProgressFn = DownloadProgressFn;
  // The local path of the file at `url`: the cached copy while it is fresh, else a new download
  // (each chunk reported to `onProgress`). Throws FileDownloadException.
  QCoro::Task<QString> getSingleFile(QUrl url, HttpHeaders headers, ProgressFn onProgress = {});

  // The file's name from a HEAD request's "content-disposition", or none (no header, no name,
  // or any failure of the request).
  QCoro::Task<std::optional<QString>> fetchFileName(QUrl url, HttpHeaders headers);

  // The body of `url` held in memory only, for pictures that the image views keep decoded.
  // Throws FileDownloadException like getSingleFile.
  QCoro::Task<QByteArray> fetchBytes(QUrl url, HttpHeaders headers);

  // The fresh cached copy of `url`, if any, without downloading.
  std::optional<QString> cachedPath(const QUrl& url) const;
  int entryCount() const { return int(entries_.size()); }
  QString indexPath() const;
  QString filesFolder() const;

private:
  struct Entry {
    QString fileName;  // inside filesFolder()
    qint64 validTill = 0;  // ms since the epoch
    qint64 touched = 0;  // last use, ms since the epoch
  };
  void loadIndex();
  void saveIndex() const;
  void removeEntry(const QString& url);
  void evictBeyondLimit(const QString& keep);
  qint64 nowMs() const;

  FileCacheConfig config_;
  QNetworkAccessManager* manager_;
  std::map<QString, Entry> entries_;  // by address
  qint64 useCounter_ = 0;  // order of use, for the least recently used
  int partCounter_ = 0;
};

// The name given by a "content-disposition" value: the UTF-8 form (filename*=UTF-8''...)
// percent-decoded, else the plain filename="..." or filename=..., else none.
std::optional<QString> fileNameFromContentDisposition(const QString& value);

}  // namespace vx::data
