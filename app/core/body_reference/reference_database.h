#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <memory>

#include "utils/sqlite/database_helper.h"

namespace vx::body_reference {

// One read-only reference database of the assets ("assets/database/<fileName>"), opened once
// for the whole process. The connection is kept by the first open that succeeds; after a failed
// open the next request tries again.
class ReferenceDatabase {
public:
  explicit ReferenceDatabase(QString fileName) : fileName_(std::move(fileName)) {}

  // A helper on the shared connection, opening it first when there is none; without a
  // connection its reads yield none.
  DatabaseHelper helper();
  // The first row of `table` meeting `condition` (each "?" bound to the next of `args`), or an
  // empty row when there is none or the query fails.
  QVariantMap firstRow(const QString& table, const QString& condition, const QVariantList& args);
  // Forgets the connection (tests, each with its own files).
  void reset() { connection_.reset(); }

private:
  QString fileName_;
  std::shared_ptr<SqliteConnection> connection_;
};

}  // namespace vx::body_reference
