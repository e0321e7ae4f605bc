#include "views/shared/files/file_open_controller.h"

#include <QUrl>
#include <exception>

#include "data_layer/downloads/file_downloads.h"
#include "platform/platform_services.h"
#include "utils/spawn.h"
#include "views/shared/files/file_download.h"
#include "views/shared/toasts/toasts.h"

namespace vx::views {

void FileOpenController::setProgress(std::optional<int> p) {
  if (p == progress_) return;
  progress_ = p;
  emit changed();
}

void FileOpenController::openFile(QWidget* context, const QString& fileId) {
  spawn(run(QPointer<FileOpenController>(this), QPointer<QWidget>(context), fileId));
}

QCoro::Task<> FileOpenController::run(QPointer<FileOpenController> self, QPointer<QWidget> context, QString fileId) {
  try {
    const QUrl url = storedFileUrl(fileId, false);
    auto fetching = data::downloadFile(url, data::fileDownloadHeaders(), [self](const data::DownloadProgress& p) {
      if (self) self->setProgress(progressPercent(p.downloaded, p.totalSize));
    });
    const QString path = co_await fetching;
    if (self) self->setProgress(100);
    if (auto* launcher = platform::services() ? platform::services()->urlLauncher() : nullptr)
      launcher->launch(QUrl::fromLocalFile(path));
    if (self) self->setProgress(std::nullopt);
  } catch (const std::exception& e) {
    if (context && context->isVisible()) showError(context, QString::fromUtf8(e.what()));
    if (self) self->setProgress(std::nullopt);
  }
}

}  // namespace vx::views
