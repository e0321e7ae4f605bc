/*
 * Supplies the database keys and the folder of the bundled assets. A configured key, set by code
 * or by the environment, serves both kinds of database; without one, local files use an
 * installation key held in memory. prepareLocalDatabaseKey has to fill that key before a local
 * database is opened, since localDatabaseKey returns nothing until then.
 */
#include "utils/sqlite/database_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>

#include "platform/platform_services.h"

namespace vx {
namespace {
std::optional<QByteArray>& keyOverride() {
  static std::optional<QByteArray> k;
  return k;
}
QByteArray& installationKey() {
  static QByteArray k;
  return k;
}
const QString keyName = QStringLiteral("database");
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

QByteArray localDatabaseKey() {
  if (QByteArray configured = databaseKey(); !configured.isEmpty()) return configured;
  if (installationKey().isEmpty()) return {};
  // Written as a blob literal, the form SQLCipher uses for raw key bytes: the bytes 0A FF would
  // become x'0aff'.
  return QByteArrayLiteral("x'") + installationKey().toHex() + QByteArrayLiteral("'");
}

bool prepareLocalDatabaseKey(QString* failure) {
  if (!databaseKey().isEmpty()) return true;
  auto fail = [&](const QString& why) {
    if (failure) *failure = why;
    return false;
  };
  auto* registry = platform::services();
  auto* store = registry ? registry->protectedStore() : nullptr;
  if (!store) return fail(QStringLiteral("no protected store is available"));
  try {
    std::optional<QByteArray> kept = store->read(keyName);
    // A key of the wrong size is reported, not replaced: a new key could not read files written
    // with the old one.
    if (kept && kept->size() != localDatabaseKeyBytes) return fail(QStringLiteral("the stored key is damaged"));
    if (!kept) {
      QByteArray fresh(localDatabaseKeyBytes, Qt::Uninitialized);
      // Fills whole quint32 words, so localDatabaseKeyBytes has to be a multiple of 4.
      QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(fresh.data()),
                                           reinterpret_cast<quint32*>(fresh.data() + fresh.size()));
      // Stored before it is put to use: if the write throws, no database gets encrypted with a key
      // that is lost at exit.
      store->write(keyName, fresh);
      kept = fresh;
    }
    installationKey() = *kept;
    return true;
  } catch (const std::exception& e) {
    return fail(QString::fromUtf8(e.what()));
  }
}

void resetLocalDatabaseKey() { installationKey().clear(); }

QString assetBundleRoot() {
  if (rootOverride()) return *rootOverride();
  return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data"));
}

void setAssetBundleRoot(std::optional<QString> root) { rootOverride() = std::move(root); }

QString assetFilePath(const QString& assetPath) { return QDir(assetBundleRoot()).filePath(assetPath); }

}  // namespace vx
