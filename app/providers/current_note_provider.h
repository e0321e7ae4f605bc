#pragma once

#include <QString>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/models/note.h"
#include "state/state.h"

namespace vx::providers {

using NoteRecord = std::shared_ptr<const Note>;

// A patient note being edited, keyed by (patient id, note id or none): with a note id that note;
// without one the patient's visit note of today (created from local midnight to 23:59:59.999,
// the first of the service's page), or a new unsaved HTML note of type "patient".
class CurrentNote : public state::AsyncNotifier<NoteRecord> {
public:
  QCoro::Task<NoteRecord> build(state::Ref ref, QString patientId, std::optional<QString> noteId);

  // Saves a changed text: creates a note never stored, deletes a stored one when the text is none
  // (an empty document), else updates it. Returns false, sending nothing, while no note is loaded
  // or when the text is the note's own (two missing texts are equal). The state is loading from
  // the request on (the drawer closes right after); a failed request puts the note back and
  // passes the error on. A create whose answer was lost (UnconfirmedSaveException) may have been
  // stored: the next save first looks for it among the patient's notes of that day and, when
  // found, updates that note (or leaves it when its text is already the one saved) instead of
  // creating a second.
  QCoro::Task<bool> setText(std::optional<QString> text);

private:
  // The note as its unconfirmed create sent it, until a save settles whether it was stored.
  std::optional<Note> unconfirmedCreate_;
};

inline const auto currentNoteProvider =
    state::asyncFamily<CurrentNote, QString, std::optional<QString>>("currentNoteProvider", state::Lifetime::released);

}  // namespace vx::providers
