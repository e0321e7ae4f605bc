#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include "utils/sqlite/logger.h"

namespace vx::providers {

// The local log database as the log viewer reads it. The installed queries are the logger's
// (Logger::getLogsTableNames, getLogsFromLocal, getLogsCountFromLocal) unless another source is set.
class LogViewerQueries {
public:
  virtual ~LogViewerQueries() = default;
  // The log tables, newest first: the "name" of each.
  virtual QCoro::Task<QList<QVariantMap>> tableNames() = 0;
  virtual QCoro::Task<QList<QVariantMap>> rows(QString table, int limit, LogLocalQuery query) = 0;
  virtual QCoro::Task<qint64> count(QString table, QString search) = 0;
};

LogViewerQueries& logViewerQueries();
// Null installs the logger's queries again.
void setLogViewerQueries(LogViewerQueries* queries);

}  // namespace vx::providers
