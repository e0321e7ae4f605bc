/*
 * Loads the engine's library on first use and looks up its functions by name. The outcome, a
 * filled table or a failure text, stays in a static, so loading is tried once.
 */
#include "utils/sqlite/sqlite_api.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace vx {
namespace {

struct Loaded {
  SqliteApi api;
  std::string failure;
};

Loaded load() {
  Loaded out;
  // RTLD_NOW makes unresolved symbols fail here and not in a later call. The handle stays open
  // because the resolved pointers lead into the library.
  void* library = dlopen(VX_SQLCIPHER_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* why = dlerror();
    out.failure = std::string("the database engine ") + VX_SQLCIPHER_LIBRARY + " cannot be loaded: " + (why ? why : "");
    return out;
  }
#define VX_SQLITE_RESOLVE(name)                                                                          \
  out.api.name = reinterpret_cast<decltype(out.api.name)>(dlsym(library, "sqlite3_" #name));             \
  if (!out.api.name) {                                                                                   \
    out.failure = std::string("the database engine ") + VX_SQLCIPHER_LIBRARY + " has no sqlite3_" #name; \
    return out;                                                                                          \
  }
  VX_SQLITE_FUNCTIONS(VX_SQLITE_RESOLVE)
#undef VX_SQLITE_RESOLVE
  return out;
}

}  // namespace

const SqliteApi& sqliteApi() {
  // load() returns its failure as text: a static whose initializer throws would be initialized
  // again on the next call.
  static const Loaded loaded = load();
  if (!loaded.failure.empty()) throw std::runtime_error(loaded.failure);
  return loaded.api;
}

}  // namespace vx
