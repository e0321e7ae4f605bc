/*
 * Declares the cover page relation, loads presets with the relations asked for, and copies a
 * preset with a new last-use time.
 */
#include "data_layer/models/report_preset.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx {

// The relation is a belongsTo one, linked through the key "attachment_uuid", which is also a plain
// field of the record.
ReportPreset::ReportPreset()
    : JsonApiRecord(QStringLiteral("report-presets"),
                    {{QStringLiteral("attachment"), data::Relation{QStringLiteral("attachments"),
                                                                   data::RelationKind::belongsTo,
                                                                   QStringLiteral("attachment_uuid"),
                                                                   {}}}}) {}

QCoro::Task<data::SearchResult<ReportPreset>> ReportPreset::fetchManyRequest(QStringList include) {
  data::FetchManyQuery query;
  query.pageSize = 100;
  query.include = std::move(include);
  auto request = JsonApiRecord::fetchMany(std::move(query));
  co_return co_await request;
}

ReportPreset ReportPreset::copyWith(std::optional<Timestamp> newLastUsedAt) const {
  ReportPreset copy = *this;  // a copy has its own cancellation token
  // None keeps the old time, so this method cannot clear it.
  if (newLastUsedAt) copy.lastUsedAt = newLastUsedAt;
  return copy;
}

}  // namespace vx
