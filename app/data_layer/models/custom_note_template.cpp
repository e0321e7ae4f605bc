/*
 * Binds the note template record to its resource and fetches templates by filter, with one request
 * for a single page.
 */
#include "data_layer/models/custom_note_template.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx {

CustomNoteTemplate::CustomNoteTemplate() : JsonApiRecord(QStringLiteral("custom-note-templates")) {}

QCoro::Task<data::SearchResult<CustomNoteTemplate>> CustomNoteTemplate::fetchManyRequest(Json filters) {
  data::FetchManyQuery query;
  query.filters = std::move(filters);
  query.pageSize = 100;
  // Qualified because this class's own fetchMany hides the base's.
  auto request = JsonApiRecord::fetchMany(std::move(query));
  co_return co_await request;
}

}  // namespace vx
