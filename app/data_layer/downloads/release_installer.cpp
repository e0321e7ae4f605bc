#include "data_layer/downloads/release_installer.h"

#include <QDir>
#include <QUrl>

#include "data_layer/drivers/installer_download.h"
#include "platform/platform_services.h"
#include "utils/sqlite/logger.h"

namespace vx::data {

QCoro::Task<QString> downloadReleaseInstaller(AppRelease release, InstallerDownloadProgress progress,
                                              InstallerDownloader* downloader) {
  if (!downloader) downloader = &InstallerDownloader::instance();
  const QUrl url = InstallerDownloader::resolveArtifactUri(release.url);
  const QString address = url.toString(QUrl::FullyEncoded);
  Logger::info(QStringLiteral("Downloading desktop update from ") + address);
  auto getting = downloader->get(url, std::move(progress.onHeaders), std::move(progress.onChunk));
  const InstallerResponse response = co_await std::move(getting);
  if (response.status != 200) {
    Logger::critical(QStringLiteral("Desktop update download failed (%1). URI: %2. error: %3")
                         .arg(response.status)
                         .arg(address, response.reason));
    throw DownloadStateError(QStringLiteral("Download failed (%1)").arg(response.status));
  }
  const QString digest = InstallerDownloader::md5Hex(response.body);
  const QString expected = release.md5.value_or(QString());
  if (expected.isEmpty() || digest != expected.toLower()) {
    const QString mismatch = QStringLiteral("Checksum mismatch (expected %1, got %2)").arg(expected, digest);
    Logger::critical(QStringLiteral("Desktop update download failed. ") + mismatch);
    throw DownloadStateError(mismatch);
  }
  const auto* paths = platform::services() ? platform::services()->pathProvider() : nullptr;
  const QString temporary = paths ? paths->temporaryPath() : QDir::tempPath();
  const QString path =
      InstallerDownloader::writeInstaller(temporary, InstallerDownloader::installerFileName(url), response.body);
  Logger::info(QStringLiteral("Desktop update downloaded to ") + path);
  co_return path;
}

}  // namespace vx::data
