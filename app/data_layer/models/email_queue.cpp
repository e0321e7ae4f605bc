/*
 * Links each queued e-mail to its attachment and its exam by foreign key, and reads the records in
 * pages of 50, in the order the caller names.
 */
#include "data_layer/models/email_queue.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx {

EmailQueue::EmailQueue()
    : JsonApiRecord(
          QStringLiteral("email-queue"),
          {{QStringLiteral("attachment"),
            data::Relation{
                QStringLiteral("attachments"), data::RelationKind::belongsTo, QStringLiteral("attachment_uuid"), {}}},
           {QStringLiteral("exam"),
            data::Relation{QStringLiteral("exams"), data::RelationKind::belongsTo, QStringLiteral("exam_uuid"), {}}}}) {
}

QCoro::Task<data::SearchResult<EmailQueue>> EmailQueue::fetchManyRequest(qint64 page, QString sortBy) {
  data::FetchManyQuery query;
  query.page = page;
  query.pageSize = 50;
  query.sortBy = std::move(sortBy);
  // The qualified name is needed: the class's own fetchMany(page, sortBy) hides the base one that
  // takes a query object.
  auto request = JsonApiRecord::fetchMany(std::move(query));
  co_return co_await request;
}

}  // namespace vx
