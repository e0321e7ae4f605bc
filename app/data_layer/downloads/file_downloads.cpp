#include "data_layer/downloads/file_downloads.h"

#include "data_layer/drivers/file_cache_manager.h"

namespace vx::data {

HttpHeaders fileDownloadHeaders() { return buildRequestHeaders(RequestHeaderKind::fileDownload); }

std::optional<HttpHeaders> storedFileDownloadHeaders() {
  return buildStoredRequestHeaders(RequestHeaderKind::fileDownload);
}

QCoro::Task<QString> downloadFile(const QUrl& url, const HttpHeaders& headers, DownloadProgressFn onProgress) {
  return VeltrixFileCacheManager::instance().getSingleFile(url, headers, std::move(onProgress));
}

QCoro::Task<std::optional<QString>> downloadFileName(const QUrl& url, const HttpHeaders& headers) {
  return VeltrixFileCacheManager::instance().fetchFileName(url, headers);
}

QCoro::Task<QByteArray> downloadBytes(const QUrl& url, const HttpHeaders& headers) {
  return VeltrixFileCacheManager::instance().fetchBytes(url, headers);
}

}  // namespace vx::data
