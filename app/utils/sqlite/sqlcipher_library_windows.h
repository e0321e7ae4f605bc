#pragma once

#include <QString>

namespace vx {

// Where the engine's companion libraries live: the running executable's folder and the drivers
// folder of the packaged assets.
struct EngineLibraryFolders {
  QString executableFolder;
  QString driversFolder;
  static EngineLibraryFolders current();
};

// The two crypto libraries the engine needs beside the executable.
inline constexpr const char* cryptoLibraryName = "libcrypto-1_1-x64.dll";
inline constexpr const char* sslLibraryName = "libssl-1_1-x64.dll";

// Copies both crypto libraries from the drivers folder into the executable folder, replacing what
// is there, when either is missing there or its size differs from the drivers copy. Returns
// whether it copied. Throws std::runtime_error when a copy fails.
bool placeCryptoLibraries(const EngineLibraryFolders& folders);

// Makes the encrypted engine usable. On Windows this places the crypto libraries and loads the
// engine library; here the engine is linked into the process, so only the check remains that the
// linked engine really is the encrypting one. Throws when it is not.
void openSQLCipherOnWindows(bool useOpenSSLEmbededDlls = true);

// Runs openSQLCipherOnWindows once per process (again after a failure). Called before every open.
void ensureSqlCipherEngine();

// The engine's cipher version ("PRAGMA cipher_version"); empty when the engine does not encrypt.
QString cipherVersion();

}  // namespace vx
