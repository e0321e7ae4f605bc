/*
 * Describes the notes resource, creates and copies notes, and lists them by filter. The object
 * that visitNoteFilters builds can be passed to fetchMany to look up a day's visit note.
 */
#include "data_layer/models/note.h"

#include <date/date.h>

#include "utils/formatters/date_formatter.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx {

Note::Note()
    : JsonApiRecord(
          QStringLiteral("notes"),
          {{QStringLiteral("patient"),
            data::Relation{QStringLiteral("patients"), data::RelationKind::belongsTo, std::nullopt, {}}},
           {QStringLiteral("treatment-plans"),
            data::Relation{QStringLiteral("treatment-plans"), data::RelationKind::hasMany, std::nullopt, {}}}}) {}

bool Note::operator==(const Note&) const = default;

// Delegating to the default constructor sets up the resource and its relations before the fields
// are filled.
Note::Note(QString type, QString patientUuid) : Note() {
  noteType = std::move(type);
  patient = Patient::withIdOnly(std::move(patientUuid));
}

QCoro::Task<data::SearchResult<Note>> Note::fetchManyRequest(Json filters) {
  data::FetchManyQuery query;
  query.filters = std::move(filters);
  auto request = JsonApiRecord::fetchMany(std::move(query));
  co_return co_await request;
}

Note Note::copyWith(std::optional<QString> text) const {
  Note copy = *this;
  if (text) copy.noteText = std::move(text);
  copy.lastEditedBy.reset();
  return copy;
}

Json Note::visitNoteFilters(const QString& patientUuid, TimePoint now) {
  // The day is cut in local time and turned into UTC only at the end. At UTC+2, 23:30 UTC on the
  // 1st is already 01:30 on the 2nd, so the range starts at 22:00 UTC on the 1st.
  const Timestamp local = Timestamp::utc(now).asLocal();
  const Timestamp midnight = Timestamp::local(date::floor<date::days>(local.toLocal()));
  const Timestamp end = DateHelper::endOfDay(local);
  Json filters = Json::object();
  filters["patient_uuid"] = json::from(patientUuid);
  filters["note_type"] = "patient";
  filters["created_at"] = midnight.asUtc().toIsoString() + "," + end.asUtc().toIsoString();
  return filters;
}

}  // namespace vx
