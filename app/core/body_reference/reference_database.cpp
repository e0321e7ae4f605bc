/*
 * Opens the database lazily and answers single-row lookups over the kept connection.
 */
#include "core/body_reference/reference_database.h"

namespace vx::body_reference {

DatabaseHelper ReferenceDatabase::helper() {
  if (!connection_) {
    DatabaseHelper opened;
    opened.init(fileName_, true);
    connection_ = opened.dbInstance();
  }
  return DatabaseHelper(connection_);
}

QVariantMap ReferenceDatabase::firstRow(const QString& table, const QString& condition, const QVariantList& args) {
  const auto rows = helper().readRows(table, condition, {.whereArgs = args, .limit = 1});
  // An unset result and an empty list both become an empty row.
  if (!rows || rows->isEmpty()) return {};
  return rows->first();
}

}  // namespace vx::body_reference
