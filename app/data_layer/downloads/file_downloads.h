#pragma once

// Downloads of the files the cloud service stores, for the layers above the transport: the
// headers of a file download and the shared file cache of the process, without the cache's
// driver (data_layer/drivers/file_cache_manager.h) or the header sets of the request styles.

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>
#include <stdexcept>

#include <qcoro/qcorotask.h>

#include "data_layer/contracts/request_headers.h"

namespace vx::data {

// A download the service refused ("Download failed (404)"), or one that broke off.
class FileDownloadException : public std::runtime_error {
public:
  explicit FileDownloadException(const QString& message)
      : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& message() const { return message_; }

private:
  QString message_;
};

// How far a download has come; `totalSize` is none when the service does not give the length.
struct DownloadProgress {
  qint64 downloaded = 0;
  std::optional<qint64> totalSize;
};
using DownloadProgressFn = std::function<void(const DownloadProgress&)>;

// "X-Tenant" with the stored tenant slug and "Authorization" with "Bearer " and the stored user
// token; a missing value is sent as the word null. Throws what the store and the slug check throw.
HttpHeaders fileDownloadHeaders();
// The same, or none when the store lacks the tenant slug or the user token.
std::optional<HttpHeaders> storedFileDownloadHeaders();

// Through the shared file cache of the process: the local path of the file at `url` (the fresh
// cached copy, else a new download reporting each chunk to `onProgress`), throwing
// FileDownloadException; the file's name the service gives, or none; the body held in memory only.
QCoro::Task<QString> downloadFile(const QUrl& url, const HttpHeaders& headers, DownloadProgressFn onProgress = {});
QCoro::Task<std::optional<QString>> downloadFileName(const QUrl& url, const HttpHeaders& headers);
QCoro::Task<QByteArray> downloadBytes(const QUrl& url, const HttpHeaders& headers);

}  // namespace vx::data
