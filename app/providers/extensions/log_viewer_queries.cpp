/*
 * Answers the log viewer's queries straight from the logger's static functions, through one shared
 * object.
 */
#include "providers/extensions/log_viewer_queries.h"

namespace vx::providers {

namespace {

class LoggerQueries final : public LogViewerQueries {
public:
  // Nothing is awaited in these coroutines: the logger's query runs to its end on the caller's
  // thread.
  QCoro::Task<QList<QVariantMap>> tableNames() override { co_return Logger::getLogsTableNames(); }
  QCoro::Task<QList<QVariantMap>> rows(QString table, int limit, LogLocalQuery query) override {
    co_return Logger::getLogsFromLocal(table, limit, query);
  }
  QCoro::Task<qint64> count(QString table, QString search) override {
    co_return Logger::getLogsCountFromLocal(table, search);
  }
};

}  // namespace

LogViewerQueries& loggerLogViewerQueries() {
  static LoggerQueries queries;
  return queries;
}

}  // namespace vx::providers
