#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace vx {

// The key of every local database file. It is configuration, not code: the process may set it
// (the entry point from its settings, tests with test keys); otherwise the environment variable
// VX_DATABASE_KEY supplies it. There is no built-in fallback, so an unconfigured machine never
// writes a database in the clear. The key is never logged.
//
// This is the key the asset databases were built with (their copies keep it). The local databases
// of this machine use localDatabaseKey().
QByteArray databaseKey();
void setDatabaseKey(std::optional<QByteArray> key);

// The key of the databases this machine writes (the log, the record cache): the configured key
// when there is one (setDatabaseKey or VX_DATABASE_KEY); otherwise, once prepareLocalDatabaseKey
// has succeeded, this installation's own 32 random bytes in SQLCipher's raw-key form
// (x'<64 hex digits>', applied without a key derivation per open). Empty when neither is there.
QByteArray localDatabaseKey();

// At start, before the first database opens: with a configured key nothing is made. Otherwise the
// installation's key is read from the protected store and, on the first start, made from the
// system's random source and kept there. False when the store cannot be used: no local database
// is opened then; `failure` says why (it never holds the key).
bool prepareLocalDatabaseKey(QString* failure = nullptr);
// Forgets the installation's key (tests).
void resetLocalDatabaseKey();

// The number of random bytes of an installation's key.
inline constexpr int localDatabaseKeyBytes = 32;

// Root of the application's packaged assets: an asset path such as "assets/database/x.dat" is
// read relative to it. By default the "data" folder beside the executable.
QString assetBundleRoot();
void setAssetBundleRoot(std::optional<QString> root);
QString assetFilePath(const QString& assetPath);

}  // namespace vx
