#include "platform/library_loader.h"

#include <QDir>
#include <QLibrary>

#include "platform/library_folder.h"

namespace vx::platform {

LoadedLibrary loadLibrary(const QString& path, std::initializer_list<const char*> symbols) {
  LoadedLibrary loaded;
  // Kept loaded for the rest of the run (a QLibrary going out of scope does not unload it).
  QLibrary library(path);
  if (!library.load()) {
    loaded.failure = library.errorString();
    return loaded;
  }
  for (const char* symbol : symbols) {
    const QFunctionPointer entry = library.resolve(symbol);
    if (!entry) {
      loaded.failure = library.errorString();
      loaded.entries.clear();
      return loaded;
    }
    loaded.entries.push_back(entry);
  }
  return loaded;
}

QString libraryPath(const QString& fileName) { return QDir(libraryFolder()).filePath(fileName); }

}  // namespace vx::platform
