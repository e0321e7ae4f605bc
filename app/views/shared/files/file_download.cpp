#include "views/shared/files/file_download.h"

#include "utils/service_config.h"

namespace vx::views {

QUrl storedFileUrl(const QString& fileId, bool patientFile) {
  const QString folder = patientFile ? QStringLiteral("patient-uploads/") : QStringLiteral("uploads/");
  return QUrl(config::serviceBaseUrlText() + folder + QString::fromLatin1(QUrl::toPercentEncoding(fileId)),
              QUrl::StrictMode);
}

std::optional<int> progressPercent(qint64 downloaded, std::optional<qint64> total) {
  if (!total || *total <= 0 || *total < downloaded) return std::nullopt;
  return int(downloaded * 100 / *total);
}

}  // namespace vx::views
