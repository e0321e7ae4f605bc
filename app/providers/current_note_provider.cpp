#include "providers/current_note_provider.h"

#include "utils/clock.h"

namespace vx::providers {

QCoro::Task<NoteRecord> CurrentNote::build(state::Ref, QString patientId, std::optional<QString> noteId) {
  Note blank;
  if (noteId) {
    auto request = blank.fetchById(*noteId);
    co_return std::make_shared<const Note>(co_await std::move(request));
  }
  auto request = blank.fetchMany(Note::visitNoteFilters(patientId, clock().now()));
  const data::SearchResult<Note> page = co_await std::move(request);
  if (page.totalResources > 0 && !page.resources.isEmpty())
    co_return std::make_shared<const Note>(page.resources.first());
  co_return std::make_shared<const Note>(QStringLiteral("patient"), patientId);
}

QCoro::Task<bool> CurrentNote::setText(std::optional<QString> text) {
  if (!state().isData()) co_return false;
  const NoteRecord held = state().value();
  if (held->noteText == text) co_return false;
  Note note = held->copyWith(text);
  const state::Ref r = ref();
  const state::AsyncValue<NoteRecord> previous = state();
  setLoading();
  try {
    if (!note.id) {
      auto request = note.create();
      co_await std::move(request);
    } else if (!text) {
      auto request = note.destroy();
      co_await std::move(request);
    } else {
      auto request = note.update();
      co_await std::move(request);
    }
  } catch (...) {
    if (r.alive()) setState(previous);
    throw;
  }
  co_return true;
}

}  // namespace vx::providers
