#pragma once

// The desktop installer of a release, for the layers above the transport: downloaded without any
// header of the application (data_layer/drivers/installer_download.h), its digest checked against
// the release's, then written into a fresh folder of its own below the temporary folder.

#include <QString>
#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/models/auto_updater.h"

namespace vx::data {

class InstallerDownloader;

// What the download reports while it runs.
struct InstallerDownloadProgress {
  // Once the status and headers are in: the status and the announced length (none when the
  // response gives none).
  std::function<void(int status, std::optional<qint64> length)> onHeaders;
  // After each chunk of a 200 response: the bytes received so far and the announced length.
  std::function<void(qint64 received, std::optional<qint64> length)> onChunk;
};

// Downloads the installer of `release` through `downloader` (the process's one when null), checks
// its MD5 and writes it below the temporary folder of the platform's path service; returns the
// installer's path. Logs the address and the path, and a refusal or a wrong digest as critical.
// Throws DownloadStateError ("Bad state: Download failed (<status>)", "Bad state: Checksum
// mismatch (expected <md5>, got <md5>)", an address that is not https) and std::runtime_error
// for a broken connection or a file that cannot be written.
QCoro::Task<QString> downloadReleaseInstaller(AppRelease release, InstallerDownloadProgress progress,
                                              InstallerDownloader* downloader = nullptr);

}  // namespace vx::data
