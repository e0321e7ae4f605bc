#pragma once

#include <sqlcipher/sqlite3.h>

namespace vx {

// The engine's functions this code calls.
// clang-format off
#define VX_SQLITE_FUNCTIONS(X) \
  X(bind_blob64) X(bind_double) X(bind_int64) X(bind_null) X(bind_text) X(bind_text64) \
  X(busy_timeout) X(clear_bindings) X(close_v2) X(column_blob) X(column_bytes) X(column_count) \
  X(column_double) X(column_int64) X(column_name) X(column_text) X(column_type) X(errmsg) \
  X(errstr) X(exec) X(extended_errcode) X(extended_result_codes) X(finalize) X(free) \
  X(key) X(open_v2) X(prepare_v2) X(reset) X(step)
// clang-format on

// The encrypting engine, taken from its shared library the first time a database is opened. The
// application does not link the library: loading it, with the crypto library it needs, is
// start-up work that nothing before the first database use needs. (A program that links it, as
// the tests do, gets the copy it already has.)
struct SqliteApi {
#define VX_SQLITE_MEMBER(name) decltype(&::sqlite3_##name) name = nullptr;
  VX_SQLITE_FUNCTIONS(VX_SQLITE_MEMBER)
#undef VX_SQLITE_MEMBER
};

// The engine's functions; throws std::runtime_error (saying why) when its library cannot be
// loaded or lacks one of them, and again on every later call.
const SqliteApi& sqliteApi();

}  // namespace vx
