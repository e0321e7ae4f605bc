#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace vx {

// The key of every local database file. It is configuration, not code: the process may set it
// (the entry point from its settings, tests with test keys); otherwise the environment variable
// VX_DATABASE_KEY supplies it. There is no built-in fallback, so an unconfigured machine never
// writes a database in the clear. The key is never logged.
QByteArray databaseKey();
void setDatabaseKey(std::optional<QByteArray> key);

// Root of the application's packaged assets: an asset path such as "assets/database/x.dat" is
// read relative to it. By default the "data" folder beside the executable.
QString assetBundleRoot();
void setAssetBundleRoot(std::optional<QString> root);
QString assetFilePath(const QString& assetPath);

}  // namespace vx
