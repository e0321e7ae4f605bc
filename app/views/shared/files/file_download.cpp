#include "views/shared/files/file_download.h"

#include "utils/app_preference.h"
#include "utils/service_config.h"

namespace vx::views {

QUrl storedFileUrl(const QString& fileId, bool patientFile) {
  const QString folder = patientFile ? QStringLiteral("patient-uploads/") : QStringLiteral("uploads/");
  return QUrl(config::serviceBaseUrlText() + folder + QString::fromLatin1(QUrl::toPercentEncoding(fileId)),
              QUrl::StrictMode);
}

data::HttpHeaders downloadHeaders() {
  const QString slug = AppPreference::get(prefs::tenant).value_or(QStringLiteral("null"));
  const QString token = AppPreference::get(prefs::userBearerToken).value_or(QStringLiteral("null"));
  return {{QStringLiteral("X-Tenant"), slug}, {QStringLiteral("Authorization"), QStringLiteral("Bearer ") + token}};
}

std::optional<int> progressPercent(qint64 downloaded, std::optional<qint64> total) {
  if (!total || *total <= 0 || *total < downloaded) return std::nullopt;
  return int(downloaded * 100 / *total);
}

}  // namespace vx::views
