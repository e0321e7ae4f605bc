/*
 * Loads the note templates of one type and writes changes back through the record's own requests.
 * The list is never edited in place: save and destroy work on a copy, await the request, then
 * invalidate the member so that build runs again.
 */
#include "providers/custom_note_templates_provider.h"

#include "providers/extensions/record_saving.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::providers {

QCoro::Task<QList<CustomNoteTemplate>> CustomNoteTemplates::build(state::Ref, QString templateType) {
  templateType_ = templateType;
  CustomNoteTemplate blank;
  auto request = blank.fetchMany(Json{{"template_type", json::from(templateType)}});
  const data::SearchResult<CustomNoteTemplate> page = co_await std::move(request);
  co_return page.resources;
}

QCoro::Task<> CustomNoteTemplates::save(QString name, QString templateText, std::optional<qsizetype> position) {
  CustomNoteTemplate record;
  if (position) {
    // Checked before value() is read; creating skips this, as it needs only the type kept by
    // build.
    if (!state().isData()) co_return;
    const QList<CustomNoteTemplate>& list = state().value();
    if (*position < 0 || *position >= list.size()) co_return;
    record = list[*position];
  } else {
    record.templateType = templateType_;
  }
  record.name = std::move(name);
  record.templateText = std::move(templateText);
  // Held in the coroutine's frame across the await; a throwing request skips the invalidation, so
  // the old list stays.
  const state::Ref r = ref();
  auto save = createOrUpdate(record);
  co_await std::move(save);
  r.invalidateSelf();
}

QCoro::Task<> CustomNoteTemplates::destroy(qsizetype position) {
  if (!state().isData()) co_return;
  const QList<CustomNoteTemplate>& list = state().value();
  if (position < 0 || position >= list.size()) co_return;
  CustomNoteTemplate record = list[position];
  const state::Ref r = ref();
  auto request = record.destroy();
  co_await std::move(request);
  r.invalidateSelf();
}

}  // namespace vx::providers
