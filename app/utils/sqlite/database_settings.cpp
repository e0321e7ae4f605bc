#include "utils/sqlite/database_settings.h"

#include <QCoreApplication>
#include <QDir>

namespace vx {
namespace {
std::optional<QByteArray>& keyOverride() {
  static std::optional<QByteArray> k;
  return k;
}
std::optional<QString>& rootOverride() {
  static std::optional<QString> r;
  return r;
}
}  // namespace

QByteArray databaseKey() {
  if (keyOverride()) return *keyOverride();
  return qgetenv("VX_DATABASE_KEY");
}

void setDatabaseKey(std::optional<QByteArray> key) { keyOverride() = std::move(key); }

QString assetBundleRoot() {
  if (rootOverride()) return *rootOverride();
  return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data"));
}

void setAssetBundleRoot(std::optional<QString> root) { rootOverride() = std::move(root); }

QString assetFilePath(const QString& assetPath) { return QDir(assetBundleRoot()).filePath(assetPath); }

}  // namespace vx
