/*
 * Finds or drafts a patient's note and saves its text by creating, updating or deleting it. build
 * chooses the note, and setText derives the request from two things: whether the note has an id
 * and whether there is a text. A create with an unknown outcome is remembered in
 * unconfirmedCreate_, which the next setText settles before it sends anything else.
 */
#include "providers/current_note_provider.h"

#include "data_layer/exceptions/network_exception.h"
#include "providers/extensions/unconfirmed_creates.h"
#include "utils/clock.h"
#include "data_layer/cloud/cloud_access.h"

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
  // After an unconfirmed create the same text may still have to be found, or an empty one deleted.
  const bool mayBeStored = !held->id && unconfirmedCreate_;
  if (held->noteText == text && !mayBeStored) co_return false;
  Note note = held->copyWith(text);
  const state::Ref r = ref();
  const state::AsyncValue<NoteRecord> previous = state();
  setLoading();
  try {
    if (mayBeStored) {
      const Note unconfirmed = *unconfirmedCreate_;
      const QString patientId = held->patient ? held->patient->id.value_or(QString()) : QString();
      auto lookup = note.fetchMany(Note::visitNoteFilters(patientId, clock().now()));
      const data::SearchResult<Note> today = co_await std::move(lookup);
      // The search uses the note as it was sent, not the new text, because a stored copy would
      // carry the earlier text.
      if (const std::optional<Note> stored = findSentRecord(unconfirmed, today.resources)) {
        if (r.alive()) unconfirmedCreate_.reset();
        if (stored->noteText == text) co_return true;
        // The copy keeps the stored note's id, which leads to the update or delete branch below.
        // If "A" was sent without an answer and the text is now "B", the stored "A" is updated to
        // "B".
        note = stored->copyWith(text);
      }
    }
    if (!note.id) {
      if (!text) co_return true;  // the unconfirmed create was not stored, and there is nothing to store
      auto request = note.create();
      try {
        co_await std::move(request);
      } catch (const data::UnconfirmedSaveException&) {
        if (r.alive()) unconfirmedCreate_ = note;
        throw;
      }
      if (r.alive()) unconfirmedCreate_.reset();
    } else if (!text) {
      auto request = note.destroy();
      co_await std::move(request);
    } else {
      auto request = note.update();
      co_await std::move(request);
    }
  } catch (...) {
    // A failed lookup also ends here with unconfirmedCreate_ still set, so the next save looks
    // again.
    if (r.alive()) setState(previous);
    throw;
  }
  co_return true;
}

}  // namespace vx::providers
