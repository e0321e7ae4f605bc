#pragma once

#include <QString>
#include <QtGlobal>
#include <initializer_list>
#include <vector>

#include "platform/platform_export.h"

namespace vx::platform {

// The entry points of a library the application loads on first use, or why it could not be
// loaded. The library stays loaded for the rest of the run.
struct LoadedLibrary {
  std::vector<QFunctionPointer> entries;  // one a symbol asked for, in order; empty on failure
  QString failure;  // the loader's reason; empty when every symbol was found

  // Entry `index` as a function of type `Function`; null when the library could not be loaded.
  template <typename Function>
  Function entry(std::size_t index) const {
    return index < entries.size() ? reinterpret_cast<Function>(entries[index]) : nullptr;
  }
};

// Loads the library at `path` and resolves every one of `symbols`: all of them, or none with the
// reason in `failure` (the library could not be loaded or lacks one of them).
VX_PLATFORM_EXPORT LoadedLibrary loadLibrary(const QString& path, std::initializer_list<const char*> symbols);

// The path of the library `fileName` in the library folder (libraryFolder()).
VX_PLATFORM_EXPORT QString libraryPath(const QString& fileName);

}  // namespace vx::platform
