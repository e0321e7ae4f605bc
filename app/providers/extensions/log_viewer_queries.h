#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include "state/state.h"
#include "utils/sqlite/logger.h"

namespace vx::providers {

// The local log database as the log viewer reads it: the logger's queries
// (Logger::getLogsTableNames, getLogsFromLocal, getLogsCountFromLocal) unless a container
// overrides them.
class LogViewerQueries {
public:
  virtual ~LogViewerQueries() = default;
  // The log tables, newest first: the "name" of each.
  virtual QCoro::Task<QList<QVariantMap>> tableNames() = 0;
  virtual QCoro::Task<QList<QVariantMap>> rows(QString table, int limit, LogLocalQuery query) = 0;
  virtual QCoro::Task<qint64> count(QString table, QString search) = 0;
};

// The logger's queries, one for the process (they hold nothing).
LogViewerQueries& loggerLogViewerQueries();

// The container's queries (not owned): the logger's unless overridden.
class LogViewerQueriesState : public state::Notifier<LogViewerQueries*> {
public:
  LogViewerQueries* build(state::Ref) { return &loggerLogViewerQueries(); }
};

inline const auto logViewerQueriesProvider =
    state::valueProvider<LogViewerQueriesState>("logViewerQueriesProvider", state::Lifetime::kept);

}  // namespace vx::providers
